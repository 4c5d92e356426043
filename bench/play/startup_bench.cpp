// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Start-up time and peak memory of the game beside two yardsticks, all measured the same way:
// from the fork of the process to the X server's map of its top-level window, with the CPU time
// the process had until then, and the child's peak resident set a moment later. The target's
// yardstick is a window with a line of text in the game's font and a JPEG; an empty window is
// kept for reference. Needs an X display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr auto kMapTimeout = std::chrono::seconds(20);
constexpr auto kSettle = std::chrono::milliseconds(500);

struct Launch {
    double startupMs;
    double cpuToMapMs;
    double peakRssMb;
};

// Waits for the next top-level window to be mapped; false on time-out.
bool waitForMap(Display* display, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return true;
            }
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 10'000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    return false;
}

double peakRssMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;  // kB
        }
    }
    return 0;
}

// CPU time the process's threads have had so far, by the scheduler's count. Unlike the wall time
// it hardly grows when other work on the machine delays the process; a thread that has already
// ended is not counted.
double cpuMs(pid_t pid)
{
    double nanoseconds = 0;
    std::error_code noTasks;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", noTasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) {
            nanoseconds += onCpu;
        }
    }
    return nanoseconds / 1e6;
}

std::optional<Launch> launch(Display* display, const char* program, const fs::path& folder)
{
    XSync(display, True);  // drop the events of earlier launches
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        fs::current_path(folder);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool mapped = waitForMap(display, start + kMapTimeout);
    const double startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpuToMapMs = cpuMs(child);
    std::this_thread::sleep_for(kSettle);
    const double rss = peakRssMb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!mapped) {
        return std::nullopt;
    }
    return Launch{startupMs, cpuToMapMs, rss};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Program {
    const char* name;  // in the counters' names
    const char* executable;
    std::vector<double> startupMs{};
    std::vector<double> cpuToMapMs{};
    std::vector<double> peakRssMb{};
};

void BM_StartUpAndMemoryAgainstYardsticks(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    // The game reads its pictures and sounds from the working folder, the yardstick its JPEG.
    const fs::path folder = fs::temp_directory_path() / ("vexhollow-startup-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(VEX_MEDIA_DIR)) {
        fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    // A runtime folder of their own, as a desktop session gives them, for all programs alike.
    const fs::path runtime = folder / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    std::array<Program, 3> programs{
        {{"game", GAME_EXECUTABLE}, {"text_picture", TEXT_AND_PICTURE_EXECUTABLE}, {"empty", MINIMAL_EXECUTABLE}}};
    Program& game = programs[0];
    std::size_t round = 0;
    for (auto _ : state) {
        // In turn, so all meet the same machine load, each round led by the next program so
        // each follows each other as often.
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Program& program = programs[(round + i) % programs.size()];
            const std::optional<Launch> launched = launch(display, program.executable, folder);
            if (!launched) {
                state.SkipWithError("a window was not mapped in time");
                break;
            }
            program.startupMs.push_back(launched->startupMs);
            program.cpuToMapMs.push_back(launched->cpuToMapMs);
            program.peakRssMb.push_back(launched->peakRssMb);
        }
        if (state.error_occurred()) {
            break;
        }
        ++round;
        state.SetIterationTime(game.startupMs.back() / 1000);
    }
    fs::remove_all(folder);
    XCloseDisplay(display);
    if (state.error_occurred()) {
        return;
    }
    for (const Program& program : programs) {
        state.counters[std::string(program.name) + "_startup_ms"] = median(program.startupMs);
        state.counters[std::string(program.name) + "_cpu_to_map_ms"] = median(program.cpuToMapMs);
        state.counters[std::string(program.name) + "_peak_rss_mb"] = median(program.peakRssMb);
    }
    for (const Program* yardstick : {&programs[1], &programs[2]}) {
        const std::string against = std::string("_vs_") + yardstick->name;
        state.counters["startup" + against] = median(game.startupMs) / median(yardstick->startupMs);
        state.counters["cpu_to_map" + against] = median(game.cpuToMapMs) / median(yardstick->cpuToMapMs);
        state.counters["memory" + against] = median(game.peakRssMb) / median(yardstick->peakRssMb);
    }
}
BENCHMARK(BM_StartUpAndMemoryAgainstYardsticks)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
