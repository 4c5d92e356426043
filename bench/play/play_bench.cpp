// A play through the real window (offscreen) and the real wave player (SDL's dummy driver unless
// SDL_AUDIODRIVER names another), with cues of known length: how much a play adds to its cues,
// the CPU it burns while the cues hold the thread (thread by thread), and how many pictures it
// reads; beside it, the same player's snaps alone and the open output alone.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "audio/audio_output.h"
#include "audio/sdl_cue_player.h"
#include "machine/game_random.h"
#include "rules/pay_schedule.h"
#include "thread_times.h"
#include "ui/serve_window_during_cue.h"
#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Cue lengths chosen for the run: short, so many plays fit in a few seconds, and distinct.
const std::map<std::string, int> kCueMilliseconds{
    {"snap.wav", 30}, {"Ahh.wav", 120}, {"3KINDS.wav", 160}, {"4KINDS.wav", 200}, {"5KINDS.wav", 240}};

// A 48 kHz stereo 16-bit tone of the given length.
QByteArray waveFile(int milliseconds)
{
    constexpr int kRate = 48000;
    constexpr int kChannels = 2;
    const int frames = kRate * milliseconds / 1000;
    QByteArray samples(frames * kChannels * 2, '\0');
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<qint16>((i / 40) % 2 == 0 ? 3000 : -3000);
        for (int c = 0; c < kChannels; ++c) {
            std::memcpy(samples.data() + (i * kChannels + c) * 2, &value, 2);
        }
    }
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    return "RIFF" + le32(static_cast<quint32>(36 + samples.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(kChannels)
           + le32(kRate) + le32(kRate * kChannels * 2) + le16(kChannels * 2) + le16(16) + "data"
           + le32(static_cast<quint32>(samples.size())) + samples;
}

// The real wave player on an output opened at once, timed: everything a play spends outside it
// is the play's overhead.
class TimedCues final : public vex::CuePlayer {
public:
    TimedCues() { output_.open(); }
    void setUp() override { real_.setUp(); }
    void PlayCue(std::string_view cueFile) override
    {
        const Clock::time_point start = Clock::now();
        real_.PlayCue(cueFile);
        inCues += Clock::now() - start;
        nominal += Milliseconds(kCueMilliseconds.at(std::string(cueFile)));
    }

    vex::AudioOutput output_;
    vex::SdlCuePlayer real_{output_};
    Clock::duration inCues{};
    Milliseconds nominal{};
};

// Counts the opens of face pictures in the working folder. Closes are watched too, only so
// that two reads of one file in a row are not merged into one event by the kernel.
class PictureReads {
public:
    explicit PictureReads(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK))
    {
        inotify_add_watch(fd_, folder.toLocal8Bit().constData(), IN_OPEN | IN_CLOSE_NOWRITE);
    }
    ~PictureReads() { close(fd_); }

    int take()
    {
        int count = 0;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_OPEN) != 0 && event->len > 0 && QString(event->name).startsWith("face")) {
                    ++count;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int fd_;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The cues of known length in the folder, which becomes the working folder.
void writeCuesAndEnter(const QTemporaryDir& folder)
{
    for (const auto& [file, milliseconds] : kCueMilliseconds) {
        QFile wave(folder.filePath(QString::fromStdString(file)));
        wave.open(QIODevice::WriteOnly);
        wave.write(waveFile(milliseconds));
    }
    QDir::setCurrent(folder.path());
}

// A sound server starts a new stream only a while after the sound that fills its buffer (half a
// second to two through PulseAudio's null sink), and the game opens its output long before a
// play: a few snaps, more than the server buffers, take that wait out of the measured plays.
void startTheStream(TimedCues& cues)
{
    for (int snap = 0; snap < 5; ++snap) {
        cues.PlayCue("snap.wav");
    }
}

// Percent of `wall` that each part of the process's threads spent on a CPU, as counters.
void countCpu(benchmark::State& state, const std::string& prefix, const vex::bench::ThreadParts& threads, Milliseconds wall)
{
    state.counters[prefix + "cpu_pct"] = 100 * threads.cpuMs() / wall.count();
    state.counters[prefix + "interface_cpu_pct"] = 100 * threads.interface.cpuMs / wall.count();
    state.counters[prefix + "audio_cpu_pct"] = 100 * threads.audio.cpuMs / wall.count();
}

// The floor under everything: the open output feeding the device silence, for a second.
void countOutputAlone(benchmark::State& state)
{
    const auto before = vex::bench::threadTimes();
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    countCpu(state, "output_alone_", vex::bench::spentBetween(before, vex::bench::threadTimes()), Clock::now() - start);
}

// The yardstick for the play below: the 30 snaps of a play through the same player, without
// the window. What they take over their nominal length is the pace of the player and of SDL's
// dummy driver, which no work of the window can remove.
void BM_SnapsOfAPlayAlone(benchmark::State& state)
{
    QTemporaryDir folder;
    writeCuesAndEnter(folder);
    TimedCues cues;
    cues.real_.setWaitHook(vex::serveWindowDuringCue);
    cues.setUp();
    startTheStream(cues);
    for (auto _ : state) {
        cues.nominal = {};
        const Clock::time_point start = Clock::now();
        for (int snap = 0; snap < 30; ++snap) {
            cues.PlayCue("snap.wav");
        }
        const Clock::duration elapsed = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        state.counters["overhead_vs_nominal_pct"] += 100 * (Milliseconds(elapsed) - cues.nominal) / cues.nominal;
    }
    state.counters["overhead_vs_nominal_pct"] /= static_cast<double>(state.iterations());
}
BENCHMARK(BM_SnapsOfAPlayAlone)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PlayThroughWindowAndWavePlayer(benchmark::State& state)
{
    QTemporaryDir folder;
    for (const char* picture : {"face1.jpg", "face2.jpg", "face3.jpg", "face4.jpg", "face5.jpg", "face6.jpg", "PAY.bmp", "PAY2.bmp"}) {
        QFile::copy(QString(VEX_MEDIA_DIR "/") + picture, folder.filePath(picture));
    }
    writeCuesAndEnter(folder);

    vex::GameRandom random;
    TimedCues cues;
    cues.real_.setWaitHook(vex::serveWindowDuringCue);
    auto window = std::make_unique<vex::MainWindow>(cues, random);
    window->Load();
    window->show();
    QCoreApplication::processEvents();
    // $100 is 1000 plays, far more than the run makes, so no play ends the program.
    window->findChild<QAbstractButton*>("Check100")->click();
    startTheStream(cues);
    auto* play = window->findChild<QAbstractButton*>("Command1");
    PictureReads pictures(folder.path());

    countOutputAlone(state);
    Clock::duration wall{};
    Clock::duration aloneWall{};
    double cpu = 0;
    vex::bench::ThreadParts playThreads;
    vex::bench::ThreadParts aloneThreads;
    int pictureReads = 0;
    double snapsAloneOverheadPct = 0;
    for (auto _ : state) {
        // The floor, in the same run and through the same output: the play's 30 snaps alone,
        // with nothing but the cue player between them.
        cues.nominal = {};
        const auto aloneThreadsBefore = vex::bench::threadTimes();
        const Clock::time_point aloneStart = Clock::now();
        for (int snap = 0; snap < 30; ++snap) {
            cues.PlayCue("snap.wav");
        }
        aloneWall += Clock::now() - aloneStart;
        aloneThreads += vex::bench::spentBetween(aloneThreadsBefore, vex::bench::threadTimes());
        snapsAloneOverheadPct += 100 * (Milliseconds(Clock::now() - aloneStart) - cues.nominal) / cues.nominal;

        cues.inCues = {};
        cues.nominal = {};
        const auto threadsBefore = vex::bench::threadTimes();
        const double cpuStart = cpuSeconds();
        const Clock::time_point start = Clock::now();
        play->click();
        const Clock::duration elapsed = Clock::now() - start;
        cpu += cpuSeconds() - cpuStart;
        playThreads += vex::bench::spentBetween(threadsBefore, vex::bench::threadTimes());
        wall += elapsed;
        pictureReads += pictures.take();
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        state.counters["overhead_vs_cues_pct"] += 100 * (Milliseconds(elapsed) - Milliseconds(cues.inCues)) / Milliseconds(cues.inCues);
        state.counters["overhead_vs_nominal_pct"] += 100 * (Milliseconds(elapsed) - cues.nominal) / cues.nominal;
    }
    const auto plays = static_cast<double>(state.iterations());
    state.counters["overhead_vs_cues_pct"] /= plays;
    state.counters["overhead_vs_nominal_pct"] /= plays;
    state.counters["snaps_alone_overhead_pct"] = snapsAloneOverheadPct / plays;
    state.counters["window_adds_pct"] = state.counters["overhead_vs_nominal_pct"] - snapsAloneOverheadPct / plays;
    state.counters["cpu_per_wall_pct"] = 100 * cpu / std::chrono::duration<double>(wall).count();
    countCpu(state, "play_", playThreads, wall);
    countCpu(state, "snaps_alone_", aloneThreads, aloneWall);
    state.counters["picture_reads_per_play"] = pictureReads / plays;
}
BENCHMARK(BM_PlayThroughWindowAndWavePlayer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
