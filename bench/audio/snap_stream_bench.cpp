// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Plays whole plays' worth of snaps and measures, in the stream that was actually played, how far
// the 30 snaps of a play spread beyond 30 snap lengths, the gaps between them, and the CPU time a
// play costs.
//
//   vex_audio_bench [plays]            through SDL's disk driver, which writes the stream to a file
//                                      (default 3 plays)
//   vex_audio_bench --server [plays]   through the PulseAudio server PULSE_SERVER names, recorded
//                                      from its sink's monitor: on the machine as it is, then beside
//                                      stress-ng on every core (default 20 plays each)
//
// A play's CPU time is given thread by thread, and beside it the longest time the interface
// thread waited for a CPU within one cue (its run delay: the thread that hands over the next cue
// woken late).

#include <QCoreApplication>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/output_format.h"
#include "audio/sdl_cue_player.h"
#include "audio/wave_decoder.h"
#include "file_bytes.h"
#include "heard_cues.h"
#include "rules/cues.h"
#include "thread_times.h"
#include "wave_writer.h"

namespace {

using Clock = std::chrono::steady_clock;
using vex::kOutputFormat;

constexpr std::string_view kSnap = vex::cueFile(vex::Cue::Snap);
constexpr int kSnapsPerPlay = 30;
// About 111 ms at 44.1 kHz: deliberately no whole number of device periods, so that a player
// which pads the end of each cue with silence shows it.
constexpr std::uint32_t kSnapSamples = 4900;
// Silence this long separates two plays in the stream.
constexpr std::size_t kPlayBreakFrames = kOutputFormat.frequency / 10;

// A snap like the game's own: 44.1 kHz mono 16-bit, at a steady level that never reads zero, so
// every silent frame of the stream lies between snaps.
QByteArray snapWave() { return vex::test::waveFile({}, QByteArray(2, '\x10').repeated(kSnapSamples)); }

// The work the window does between two snaps: read a face picture and scale it into its slot.
void frameChange()
{
    const QImage face(QStringLiteral(VEX_MEDIA_DIR "/face1.jpg"));
    const QImage shown = face.scaled(125, 125);
    if (shown.isNull()) {
        std::fprintf(stderr, "vex_audio_bench: cannot read face1.jpg\n");
        std::exit(1);
    }
}

struct PlayCost {
    double wallMs;
    double cpuMs;
    vex::bench::ThreadParts threads;
    double longestRunDelayMs;  // of the interface thread, within one cue
};

// Plays' worth of snaps, a frame change after each unless `framesToo` is false, with a pause
// after each play that sets the plays apart in the stream; the wall and CPU time of each play.
std::vector<PlayCost> playSnaps(vex::SdlCuePlayer& player, int playCount, bool framesToo = true)
{
    const vex::bench::OwnRunDelay runDelay;
    std::vector<PlayCost> costs;
    for (int play = 0; play < playCount; ++play) {
        double longestRunDelayMs = 0;
        const auto threadsBefore = vex::bench::threadTimes();
        const auto wallStart = Clock::now();
        const double cpuStart = vex::bench::processCpuMs();
        for (int snapIndex = 0; snapIndex < kSnapsPerPlay; ++snapIndex) {
            const double delayBefore = runDelay.milliseconds();
            player.play(vex::Cue::Snap);
            longestRunDelayMs = std::max(longestRunDelayMs, runDelay.milliseconds() - delayBefore);
            if (framesToo) {
                frameChange();
            }
        }
        costs.push_back({std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count(),
                         vex::bench::processCpuMs() - cpuStart,
                         vex::bench::spentBetween(threadsBefore, vex::bench::threadTimes()), longestRunDelayMs});
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    return costs;
}

// Frames of the stream that carry sound: at least one channel non-zero.
std::vector<bool> soundingFrames(const QByteArray& stream)
{
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream.constData());
    const std::size_t channels = static_cast<std::size_t>(kOutputFormat.channels);
    const std::size_t frames = static_cast<std::size_t>(stream.size()) / sizeof(std::int16_t) / channels;
    std::vector<bool> sounding(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        sounding[frame] = std::any_of(samples + frame * channels, samples + (frame + 1) * channels,
                                      [](std::int16_t sample) { return sample != 0; });
    }
    return sounding;
}

struct PlayInStream {
    std::size_t spanFrames = 0;
    std::size_t gaps = 0;
    std::size_t longestGapFrames = 0;
};

// Splits the stream into plays at long silences and measures each.
std::vector<PlayInStream> playsIn(const std::vector<bool>& sounding)
{
    std::vector<PlayInStream> plays;
    std::size_t frame = 0;
    while (true) {
        const auto first = std::find(sounding.begin() + static_cast<std::ptrdiff_t>(frame), sounding.end(), true);
        if (first == sounding.end()) {
            return plays;
        }
        PlayInStream play;
        std::size_t last = static_cast<std::size_t>(first - sounding.begin());
        for (frame = last + 1; frame < sounding.size(); ++frame) {
            if (sounding[frame]) {
                const std::size_t silence = frame - last - 1;
                if (silence > 0) {
                    ++play.gaps;
                    play.longestGapFrames = std::max(play.longestGapFrames, silence);
                }
                last = frame;
            } else if (frame - last > kPlayBreakFrames) {
                break;
            }
        }
        play.spanFrames = last - static_cast<std::size_t>(first - sounding.begin()) + 1;
        plays.push_back(play);
    }
}

double millisecondsOf(std::size_t frames) { return 1000.0 * static_cast<double>(frames) / kOutputFormat.frequency; }

int throughTheDiskDriver(int playCount)
{
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    const QString streamFile = directory.filePath(QStringLiteral("played.raw"));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(streamFile));

    const QByteArray snap = snapWave();
    vex::test::writeFile(std::filesystem::path(kSnap), snap);
    const std::size_t snapFrames = vex::decodeWave(snap)->size() / static_cast<std::size_t>(kOutputFormat.channels);

    frameChange();  // loads the picture plugin, which a running game has done long before
    const double workCpuStart = vex::bench::processCpuMs();
    for (int snapIndex = 0; snapIndex < kSnapsPerPlay; ++snapIndex) {
        frameChange();
    }
    const double workCpuMs = vex::bench::processCpuMs() - workCpuStart;

    std::vector<PlayCost> costs;
    {
        vex::AudioOutput output;
        output.open();
        vex::SdlCuePlayer player(output);
        costs = playSnaps(player, playCount);
    }  // closing the device flushes the stream

    QFile stream(streamFile);
    if (!stream.open(QIODevice::ReadOnly)) {
        return 1;
    }
    const std::vector<PlayInStream> plays = playsIn(soundingFrames(stream.readAll()));
    if (plays.size() != costs.size()) {
        std::fprintf(stderr, "vex_audio_bench: %zu plays in the stream, %zu played\n", plays.size(), costs.size());
        return 1;
    }

    const std::size_t expectedFrames = kSnapsPerPlay * snapFrames;
    std::printf("%d snaps of %.2f ms per play, device period %d frames at %d Hz; "
                "the play's %d frame changes alone cost %.1f ms of CPU\n",
                kSnapsPerPlay, millisecondsOf(snapFrames), kOutputFormat.periodFrames, kOutputFormat.frequency,
                kSnapsPerPlay, workCpuMs);
    std::printf("%-5s %10s %10s %9s %5s %12s %11s %9s %9s %9s %11s\n", "play", "span ms", "30 x snap", "overhead",
                "gaps", "mean gap ms", "longest ms", "wall ms", "cpu ms", "cpu/wall", "sound/wall");
    // sound/wall: the play's CPU time without its frame changes, against its wall time.
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const PlayInStream& play = plays[i];
        const double excess = static_cast<double>(play.spanFrames) - static_cast<double>(expectedFrames);
        std::printf("%-5zu %10.2f %10.2f %8.3f%% %5zu %12.3f %11.3f %9.1f %9.1f %8.2f%% %10.2f%%\n", i + 1,
                    millisecondsOf(play.spanFrames), millisecondsOf(expectedFrames),
                    100.0 * excess / static_cast<double>(expectedFrames), play.gaps,
                    excess / (kSnapsPerPlay - 1) * 1000.0 / kOutputFormat.frequency,
                    millisecondsOf(play.longestGapFrames), costs[i].wallMs, costs[i].cpuMs,
                    100.0 * costs[i].cpuMs / costs[i].wallMs,
                    100.0 * (costs[i].cpuMs - workCpuMs) / costs[i].wallMs);
    }
    return 0;
}

// As a player's snaps are heard through a server: a 25 ms tone burst, then 25 ms of silence.
constexpr int kBurstMs = 25;
constexpr double kServerSnapMs = 2 * kBurstMs;
constexpr std::int16_t kBurstLevel = 6000;
// Silence this long in the recording separates two plays.
constexpr double kServerPlayBreakMs = 200;

struct HeardPlay {
    std::size_t snaps = 0;         // bursts heard
    std::size_t wholeSnaps = 0;    // bursts heard at their full length
    double longestGapMs = 0;       // beyond the snap's length, from one burst's start to the next
    double spanOverheadPct = 0;    // the 30 snaps' span over 30 x the snap's length
};

std::vector<HeardPlay> playsHeardIn(const QByteArray& recording)
{
    std::vector<HeardPlay> plays;
    const std::vector<vex::test::HeardBurst> bursts = vex::test::burstsIn(recording);
    std::size_t playStart = 0;
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const bool lastOfPlay = i + 1 == bursts.size() ||
                                vex::test::millisecondsOf(bursts[i + 1].start - bursts[i].start) > kServerPlayBreakMs;
        if (!lastOfPlay) {
            continue;
        }
        HeardPlay play;
        play.snaps = i + 1 - playStart;
        for (std::size_t j = playStart; j <= i; ++j) {
            play.wholeSnaps += vex::test::millisecondsOf(bursts[j].frames) == kBurstMs ? 1U : 0U;
            if (j > playStart) {
                const double gap = vex::test::millisecondsOf(bursts[j].start - bursts[j - 1].start) - kServerSnapMs;
                play.longestGapMs = std::max(play.longestGapMs, gap);
            }
        }
        const double spanMs = vex::test::millisecondsOf(bursts[i].start - bursts[playStart].start) + kServerSnapMs;
        play.spanOverheadPct = 100.0 * (spanMs / (kSnapsPerPlay * kServerSnapMs) - 1);
        plays.push_back(play);
        playStart = i + 1;
    }
    return plays;
}

std::string loadAverage()
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    loadavg.open(QIODevice::ReadOnly);
    return loadavg.readAll().split(' ').mid(0, 3).join(' ').toStdString();
}

double percentOf(double partMs, double wallMs) { return 100.0 * partMs / wallMs; }

// "cpu 1.23% of wall (interface 0.40, audio 0.70, others 0.13)"
std::string cpuShares(const vex::bench::ThreadParts& threads, double wallMs)
{
    char text[160];
    std::snprintf(text, sizeof text, "cpu %.2f%% of wall (interface %.2f, audio %.2f, others %.2f)",
                  percentOf(threads.cpuMs(), wallMs), percentOf(threads.interface.cpuMs, wallMs),
                  percentOf(threads.audio.cpuMs, wallMs), percentOf(threads.others.cpuMs, wallMs));
    return text;
}

// The floors under a play's CPU in the same run: the open output feeding the server silence for
// as long as a play, and the play's 30 snaps alone, with no frame change between them.
void printCpuFloors(vex::SdlCuePlayer& player, const char* surroundings)
{
    const auto before = vex::bench::threadTimes();
    const auto wallStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const double idleWallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    std::printf("%s: the open output alone, %s\n", surroundings,
                cpuShares(vex::bench::spentBetween(before, vex::bench::threadTimes()), idleWallMs).c_str());
    const PlayCost snapsAlone = playSnaps(player, 1, false).front();
    std::printf("%s: the 30 snaps alone, %s, interface thread's longest run delay in a cue %.2f ms\n",
                surroundings, cpuShares(snapsAlone.threads, snapsAlone.wallMs).c_str(),
                snapsAlone.longestRunDelayMs);
}

// Plays `playCount` plays through the open player, recording the server's sink, and prints what
// was heard; returns false when the recording holds another number of plays.
bool playAndListen(vex::SdlCuePlayer& player, int playCount, const char* surroundings)
{
    std::printf("-- %s, load average %s\n", surroundings, loadAverage().c_str());
    printCpuFloors(player, surroundings);
    vex::test::SinkRecording recording(std::filesystem::current_path() / "heard.raw");
    const std::vector<PlayCost> costs = playSnaps(player, playCount);
    const std::vector<HeardPlay> plays = playsHeardIn(recording.stop());
    if (plays.size() != costs.size()) {
        std::fprintf(stderr, "vex_audio_bench: %zu plays heard, %zu played\n", plays.size(), costs.size());
        return false;
    }
    std::printf("%-5s %6s %6s %15s %13s %9s %9s %9s %10s %7s %7s %13s\n", "play", "snaps", "whole",
                "longest gap ms", "span overhead", "wall ms", "cpu ms", "cpu/wall", "interface", "audio",
                "others", "run delay ms");
    HeardPlay worst{kSnapsPerPlay, kSnapsPerPlay, 0, -100};
    double worstCpuPct = 0;
    double worstRunDelayMs = 0;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const HeardPlay& play = plays[i];
        const PlayCost& cost = costs[i];
        const double cpuPct = percentOf(cost.cpuMs, cost.wallMs);
        std::printf("%-5zu %6zu %6zu %15.2f %12.3f%% %9.1f %9.1f %8.2f%% %9.2f%% %6.2f%% %6.2f%% %13.2f\n", i + 1,
                    play.snaps, play.wholeSnaps, play.longestGapMs, play.spanOverheadPct, cost.wallMs, cost.cpuMs,
                    cpuPct, percentOf(cost.threads.interface.cpuMs, cost.wallMs),
                    percentOf(cost.threads.audio.cpuMs, cost.wallMs), percentOf(cost.threads.others.cpuMs, cost.wallMs),
                    cost.longestRunDelayMs);
        worst.snaps = std::min(worst.snaps, play.snaps);
        worst.wholeSnaps = std::min(worst.wholeSnaps, play.wholeSnaps);
        worst.longestGapMs = std::max(worst.longestGapMs, play.longestGapMs);
        worst.spanOverheadPct = std::max(worst.spanOverheadPct, play.spanOverheadPct);
        worstCpuPct = std::max(worstCpuPct, cpuPct);
        worstRunDelayMs = std::max(worstRunDelayMs, cost.longestRunDelayMs);
    }
    std::printf("worst of %zu plays: %zu of %d snaps heard whole, longest gap %.2f ms, span %.3f%% over, "
                "cpu %.2f%% of wall, interface thread's longest run delay in a cue %.2f ms (load average now %s)\n",
                plays.size(), worst.wholeSnaps, kSnapsPerPlay, worst.longestGapMs, worst.spanOverheadPct, worstCpuPct,
                worstRunDelayMs, loadAverage().c_str());
    return true;
}

// A load anyone can make again: a matrix-product loop on every core, at the game's own priority,
// for the life of the object. `ownSession`: started in a session of its own, as any other program
// on the desktop runs, so the kernel shares the CPUs between it and the game as between two
// programs; otherwise it shares the game's session and so the game's part of the CPUs.
class StressNg {
public:
    explicit StressNg(bool ownSession)
    {
        QStringList command{"stress-ng", "--cpu", "0", "--cpu-method", "matrixprod", "--quiet"};
        if (ownSession) {
            command.prepend("setsid");
        }
        load_.start(command.takeFirst(), command);
        started_ = load_.waitForStarted();
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    ~StressNg()
    {
        load_.terminate();  // stress-ng stops its workers when told to stop
        load_.waitForFinished();
    }
    StressNg(const StressNg&) = delete;
    StressNg& operator=(const StressNg&) = delete;

    bool started() const { return started_; }

private:
    QProcess load_;
    bool started_ = false;
};

int throughTheSoundServer(int playCount)
{
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    vex::test::writeFile(std::filesystem::path(kSnap), vex::test::burstWave(kBurstMs, kBurstMs, kBurstLevel));
    frameChange();  // loads the picture plugin, which a running game has done long before

    vex::AudioOutput output;
    output.open();
    vex::SdlCuePlayer player(output);
    std::printf("%d snaps of %.0f ms (a %d ms burst, then silence) per play, through the sound server; "
                "gaps and span in the recording of its sink; device period %d frames at %d Hz\n",
                kSnapsPerPlay, kServerSnapMs, kBurstMs, kOutputFormat.periodFrames, kOutputFormat.frequency);
    // A server starts a new stream only a while after it is full; the game's has long started.
    for (int snap = 0; snap < 5; ++snap) {
        player.play(vex::Cue::Snap);
    }
    if (!playAndListen(player, playCount, "the machine as it is")) {
        return 1;
    }
    for (const bool ownSession : {true, false}) {
        const StressNg load(ownSession);
        if (!load.started()) {
            std::fprintf(stderr, "vex_audio_bench: stress-ng did not start\n");
            return 1;
        }
        if (!playAndListen(player, playCount,
                           ownSession ? "beside stress-ng --cpu 0 (every core) in a session of its own"
                                      : "beside stress-ng --cpu 0 (every core) in the game's own session")) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const bool server = argc > 1 && std::strcmp(argv[1], "--server") == 0;
    const int countArgument = server ? 2 : 1;
    const int playCount = argc > countArgument ? std::max(1, std::atoi(argv[countArgument])) : (server ? 20 : 3);
    return server ? throughTheSoundServer(playCount) : throughTheDiskDriver(playCount);
}
