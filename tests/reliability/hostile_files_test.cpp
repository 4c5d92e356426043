// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Every file the game reads, in every hostile form, met by the real game: the game starts and
// plays in its normal time, a picture that cannot be read leaves the one shown, a cue that
// cannot be read plays its built-in copy, and the high score, the meters and the sound setting
// are written whole into a file of the game's and nowhere else.
#include <gtest/gtest.h>

#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "audio/cue_sounds.h"
#include "audio/output_format.h"
#include "fault_sandbox.h"
#include "file_bytes.h"
#include "game_folder.h"
#include "game_session.h"
#include "hostile_files.h"
#include "paying_rows.h"
#include "replayed_rows.h"
#include "rules/faces.h"
#include "ui/picture_file.h"

namespace vex::reliability {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::kLosingRow;
using test::kLowFiveRow;
using test::kLowThreeRow;
using test::readFile;

// Far above a normal play (30 snaps and a win cue of a few seconds, and well under a second
// here with fast cues), yet a bound: a hang fails the row. The sanitizers slow every memory
// operation, most of all the gigabytes SDL reserves for a wave header that claims them.
#ifdef VEX_SANITIZED
constexpr auto kGenerousPlay = 180s;
#else
constexpr auto kGenerousPlay = 60s;
#endif

// Reels 1 and 2 differ: no win, so no win cue. Face 0 shows in slot 6, the others in the slot
// of their number.
constexpr std::array<int, kReelCount> kLosingRowSlots{6, 2, 6, 2, 6};

// The program's window, cue player and sound switch, drawing the same row at every play.
GameSession gameDrawing(const std::string& row)
{
    return GameSession(std::make_unique<test::ReplayedRows>(std::vector<std::string>{row}));
}

constexpr std::array kAllHostilities{
    Hostility::Missing,
    Hostility::ZeroBytes,
    Hostility::Directory,
    Hostility::NoReadPermission,
    Hostility::SymlinkToItself,
    Hostility::Truncated,
    Hostility::RandomBytes,
    Hostility::OtherFormat,
    Hostility::OnePixel,
    Hostility::HugePicture,
    Hostility::SparseTwoGigabytes,
    Hostility::HeaderClaimsMore,
    Hostility::ChangesDuringPlay,
    Hostility::PipeWithoutWriter,
    Hostility::PipeWithIdleWriter,
    Hostility::PipeWithEndlessWriter,
    Hostility::SymlinkToEndlessDevice,
    Hostility::SymlinkToPrivateDevice,
    Hostility::SymlinkToTerminal,
    Hostility::Socket,
    Hostility::SymlinkToPipe,
    Hostility::SymlinkToSocket,
    Hostility::SymlinkToFolder,
    Hostility::SymlinkToPlayersText,
    Hostility::SymlinkToOwnFile,
    Hostility::SymlinkToOthersFile,
    Hostility::OthersSymlinkInStickyFolder,
};

struct HostileCase {
    GameFile file;
    Hostility hostility;
};

void PrintTo(const HostileCase& row, std::ostream* out) { *out << row.file.name << " " << nameOf(row.hostility); }

std::vector<HostileCase> casesOf(FileKind kind)
{
    std::vector<HostileCase> cases;
    for (const GameFile& file : kGameFiles) {
        for (const Hostility hostility : kAllHostilities) {
            if (file.kind == kind && appliesTo(hostility, kind)) {
                cases.push_back({file, hostility});
            }
        }
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<HostileCase>& row)
{
    std::string name(row.param.file.name);
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return name + "_" + std::string(nameOf(row.param.hostility));
}

QString qtName(std::string_view file) { return QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())); }

QImage goodPicture(std::string_view file) { return *readPictureFile(qtName(file)); }

// "faceN.jpg" is the picture of slot N of every reel.
int slotShowing(std::string_view pictureFile) { return pictureFile.at(4) - '0'; }

// What a picture control holds after loading a hostile picture file.
enum class PictureOutcome { Kept, FileShown, KeptOrFileShown, KeptOrGood };

PictureOutcome outcomeOf(FileKind kind, Hostility hostility)
{
    switch (hostility) {
    // A sound picture of an odd size may be refused or shown, but never shown damaged.
    case Hostility::OnePixel:
    case Hostility::HugePicture: return PictureOutcome::KeptOrFileShown;
    // The format is told by the content: a JPEG named .bmp is a picture the game takes.
    case Hostility::OtherFormat:
        return kind == FileKind::PayTablePicture ? PictureOutcome::FileShown : PictureOutcome::Kept;
    case Hostility::ChangesDuringPlay: return PictureOutcome::KeptOrGood;
    default: return PictureOutcome::Kept;
    }
}

void expectPicture(const QImage& shown, PictureOutcome outcome, const QImage& kept, const QImage& good,
                   const fs::path& hostileFile)
{
    switch (outcome) {
    case PictureOutcome::Kept: EXPECT_TRUE(samePicture(shown, kept)) << "the picture held was replaced"; break;
    case PictureOutcome::FileShown:
        EXPECT_TRUE(samePicture(shown, QImage::fromData(readFile(hostileFile)))) << "the file's picture is not shown";
        break;
    case PictureOutcome::KeptOrFileShown:
        EXPECT_TRUE(samePicture(shown, kept) || samePicture(shown, QImage::fromData(readFile(hostileFile))))
            << "a damaged picture is shown";
        break;
    case PictureOutcome::KeptOrGood:
        EXPECT_TRUE(samePicture(shown, kept) || samePicture(shown, good)) << "a half-written picture is shown";
        break;
    }
}

// The folder with one file turned hostile. Reading it through permission bits needs the
// game to run without root's pass; a file rewritten during the play needs a rewriter.
class HostileFile : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override
    {
        const HostileCase& row = GetParam();
        if (needsRoot(row.hostility) && geteuid() != 0) {
            GTEST_SKIP() << "only root can give a file to another user or make a device node";
        }
        // Good copies of the hostile files' pictures, read before the file turns hostile.
        goodPayTable_ = goodPicture("PAY.bmp");
        goodPayTable2_ = goodPicture("PAY2.bmp");
        otherEnd_ =
            makeHostile(folder_.path(row.file.name), row.hostility, row.file.kind, folder_.goodBytes(row.file.name));
        if (row.hostility == Hostility::NoReadPermission) {
            permissionBits_ = std::make_unique<PermissionBitsEnforced>();
        }
    }

    void TearDown() override
    {
        permissionBits_.reset();
        otherEnd_.reset();
    }

    // Plays once with $10 in; the file is rewritten all through the play where the row says so.
    std::chrono::milliseconds playOnce(GameSession& game)
    {
        game.deposit("Check10");
        std::optional<FileRewriter> rewriter;
        if (GetParam().hostility == Hostility::ChangesDuringPlay) {
            rewriter.emplace(folder_.path(GetParam().file.name), folder_.goodBytes(GetParam().file.name));
        }
        return game.play();
    }

    // 500 in the file, $10 in, charged to 990 before any win: the settlement stores 990.
    void expectHighScoreStored(const GameSession& game)
    {
        EXPECT_EQ(readFile("Print.txt"), " 990 \r\n");
        EXPECT_EQ(game.counterText("Label4"), "HISCORE: 990");
    }

    GameFolder folder_;
    QImage goodPayTable_;
    QImage goodPayTable2_;
    std::unique_ptr<PermissionBitsEnforced> permissionBits_;
    std::unique_ptr<OtherEnd> otherEnd_;
};

class HostileFacePicture : public HostileFile {};

TEST_P(HostileFacePicture, PlayEndsInTimeAndEverySlotShowsItsLastGoodPicture)
{
    const HostileCase& row = GetParam();
    const int hostileSlot = slotShowing(row.file.name);
    GameSession game = gameDrawing(kLosingRow);
    // What a slot holds before its file is read: the picture built into the game.
    const QImage builtIn(QStringLiteral(":/builtin/") +
                         QString::fromUtf8(row.file.name.data(), static_cast<qsizetype>(row.file.name.size())));
    ASSERT_FALSE(builtIn.isNull());

    EXPECT_LT(playOnce(game), kGenerousPlay);

    for (int reel = 1; reel <= kReelCount; ++reel) {
        SCOPED_TRACE("reel " + std::to_string(reel));
        EXPECT_EQ(game.visibleSlot(reel), kLosingRowSlots[static_cast<std::size_t>(reel - 1)]);
        expectPicture(game.slotPicture(reel, hostileSlot), outcomeOf(row.file.kind, row.hostility), builtIn,
                      QImage::fromData(folder_.goodBytes(row.file.name)), folder_.path(row.file.name));
    }
    expectHighScoreStored(game);
}

INSTANTIATE_TEST_SUITE_P(, HostileFacePicture, ::testing::ValuesIn(casesOf(FileKind::FacePicture)), caseName);

class HostilePayTable : public HostileFile {};

// "Paytable" shows PAY2.bmp, then the play hides the table and loads PAY.bmp into it.
TEST_P(HostilePayTable, ShowAndPlayKeepThePictureTheTableHolds)
{
    const HostileCase& row = GetParam();
    const bool shownIsHostile = row.file.name == "PAY2.bmp";
    GameSession game = gameDrawing(kLosingRow);
    const QImage builtIn(":/builtin/PAY2.bmp");
    ASSERT_FALSE(builtIn.isNull());

    std::optional<FileRewriter> rewriter;
    if (row.hostility == Hostility::ChangesDuringPlay) {
        rewriter.emplace(folder_.path(row.file.name), folder_.goodBytes(row.file.name));
    }
    game.showPayTable();
    rewriter.reset();
    EXPECT_TRUE(game.payTableShown());
    const QImage afterShow = game.payTablePicture();

    EXPECT_LT(playOnce(game), kGenerousPlay);
    EXPECT_FALSE(game.payTableShown());
    const QImage afterPlay = game.payTablePicture();

    const PictureOutcome outcome = outcomeOf(row.file.kind, row.hostility);
    if (shownIsHostile) {
        expectPicture(afterShow, outcome, builtIn, goodPayTable2_, folder_.path(row.file.name));
        EXPECT_TRUE(samePicture(afterPlay, goodPayTable_)) << "the good PAY.bmp was not loaded";
    } else {
        EXPECT_TRUE(samePicture(afterShow, goodPayTable2_)) << "the good PAY2.bmp was not shown";
        expectPicture(afterPlay, outcome, goodPayTable2_, goodPayTable_, folder_.path(row.file.name));
    }
    expectHighScoreStored(game);
}

INSTANTIATE_TEST_SUITE_P(, HostilePayTable, ::testing::ValuesIn(casesOf(FileKind::PayTablePicture)), caseName);

// The row that sounds each cue: no win for the snap, else a run of 2 to 5 of face 0.
std::string rowSounding(std::string_view cue)
{
    if (cue == "Ahh.wav") return "0 0 2 5 2";
    if (cue == "3KINDS.wav") return kLowThreeRow;
    if (cue == "4KINDS.wav") return "0 0 0 0 2";
    if (cue == "5KINDS.wav") return kLowFiveRow;
    return kLosingRow;
}

// Hostile forms that leave part of a wave file that can still be decoded: the game plays
// what is there. Every other hostile cue file plays the cue's built-in copy.
bool playsWhatIsThere(Hostility hostility)
{
    return hostility == Hostility::Truncated || hostility == Hostility::HeaderClaimsMore;
}

std::chrono::microseconds lengthOf(const std::vector<std::int16_t>& sound)
{
    return kOutputFormat.durationOf(sound.size());
}

// The built-in copy is what a cue file that is not there gives.
std::vector<std::int16_t> builtInSound(std::string_view cue)
{
    return loadCueSound((fs::path("/nonexistent-folder") / cue).string());
}

class HostileCue : public HostileFile {};

TEST_P(HostileCue, PlayLastsAsLongAsTheCuesItCouldRead)
{
    const HostileCase& row = GetParam();
    const std::string cue(row.file.name);
    const std::vector<std::int16_t> sound = loadCueSound(cue);
    if (playsWhatIsThere(row.hostility)) {
        EXPECT_FALSE(sound.empty());
        EXPECT_LE(lengthOf(sound), std::chrono::milliseconds(kFastCueMilliseconds)) << "more is played than is there";
    } else if (row.hostility != Hostility::ChangesDuringPlay) {
        EXPECT_EQ(sound, builtInSound(cue)) << "the built-in copy was not taken";
    }
    GameSession game = gameDrawing(rowSounding(cue));

    const std::chrono::milliseconds played = playOnce(game);

    // Cues hand over without a gap, so a play may end while up to two output periods of its
    // last cue still sound; beyond that allow a tenth for the drivers' pacing.
    const auto snap = lengthOf(cue == "snap.wav" ? sound : loadCueSound("snap.wav"));
    const auto win = cue == "snap.wav" ? 0us : lengthOf(sound);
    const auto stillSounding = 2 * kOutputFormat.durationOf(kOutputFormat.periodSamples());
    if (row.hostility != Hostility::ChangesDuringPlay) {
        EXPECT_GE(played + stillSounding, (30 * snap + win) * 9 / 10) << "the play ran faster than its cues";
    }
    EXPECT_LT(played, kGenerousPlay);
    EXPECT_EQ(game.state().credits > 990, cue != "snap.wav") << "the win was not paid";
    expectHighScoreStored(game);
}

INSTANTIATE_TEST_SUITE_P(, HostileCue, ::testing::ValuesIn(casesOf(FileKind::Cue)), caseName);

// What the load step reads from each hostile "Print.txt"; the good one holds 500.
std::optional<int> highScoreReadFrom(Hostility hostility)
{
    switch (hostility) {
    case Hostility::Truncated: return 50;            // " 50" of " 500 \r\n"
    case Hostility::SparseTwoGigabytes: return 500;  // the number ends before the hole
    case Hostility::SymlinkToPlayersText: return 42;
    case Hostility::SymlinkToOwnFile:
    case Hostility::SymlinkToOthersFile:
        return 500;  // read through the link; the other user's never written
    // Read or refused as the kernel's own rule for links in shared folders is set.
    case Hostility::OthersSymlinkInStickyFolder:
    case Hostility::ChangesDuringPlay: return std::nullopt;
    default: return 0;
    }
}

// Whether a store writes the kept file: a file of the game's, empty or missing, in its place or
// behind the player's own link. A file in the way of the high score is replaced whole; meters
// and settings the game did not write may be the player's. A file the player may neither read
// nor write (it may hold more), a link to anything else, a pipe, a socket, a folder or a device
// is left as it was, and what was to be stored kept in memory.
bool writtenByStore(FileKind kind, Hostility hostility)
{
    switch (hostility) {
    case Hostility::Missing:
    case Hostility::ZeroBytes:
    case Hostility::SymlinkToOwnFile: return true;
    case Hostility::Truncated: return kind != FileKind::Meters;  // "[sound]\n" is still a settings file
    case Hostility::RandomBytes:
    case Hostility::OtherFormat:
    case Hostility::SparseTwoGigabytes:
    case Hostility::ChangesDuringPlay: return kind == FileKind::HighScore;
    default: return false;
    }
}

// What a path names and, through a link, what it leads to: kind, identity and change time.
struct EntryState {
    std::optional<struct stat> entry;
    std::optional<struct stat> target;
    std::string linkText;
};

EntryState stateOf(const fs::path& path)
{
    EntryState state;
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) {
        state.entry = status;
    }
    if (stat(path.c_str(), &status) == 0) {
        state.target = status;
    }
    std::error_code noLink;
    state.linkText = fs::read_symlink(path, noLink).string();
    return state;
}

void expectUnchanged(const std::optional<struct stat>& before, const std::optional<struct stat>& after,
                     const char* what)
{
    ASSERT_EQ(before.has_value(), after.has_value()) << what;
    if (before) {
        EXPECT_EQ(before->st_mode, after->st_mode) << what;
        EXPECT_EQ(before->st_ino, after->st_ino) << what;
        EXPECT_EQ(before->st_size, after->st_size) << what;
        if (S_ISREG(before->st_mode)) {  // a pipe's writer changes its times
            EXPECT_EQ(before->st_mtim.tv_sec, after->st_mtim.tv_sec) << what;
            EXPECT_EQ(before->st_mtim.tv_nsec, after->st_mtim.tv_nsec) << what;
        }
    }
}

// The bytes a store left in a kept file the row lets the game write, reached through the same
// link, if any, as before; else nothing, and what stands in the file's place exactly as it was.
std::optional<QByteArray> storedBytes(const HostileCase& row, const fs::path& path, const EntryState& before)
{
    const EntryState after = stateOf(path);
    if (writtenByStore(row.file.kind, row.hostility)) {
        EXPECT_EQ(after.linkText, before.linkText) << "a link stays the link it was";
        return readFile(path);
    }
    expectUnchanged(before.entry, after.entry, "the entry in the file's place");
    expectUnchanged(before.target, after.target, "what the link leads to");
    EXPECT_EQ(before.linkText, after.linkText);
    return std::nullopt;
}

class HostileHighScore : public HostileFile {};

TEST_P(HostileHighScore, LoadReadsANumberAndTheSettlementStoresAWholeLine)
{
    const HostileCase& row = GetParam();
    std::optional<FileRewriter> rewriter;
    if (row.hostility == Hostility::ChangesDuringPlay) {
        rewriter.emplace(folder_.path(row.file.name), folder_.goodBytes(row.file.name));
    }
    const EntryState before = stateOf(folder_.path(row.file.name));
    GameSession game = gameDrawing(kLosingRow);
    rewriter.reset();
    if (const auto expected = highScoreReadFrom(row.hostility)) {
        EXPECT_EQ(game.state().highScore, *expected);
    }

    game.deposit("Check10");
    EXPECT_LT(game.play(), kGenerousPlay);

    EXPECT_EQ(game.state().highScore, 990);
    EXPECT_EQ(game.counterText("Label4"), "HISCORE: 990");
    if (const auto stored = storedBytes(row, folder_.path(row.file.name), before)) {
        EXPECT_EQ(*stored, " 990 \r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(, HostileHighScore, ::testing::ValuesIn(casesOf(FileKind::HighScore)), caseName);

// The meters line of this run after one losing play with $10 in; the run's id is new every run.
constexpr std::string_view kThisRunsLine = "run [0-9a-f]{16} put-in=1000 plays=1 played=10 won=0 biggest=0\n";
// What the game writes first into a file that holds no meters yet: no run ended, the first today.
constexpr std::string_view kNoRunEndedYet = "vexhollow-meters 1\n"
                                            "first-run [0-9]{4}-[0-9]{2}-[0-9]{2}\n"
                                            "ended runs=0 put-in=0 plays=0 played=0 won=0 biggest=0\n";

class HostileMeters : public HostileFile {};

TEST_P(HostileMeters, PlaySettlesAndTheRunsMetersGoOnlyIntoAFileOfTheGames)
{
    const HostileCase& row = GetParam();
    const fs::path path = folder_.path(row.file.name);
    const EntryState before = stateOf(path);
    GameSession game = gameDrawing(kLosingRow);

    EXPECT_LT(playOnce(game), kGenerousPlay);

    expectHighScoreStored(game);
    if (const auto stored = storedBytes(row, path, before)) {
        // The good file's lines are the runs that ended before; none of their characters is
        // special in a regular expression.
        const std::string kept = row.hostility == Hostility::SymlinkToOwnFile
                                     ? folder_.goodBytes(row.file.name).toStdString()
                                     : std::string(kNoRunEndedYet);
        EXPECT_TRUE(std::regex_match(stored->toStdString(), std::regex(kept + std::string(kThisRunsLine))))
            << stored->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, HostileMeters, ::testing::ValuesIn(casesOf(FileKind::Meters)), caseName);

class HostileSettings : public HostileFile {};

// The sound off before the play: a settings file of the game's holds it, anything else is left,
// and either way the choice holds for the run.
TEST_P(HostileSettings, GameStartsAtOnceAndTheSoundSwitchedOffStaysOffForTheRun)
{
    const HostileCase& row = GetParam();
    const fs::path path = folder_.path(row.file.name);
    const EntryState before = stateOf(path);
    const auto start = std::chrono::steady_clock::now();
    GameSession game = gameDrawing(kLosingRow);
    EXPECT_TRUE(game.sound().isOn()) << "the good setting and every one that cannot be read say on";
    game.sound().setOn(false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kGenerousPlay) << "the start or the switch was held";

    EXPECT_LT(playOnce(game), kGenerousPlay);

    EXPECT_FALSE(game.sound().isOn());
    expectHighScoreStored(game);
    if (const auto stored = storedBytes(row, path, before)) {
        EXPECT_EQ(*stored, "[sound]\non=false\n");
    }
}

INSTANTIATE_TEST_SUITE_P(, HostileSettings, ::testing::ValuesIn(casesOf(FileKind::Settings)), caseName);

}  // namespace
}  // namespace vex::reliability
