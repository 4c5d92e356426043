// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Whether the picture keeps step with the sound: the real game, under an X server of its own and
// through the sound server PULSE_SERVER names, played a few plays; each reel frame as the X
// server has it drawn is paired with its snap as the sink's monitor heard it, both on the steady
// clock, and the offset (heard less seen; positive when the sound is late) must have a median
// within 40 ms, with every snap and win cue of every play heard whole.
//
//   desktop_in_step GAME LABEL [NAME=VALUE...]
//
// The NAME=VALUE pairs go to the game alone (PULSE_LATENCY_MSEC=250, say), not to the recording.
// ctest runs it through each sound server of the run's own (`ctest --test-dir build/default -L
// in_step -V` shows the figures of a run that passes too); VEXHOLLOW_IN_STEP_PLAYS=N in its
// environment plays N plays instead of 4, for figures (`VEXHOLLOW_IN_STEP_PLAYS=40 ctest ...`).
// The faces and the cues are made here, in a folder of its own: six faces of solid colours far
// apart, a snap of 25 ms at a steady level and 25 ms of silence, and the win cues louder and each
// of a length of its own. Prints a line per play, then the figures, also as a table that
// BENCHMARKS.md can take. Exits 77 (skipped) when Xvfb or xdotool is missing.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/prctl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "file_bytes.h"
#include "frame_pairing.h"
#include "heard_cues.h"
#include "monitor_recording.h"
#include "reel_watch.h"
#include "rules/cues.h"
#include "rules/evaluation.h"
#include "rules/faces.h"
#include "rules/pay_schedule.h"
#include "stream_analysis.h"
#include "ui/window_layout.h"

// For LeakSanitizer in the sanitizer build: what the PulseAudio client library keeps until the
// process ends, once for every stream it opened; nothing of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpulse.so\n"; }

namespace vex::test {
namespace {

constexpr int kSkipped = 77;
constexpr double kMedianBound = 40;  // ms, either way
constexpr double kWithinBound = 20;  // ms, for the share reported
constexpr int kDefaultPlays = 4;
constexpr auto kQuietAfterPlay = std::chrono::milliseconds(800);

// Slot 1..6, far apart from each other and from the window's black, grey and the banner's red.
constexpr std::array<std::array<int, 3>, kFaceCount> kSlotColours{{
    {30, 60, 230},   // blue
    {40, 200, 40},   // green
    {230, 220, 40},  // yellow
    {220, 40, 200},  // magenta
    {40, 210, 220},  // cyan
    {240, 130, 20},  // orange
}};

std::optional<int> slotOfColour(int red, int green, int blue)
{
    for (std::size_t slot = 0; slot < kSlotColours.size(); ++slot) {
        const auto& colour = kSlotColours[slot];
        const int distance = std::abs(red - colour[0]) + std::abs(green - colour[1]) + std::abs(blue - colour[2]);
        if (distance < 90) {
            return static_cast<int>(slot) + 1;
        }
    }
    return std::nullopt;
}

struct CueSound {
    Cue cue;
    int soundMs;
    std::int16_t level;
};

constexpr std::int16_t kSnapLevel = 6000;
constexpr std::int16_t kWinLevel = 14000;
constexpr int kPauseMs = 25;
constexpr std::array<CueSound, 5> kCueSounds{{
    {Cue::Snap, 25, kSnapLevel},
    {Cue::Pair, 60, kWinLevel},
    {Cue::ThreeOfAKind, 90, kWinLevel},
    {Cue::FourOfAKind, 120, kWinLevel},
    {Cue::FiveOfAKind, 150, kWinLevel},
}};

const char* cueName(Cue cue) { return cueFile(cue).data(); }

// The cue a burst is, heard whole: its length to the millisecond and its level; nullopt for a
// burst cut short, run together with another or at a level of no cue.
std::optional<Cue> cueOfBurst(const Burst& burst)
{
    for (const CueSound& sound : kCueSounds) {
        const auto frames = static_cast<long>(framesOf(std::chrono::milliseconds(sound.soundMs)));
        const bool whole = std::abs(static_cast<long>(burst.frames) - frames) <= kStreamRate / 1000;
        if (whole && std::abs(burst.level - sound.level) <= sound.level / 10) {
            return sound.cue;
        }
    }
    return std::nullopt;
}

bool makeMedia(const QDir& folder)
{
    bool made = true;
    for (int slot = 1; slot <= kFaceCount; ++slot) {
        const auto& colour = kSlotColours[static_cast<std::size_t>(slot - 1)];
        QImage face(120, 120, QImage::Format_RGB32);
        face.fill(QColor(colour[0], colour[1], colour[2]));
        const std::string_view file = pictureFile(*faceOfSlot(slot));
        made = made && face.save(folder.filePath(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()))),
                                 "JPEG", 95);
    }
    try {
        for (const CueSound& sound : kCueSounds) {
            writeFile(folder.filePath(cueName(sound.cue)), burstWave(sound.soundMs, kPauseMs, sound.level));
        }
    } catch (const std::runtime_error&) {
        return false;
    }
    return made;
}

// A process of ours that ends with this one, however this one ends: a run stopped at ctest's
// timeout leaves no X server or game behind.
void endsWithUs(QProcess& process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Xvfb on a display it finds free, for the life of the object.
class XServer {
public:
    XServer()
    {
        endsWithUs(server_);
        server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (!server_.waitForStarted()) {
            return;
        }
        QByteArray number;
        while (!number.endsWith('\n') && server_.waitForReadyRead(20000)) {
            number += server_.readAllStandardOutput();
        }
        if (number.endsWith('\n')) {
            display_ = ":" + number.trimmed();
        }
    }
    ~XServer()
    {
        server_.terminate();
        server_.waitForFinished();
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const QByteArray& display() const { return display_; }

private:
    QProcess server_;
    QByteArray display_;
};

// The game in `folder`, with a home of its own there, stopped with the object.
class Game {
public:
    Game(const QString& binary, const QDir& folder, const QByteArray& display, const QStringList& gameEnvironment)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = folder.filePath("home");
        QDir().mkpath(home);
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        environment.insert("XDG_DATA_HOME", home + "/.local/share");
        environment.insert("DISPLAY", QString::fromUtf8(display));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        for (const QString& pair : gameEnvironment) {
            environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
        }
        game_.setProcessEnvironment(environment);
        game_.setWorkingDirectory(folder.path());
        game_.setProcessChannelMode(QProcess::MergedChannels);
        game_.setStandardOutputFile(folder.filePath("game.log"));
        endsWithUs(game_);
        game_.start(QFileInfo(binary).absoluteFilePath(), {});
    }
    ~Game()
    {
        game_.terminate();
        if (!game_.waitForFinished(10000)) {
            game_.kill();
            game_.waitForFinished();
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

private:
    QProcess game_;
};

// Where a control of the window layout is in the window: the layout's pixels scaled to the
// window's width, below the menu bar, which takes what the window has above the layout's height.
class WindowPlaces {
public:
    explicit WindowPlaces(Pixel windowSize)
        : scale_(static_cast<double>(windowSize.x) / pixels(kLayout.front().place.width)),
          menuBar_(windowSize.y - scale_ * pixels(kLayout.front().place.height))
    {}
    Pixel of(std::string_view control) const
    {
        const ControlLayout& row = layoutOf(control);
        double x = pixels(row.place.left) + pixels(row.place.width) / 2.0;
        double y = pixels(row.place.top) + pixels(row.place.height) / 2.0;
        for (const ControlLayout* container = &layoutOf(row.container); container->kind == ControlKind::Panel;
             container = &layoutOf(container->container)) {
            x += pixels(container->place.left);
            y += pixels(container->place.top);
        }
        return {static_cast<int>(std::lround(scale_ * x)), static_cast<int>(std::lround(menuBar_ + scale_ * y))};
    }
    std::array<Pixel, kPairedReels> reelCentres() const
    {
        std::array<Pixel, kPairedReels> centres{};
        for (int reel = 1; reel <= kPairedReels; ++reel) {
            centres[static_cast<std::size_t>(reel - 1)] = of(reelSlotName(reel, 1));
        }
        return centres;
    }

private:
    double scale_;
    double menuBar_;
};

bool click(xcb_window_t window, Pixel at)
{
    return QProcess::execute("xdotool", {"mousemove", "--window", QString::number(window), QString::number(at.x),
                                         QString::number(at.y), "click", "1"}) == 0;
}

// A play as driven: when its press was made, and the part of the recording it was heard in.
struct DrivenPlay {
    double pressedAt = 0;
    std::size_t fromFrame = 0;
    std::size_t toFrame = 0;
};

// Waits until the recording from `from` on holds a whole play's snaps and then quiet long enough
// for its win cue to have been heard; the frame it waited to, or nullopt at the deadline.
std::optional<std::size_t> awaitPlayHeard(const MonitorRecording& recording, std::size_t from)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        const QByteArray heard = recording.from(from);
        const std::vector<Burst> bursts = burstsIn(heard);
        const std::size_t frames = static_cast<std::size_t>(heard.size()) / (2 * kStreamChannels);
        if (bursts.size() >= static_cast<std::size_t>(kFramesPerPlay) &&
            frames >= bursts.back().end() + framesOf(kQuietAfterPlay)) {
            return from + frames;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

// What was heard of one play: its snaps' onsets on the steady clock, and whether every snap and
// the cue its row calls for came whole and nothing else came.
struct HeardPlay {
    std::vector<double> snapOnsets;
    std::string account;  // "30 snaps + 3KINDS.wav"
    std::size_t cuesHeard = 0;
    bool whole = false;
};

HeardPlay heardPlay(const MonitorRecording& recording, double zero, const DrivenPlay& play,
                    std::optional<Cue> expectedCue)
{
    const QByteArray stream = recording.from(play.fromFrame)
                                  .left(static_cast<qsizetype>((play.toFrame - play.fromFrame) * 2 * kStreamChannels));
    HeardPlay heard;
    int snaps = 0;
    std::vector<Cue> wins;
    int broken = 0;
    for (const Burst& burst : burstsIn(stream)) {
        const std::optional<Cue> cue = cueOfBurst(burst);
        if (cue == Cue::Snap) {
            ++snaps;
            heard.snapOnsets.push_back(zero + millisecondsOf(play.fromFrame + burst.start));
        } else if (cue) {
            wins.push_back(*cue);
        } else {
            ++broken;
        }
    }
    heard.account = std::to_string(snaps) + " snaps";
    for (const Cue win : wins) {
        heard.account += std::string(" + ") + cueName(win);
    }
    if (broken > 0) {
        heard.account += " + " + std::to_string(broken) + " broken";
    }
    const std::vector<Cue> expectedWins = expectedCue ? std::vector<Cue>{*expectedCue} : std::vector<Cue>{};
    if (wins != expectedWins) {
        heard.account += std::string(" (the row calls for ") + (expectedCue ? cueName(*expectedCue) : "no cue") + ")";
    }
    heard.cuesHeard = wins.size();
    heard.whole = snaps == kFramesPerPlay && broken == 0 && wins == expectedWins;
    return heard;
}

// The win cue of the row the reels stopped on, read off the screen; nullopt for a losing row or
// a reel that showed no face.
std::optional<Cue> cueOfRowShown(const ReelSightings& sightings, double at, bool& readable)
{
    Row row{};
    readable = true;
    const auto stopped = slotsShownAt(sightings, at);
    for (std::size_t reel = 0; reel < row.size(); ++reel) {
        const std::optional<Face> face = stopped[reel] ? faceOfSlot(*stopped[reel]) : std::nullopt;
        readable = readable && face.has_value();
        row[reel] = face.value_or(Face{});
    }
    const Payout payout = payoutFor(evaluateRow(row));
    return readable && payout.line != nullptr ? std::optional<Cue>(payout.line->cue) : std::nullopt;
}

int fail(const char* why)
{
    std::fflush(stdout);  // after the figures that tell why
    std::fprintf(stderr, "in-step: %s\n", why);
    return EXIT_FAILURE;
}

int run(const QString& gameBinary, const std::string& label, const QStringList& gameEnvironment, int plays)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty()) {
        std::puts("in-step: skipped, Xvfb or xdotool is not installed");
        return kSkipped;
    }
    QTemporaryDir work;
    const QDir folder(work.path());
    if (!work.isValid() || !makeMedia(folder)) {
        return fail("cannot make the faces and cues in a folder of its own");
    }
    const XServer xServer;
    if (xServer.display().isEmpty()) {
        return fail("Xvfb did not start");
    }
    qputenv("DISPLAY", xServer.display());
    MonitorRecording recording;
    ReelWatch watch(slotOfColour);
    if (watch.error()) {
        return fail(watch.error()->c_str());
    }
    const Game game(gameBinary, folder, xServer.display(), gameEnvironment);
    const std::optional<Pixel> windowSize = watch.findWindow(std::chrono::seconds(60));
    const WindowPlaces places(windowSize.value_or(Pixel{}));
    if (!windowSize || !watch.awaitReels(places.reelCentres(), std::chrono::seconds(30))) {
        QFile log(folder.filePath("game.log"));
        log.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "%s", log.readAll().constData());
        return fail("the game showed no window with its reels painted within 60 s");
    }
    if (recording.error()) {
        return fail(recording.error()->c_str());
    }
    watch.start();
    const double watchedFrom = steadyMilliseconds();
    if (!click(watch.window(), places.of(kMoneyButtonNames.back()))) {
        return fail("xdotool could not click the money button");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<DrivenPlay> driven;
    for (int play = 0; play < plays; ++play) {
        DrivenPlay next{steadyMilliseconds(), recording.frames(), 0};
        click(watch.window(), places.of(kPlayButtonName));
        const std::optional<std::size_t> end = awaitPlayHeard(recording, next.fromFrame);
        if (!end) {
            watch.stop();
            return fail(("play " + std::to_string(play + 1) + " was not heard to its end within 30 s").c_str());
        }
        next.toFrame = *end;
        driven.push_back(next);
    }
    const ReelSightings sightings = watch.stop();
    const std::optional<double> zero = recording.zero(watchedFrom);
    if (recording.error() || !zero) {
        return fail(recording.error().value_or("the recording gave no latency figure").c_str());
    }

    std::vector<double> offsets;
    std::size_t wholePlays = 0;
    std::size_t cuesHeard = 0;
    for (std::size_t play = 0; play < driven.size(); ++play) {
        const double settledBy = play + 1 < driven.size() ? driven[play + 1].pressedAt : steadyMilliseconds();
        bool readable = false;
        const std::optional<Cue> cue = cueOfRowShown(sightings, settledBy, readable);
        const HeardPlay heard = heardPlay(recording, *zero, driven[play], cue);
        const auto seen = framesSeen(sightings, driven[play].pressedAt, settledBy);
        int paired = 0;
        if (heard.snapOnsets.size() == seen.size()) {
            for (std::size_t frame = 0; frame < seen.size(); ++frame) {
                if (seen[frame]) {
                    offsets.push_back(heard.snapOnsets[frame] - *seen[frame]);
                    ++paired;
                }
            }
        }
        std::printf("in-step: play %zu: %s; %d frames paired%s\n", play + 1, heard.account.c_str(), paired,
                    readable ? "" : "; the stopped row could not be read");
        wholePlays += heard.whole && readable ? 1 : 0;
        cuesHeard += heard.cuesHeard;
    }
    const Spread spread = spreadOf(offsets, kWithinBound);
    std::printf("in-step: %s: %zu plays, %zu frames paired, offset (heard - seen) median %+.1f ms, "
                "10th %+.1f, 90th %+.1f, within ±%.0f ms %.0f %%; recording clock spread %.1f ms\n",
                label.c_str(), driven.size(), spread.count, spread.median, spread.tenth, spread.ninetieth, kWithinBound,
                100 * spread.within, recording.zeroSpread(watchedFrom));
    std::printf("| Sound | Plays | Frames paired | Median | 10th | 90th | Within ±%.0f ms | Plays heard |\n"
                "|---|---|---|---|---|---|---|---|\n",
                kWithinBound);
    std::printf("| %s | %zu | %zu | %+.1f ms | %+.1f ms | %+.1f ms | %.0f %% | %zu of %zu whole: 30 snaps and its "
                "row's cue (%zu cues) |\n",
                label.c_str(), driven.size(), spread.count, spread.median, spread.tenth, spread.ninetieth,
                100 * spread.within, wholePlays, driven.size(), cuesHeard);
    if (wholePlays != driven.size()) {
        return fail("a play was not heard whole: a snap or the win cue lost, cut or run together");
    }
    if (spread.count == 0) {
        return fail("no frame could be paired with its snap");
    }
    if (std::abs(spread.median) > kMedianBound) {
        return fail("the picture is out of step with the sound by more than 40 ms");
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace vex::test

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: %s GAME LABEL [NAME=VALUE...]\n", argv[0]);
        return 2;
    }
    bool given = false;
    const int plays = qEnvironmentVariableIntValue("VEXHOLLOW_IN_STEP_PLAYS", &given);
    return vex::test::run(arguments[1], arguments[2].toStdString(), arguments.mid(3),
                          given && plays > 0 ? plays : vex::test::kDefaultPlays);
}
