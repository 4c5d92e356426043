// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>

// Where a process's CPU goes, thread by thread, and how long its threads waited for a CPU once
// they could run ("run delay": a thread woken late). From the kernel's scheduler statistics,
// /proc/self/task/*/schedstat, in nanoseconds. For the benchmarks.
namespace vex::bench {

struct ThreadTimes {
    std::string name;
    double cpuMs = 0;
    double runDelayMs = 0;
    long runs = 0;  // times the thread was put on a CPU: about its wake-ups

    ThreadTimes& operator+=(const ThreadTimes& more)
    {
        cpuMs += more.cpuMs;
        runDelayMs += more.runDelayMs;
        runs += more.runs;
        return *this;
    }
};

// Every thread of this process now, by thread id.
inline std::map<long, ThreadTimes> threadTimes()
{
    std::map<long, ThreadTimes> threads;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return threads;
    }
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') {
            continue;
        }
        const std::string folder = std::string("/proc/self/task/") + task->d_name;
        ThreadTimes times;
        std::ifstream(folder + "/comm") >> times.name;
        double cpuNs = 0;
        double delayNs = 0;
        std::ifstream(folder + "/schedstat") >> cpuNs >> delayNs >> times.runs;
        times.cpuMs = cpuNs / 1e6;
        times.runDelayMs = delayNs / 1e6;
        threads[std::atol(task->d_name)] = times;
    }
    closedir(tasks);
    return threads;
}

// The process's threads in three parts: the interface thread (the process's first), SDL's audio
// thread, and all others (the sound server's client threads, the picture decoder's, Qt's).
struct ThreadParts {
    ThreadTimes interfaceThread{"interface"};
    ThreadTimes audio{"audio"};
    ThreadTimes others{"others"};

    double cpuMs() const { return interfaceThread.cpuMs + audio.cpuMs + others.cpuMs; }

    ThreadParts& operator+=(const ThreadParts& more)
    {
        interfaceThread += more.interfaceThread;
        audio += more.audio;
        others += more.others;
        return *this;
    }
};

// What each part spent between two snapshots; threads that ended in between are not counted.
inline ThreadParts spentBetween(const std::map<long, ThreadTimes>& before, const std::map<long, ThreadTimes>& after)
{
    ThreadParts parts;
    for (const auto& [id, now] : after) {
        const auto earlier = before.find(id);
        const ThreadTimes then = earlier != before.end() ? earlier->second : ThreadTimes{};
        ThreadTimes& part = id == getpid()                       ? parts.interfaceThread
                            : now.name.rfind("SDLAudio", 0) == 0 ? parts.audio
                                                                 : parts.others;
        part += {now.name, now.cpuMs - then.cpuMs, now.runDelayMs - then.runDelayMs, now.runs - then.runs};
    }
    return parts;
}

// The CPU time of the whole process so far, user and system, threads that ended included.
inline double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The CPU time of the calling thread so far.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The calling thread's run delay so far, read cheaply enough to be taken around every cue: the
// file stays open and is read again from its start.
class OwnRunDelay {
public:
    OwnRunDelay() : file_(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~OwnRunDelay() { close(file_); }
    OwnRunDelay(const OwnRunDelay&) = delete;
    OwnRunDelay& operator=(const OwnRunDelay&) = delete;

    double milliseconds() const
    {
        char text[96] = {};
        if (pread(file_, text, sizeof text - 1, 0) <= 0) {
            return 0;
        }
        double cpuNs = 0;
        double delayNs = 0;
        std::sscanf(text, "%lf %lf", &cpuNs, &delayNs);
        return delayNs / 1e6;
    }

private:
    int file_;
};

}  // namespace vex::bench
