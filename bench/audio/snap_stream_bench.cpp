// Plays whole plays' worth of snaps through SDL's disk driver and measures, in the stream that
// was actually played, how far the 30 snaps of a play spread beyond 30 snap lengths, the gaps
// between them, and the CPU time a play costs.
//
//   vex_audio_bench [plays]     (default 3)

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/output_format.h"
#include "audio/sdl_cue_player.h"
#include "audio/wave_decoder.h"
#include "wave_bytes.h"

namespace {

using Clock = std::chrono::steady_clock;
using vex::kOutputFormat;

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

std::chrono::microseconds cpuTime()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

struct PlayCost {
    double wallMs;
    double cpuMs;
};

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int playCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    const QString streamFile = directory.filePath(QStringLiteral("played.raw"));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(streamFile));

    const QByteArray snap = snapWave();
    QFile snapFile(QStringLiteral("snap.wav"));
    if (!snapFile.open(QIODevice::WriteOnly) || snapFile.write(snap) != snap.size()) {
        return 1;
    }
    snapFile.close();
    const std::size_t snapFrames = vex::decodeWave(snap)->size() / static_cast<std::size_t>(kOutputFormat.channels);

    frameChange();  // loads the picture plugin, which a running game has done long before
    const auto workCpuStart = cpuTime();
    for (int snapIndex = 0; snapIndex < kSnapsPerPlay; ++snapIndex) {
        frameChange();
    }
    const double workCpuMs = std::chrono::duration<double, std::milli>(cpuTime() - workCpuStart).count();

    std::vector<PlayCost> costs;
    {
        vex::SdlCuePlayer player;
        player.setUp();
        for (int play = 0; play < playCount; ++play) {
            const auto wallStart = Clock::now();
            const auto cpuStart = cpuTime();
            for (int snapIndex = 0; snapIndex < kSnapsPerPlay; ++snapIndex) {
                player.PlayCue("snap.wav");
                frameChange();
            }
            costs.push_back({std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count(),
                             std::chrono::duration<double, std::milli>(cpuTime() - cpuStart).count()});
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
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
