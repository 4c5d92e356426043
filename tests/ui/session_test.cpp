// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "file_open_recorder.h"
#include "rules/faces.h"
#include "window_fixture.h"

namespace {

using vex::kFaceCount;
using vex::kReelCount;
using vex::reelSlotName;

// Thirty snaps are five reels of six frames. The tests index the frames they collect by snap
// number, so this value has to stay equal to kReelCount times kFramesPerReel.
constexpr int kSnapsPerPlay = 30;
constexpr int kFramesPerReel = 6;

// These are object names that the tests hand to find() and deposit(). The two checks in
// SessionTest run over this list, so a box left out of it would go unnoticed by them.
const char* const kMoneyBoxes[] = {"Check1", "Check2", "Check5", "Check10", "Check20", "Check50", "Check100"};

// By slot, 1..6: slot k of a reel holds face k, slot 6 face 0.
constexpr int kFaceInSlot[] = {1, 2, 3, 4, 5, 0};
// The slot must be 1 to 6, because it is turned into an array index without a check: slot 6 reads
// index 5 and gives face 0, while slot 0 would read in front of the array.
int faceInSlot(int slot) { return kFaceInSlot[slot - 1]; }

// The files a reel's six frames read, slot 1 to slot 6.
const QStringList kSixFrames{"face1.jpg", "face2.jpg", "face3.jpg", "face4.jpg", "face5.jpg", "face6.jpg"};

// The tests open the window, optionally with one string of drawn faces for each play, put money in
// and press. A handler set as cues.duringCue runs inside pressToPlay(), so it has to be set before
// the press, and it sees the window in the middle of a play.
class SessionTest : public WindowFixture {
protected:
    // This is not the exact opposite of moneyButtonsHidden(): one box still showing is enough
    // here, while the other needs all seven gone. With some hidden and some not, this one is true
    // and the other false.
    bool moneyButtonsShown() const
    {
        return std::ranges::any_of(kMoneyBoxes, [this](const char* box) { return !find(box)->isHidden(); });
    }
    // isHidden() asks whether the box itself was hidden. A box in a window that is merely not
    // visible does not count, so closing the window cannot make this true by itself.
    bool moneyButtonsHidden() const
    {
        return std::ranges::all_of(kMoneyBoxes, [this](const char* box) { return find(box)->isHidden(); });
    }
    // Counts the snap cue by name, which leaves the winning cue out. Inside duringCue the cue
    // being played is already counted, so the first call sees 1 and reel 2 starts at 7.
    int snaps() const { return cues.count("snap.wav"); }
    // The reel whose frames are running: the first that has had fewer than six snaps.
    int reelOfSnap(int snap) const { return (snap - 1) / kFramesPerReel + 1; }
};

// One step of a running session. creditsAfter is the total so far and not the amount added, so the
// rows depend on their order, and a row put in the middle changes the totals of those after it.
struct Deposit {
    const char* box;
    bool checkedAfter;
    const char* creditsAfter;
};

// Each box twice over: every click adds its amount, whether it checks the box or clears it.
const Deposit kDeposits[] = {
    {"Check1", true, "CREDITS: 100"},     {"Check2", true, "CREDITS: 300"},      {"Check5", true, "CREDITS: 800"},
    {"Check10", true, "CREDITS: 1800"},   {"Check20", true, "CREDITS: 3800"},    {"Check50", true, "CREDITS: 8800"},
    {"Check100", true, "CREDITS: 18800"}, {"Check1", false, "CREDITS: 18900"},   {"Check2", false, "CREDITS: 19100"},
    {"Check5", false, "CREDITS: 19600"},  {"Check10", false, "CREDITS: 20600"},  {"Check20", false, "CREDITS: 22600"},
    {"Check50", false, "CREDITS: 27600"}, {"Check100", false, "CREDITS: 37600"},
};

TEST_F(SessionTest, EachDepositTogglesItsBoxAndAddsItsAmount)
{
    openWindow();
    // One window goes through all the steps. The eighth step clicks Check1 a second time: the box
    // is cleared, yet the total rises from 18800 to 18900.
    for (const Deposit& step : kDeposits) {
        SCOPED_TRACE(step.creditsAfter);
        deposit(step.box);
        EXPECT_EQ(find<QCheckBox>(step.box)->isChecked(), step.checkedAfter);
        EXPECT_EQ(text("Label1"), step.creditsAfter);
    }
    EXPECT_TRUE(game->machine.state().moneyIn);
    // Deposits are silent; a cue heard here would also upset the tests that count snaps from the
    // first play on.
    EXPECT_TRUE(cues.played.empty());
}

TEST_F(SessionTest, FirstPressClosesDepositsChargesAndPlays)
{
    openWindow();
    EXPECT_EQ(text("Label1"), "CREDITS: 0");
    EXPECT_EQ(text("Label3"), "");
    EXPECT_EQ(text("Label4"), "HISCORE: 0");
    deposit("Check1");
    int probes = 0;
    // The handler looks at the window while the reels run. It shows that the boxes are gone and
    // the 10 credits are taken (100 - 10 = 90) before the first snap, and that no win is shown
    // until the reels are done.
    cues.duringCue = [&](const std::string&) {
        ++probes;
        EXPECT_TRUE(moneyButtonsHidden());
        EXPECT_FALSE(find("Frame2")->isHidden());
        EXPECT_EQ(text("Label2"), "10 CENTS TO PLAY !");
        EXPECT_EQ(text("Label1"), "CREDITS: 90");
        EXPECT_EQ(text("Label3"), "");
    };
    pressToPlay();
    // Without this count the checks in the handler would pass unnoticed if no cue ever ran.
    EXPECT_EQ(probes, kSnapsPerPlay);
    EXPECT_EQ(text("Label1"), "CREDITS: 90");
    EXPECT_EQ(text("Label3"), "        WIN: 0");
    // The high score follows the credits left after the play, so it is 90 although 100 were put
    // in.
    EXPECT_EQ(text("Label4"), "HISCORE: 90");
    EXPECT_TRUE(moneyButtonsHidden());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SessionTest, PressBeforeAnyDepositStallsTheMachine)
{
    openWindow();
    // Taken before the first press, so that the exact comparison in the loop shows that no face
    // file was loaded into the slot.
    const QColor builtInFace1 = pictureColour("girl1");
    // The second round shows that the first press leaves the machine in the same state, with the
    // boxes still hidden and no play started.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // The pay table is opened in each round so that the press has something to hide. The size
        // checked further down shows that the press also loads the other picture.
        find<QAction>("MnuPaytable")->trigger();
        pressToPlay();
        EXPECT_TRUE(moneyButtonsHidden());
        EXPECT_FALSE(find("Frame2")->isHidden());
        EXPECT_EQ(text("Label1"), "CREDITS: 0");
        EXPECT_TRUE(find("Paytable")->isHidden());
        EXPECT_EQ(find("Paytable")->size(), kPayHiddenSize);
        EXPECT_TRUE(cues.played.empty());
        EXPECT_EQ(shownSlot(1), 1);
        EXPECT_EQ(pictureColour("girl1"), builtInFace1);
    }
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SessionTest, ReelsStepThroughSixFacesThenShowTheDrawnOneReelAfterReel)
{
    // The string gives the drawn faces, the array below the slots that show them. They differ only
    // for face 0, which sits in slot 6: faces 3 0 5 2 4 end in slots 3 6 5 2 4.
    openWindow({"3 0 5 2 4"});
    constexpr std::array<int, kReelCount> kFinalSlot{3, 6, 5, 2, 4};
    deposit("Check1");
    std::vector<std::array<int, kReelCount>> frames;
    cues.duringCue = [&](const std::string&) {
        std::array<int, kReelCount> shown{};
        for (int reel = 1; reel <= kReelCount; ++reel) {
            shown[static_cast<std::size_t>(reel - 1)] = shownSlot(reel);
        }
        // The frame is stored first, so that the size of the list is the number of the current
        // snap, counted from 1 as reelOfSnap() expects.
        frames.push_back(shown);
        const int reel = reelOfSnap(static_cast<int>(frames.size()));
        const int slot = shown[static_cast<std::size_t>(reel - 1)];
        // Shown from its file, not the built-in picture.
        EXPECT_TRUE(sameColour(pictureColour(reelSlotName(reel, slot)), faceFileColour(faceInSlot(slot))))
            << "reel " << reel << " slot " << slot;
    };
    pressToPlay();
    // This has to stop the test on failure, because the loops below index the list up to snap 30.
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kSnapsPerPlay));
    for (int snap = 1; snap <= kSnapsPerPlay; ++snap) {
        SCOPED_TRACE("snap " + std::to_string(snap));
        const int animated = reelOfSnap(snap);
        for (int reel = 1; reel <= kReelCount; ++reel) {
            const int shown = frames[static_cast<std::size_t>(snap - 1)][static_cast<std::size_t>(reel - 1)];
            if (reel < animated) {
                EXPECT_EQ(shown, kFinalSlot[static_cast<std::size_t>(reel - 1)]);
            } else if (reel == animated) {
                // At snap 8, reel 2 is running and shows slot (8 - 1) % 6 + 1 = 2. Reel 1 already
                // stands on its final slot, and reels 3 to 5 still wait on slot 1.
                EXPECT_EQ(shown, (snap - 1) % kFramesPerReel + 1);
            } else {
                EXPECT_EQ(shown, 1);
            }
        }
    }
    for (int reel = 1; reel <= kReelCount; ++reel) {
        EXPECT_EQ(shownSlot(reel), kFinalSlot[static_cast<std::size_t>(reel - 1)]);
    }
    EXPECT_EQ(cues.played.size(), static_cast<std::size_t>(kSnapsPerPlay));
}

TEST_F(SessionTest, PlayReadsPayTwiceThenEachReelsSixFramesAndItsFace)
{
    openWindow({"3 0 5 2 4"});
    deposit("Check1");
    // Recording starts after the window is open and the money is in, so files read for those steps
    // stay out of the list.
    vex::test::FileOpenRecorder opened(folder.path("."));
    pressToPlay();
    QStringList expected{"PAY.bmp", "PAY.bmp"};
    // File names count by slot and not by face, so drawn face 0 is read from face6.jpg. The other
    // four names carry the number of the face itself.
    for (const char* drawnFace : {"face3.jpg", "face6.jpg", "face5.jpg", "face2.jpg", "face4.jpg"}) {
        expected << kSixFrames << drawnFace;
    }
    // Files that are not pictures are dropped, as their number and place are not the matter here.
    // The order of the rest is kept and compared.
    const QStringList pictures = opened.take().filter(QRegularExpression("\\.(jpg|bmp)$"));
    EXPECT_EQ(pictures, expected);
    // Two reads of PAY.bmp, then five reels with six frames and one final face each: 5 * (6 + 1) =
    // 35.
    EXPECT_EQ(pictures.size(), 2 + 35);
}

TEST_F(SessionTest, EveryFrameAndFinalDisplayReadsItsFileAgain)
{
    openWindow({"0 2 0 2 0"});
    deposit("Check1");
    const QColor repainted{250, 250, 250};
    cues.duringCue = [&](const std::string&) {
        if (snaps() == 1) {
            // Reel 2 shows face 1 only at snap 7; reel 1 ends on face 0, its last frame's face.
            folder.writePicture("face1.jpg", repainted);
        }
        // Reel 1's sixth frame has loaded this file by snap 6. The final display of face 0 follows
        // before snap 7, so the new colour can reach slot 6 only through a second read.
        if (snaps() == 6) {
            folder.writePicture("face6.jpg", repainted);
        }
        // By snap 7 both repaints must have arrived: girl21 is the first slot of reel 2, girl6 the
        // last slot of reel 1.
        if (snaps() == 7) {
            EXPECT_TRUE(sameColour(pictureColour("girl21"), repainted));
            EXPECT_TRUE(sameColour(pictureColour("girl6"), repainted)) << "the final display loads again";
        }
    };
    pressToPlay();
    EXPECT_EQ(snaps(), kSnapsPerPlay);
}

TEST_F(SessionTest, EachFrameAndFinalFaceIsPaintedBeforeTheNextCue)
{
    openWindow();
    deposit("Check1");
    std::map<QString, int> paints;
    std::vector<std::unique_ptr<EventProbe>> probes;
    for (int reel = 1; reel <= kReelCount; ++reel) {
        for (int slot = 1; slot <= kFaceCount; ++slot) {
            QWidget* widget = find(reelSlotName(reel, slot));
            // Each of the 30 slots gets a probe that counts its paints under the widget's object
            // name. The list owns the probes and keeps them alive through the play.
            probes.push_back(std::make_unique<EventProbe>(*widget, QEvent::Paint,
                                                          [&paints, widget] { ++paints[widget->objectName()]; }));
        }
    }
    // Looks up the slot the reel shows at this moment. A slot with no paint since the last clear
    // is added to the map with 0, so the answer is simply false.
    const auto paintedSinceLastCue = [&](int reel) {
        return paints[vex::toQString(reelSlotName(reel, shownSlot(reel)))] > 0;
    };
    cues.duringCue = [&](const std::string&) {
        // The probe runs before the cue serves any event: only a synchronous paint counts.
        const int reel = reelOfSnap(snaps());
        EXPECT_TRUE(paintedSinceLastCue(reel)) << "frame of reel " << reel << " at snap " << snaps();
        // True at snaps 7, 13, 19 and 25, the first snap of reels 2 to 5, when the reel before has
        // just settled. No snap follows the last reel's final face, so that one is not covered
        // here.
        if (reel > 1 && snaps() % kFramesPerReel == 1) {
            EXPECT_TRUE(paintedSinceLastCue(reel - 1)) << "final face of reel " << reel - 1;
        }
        // Cleared at each cue, so that a paint from an earlier frame cannot stand in for a missing
        // one.
        paints.clear();
    };
    pressToPlay();
    EXPECT_EQ(snaps(), kSnapsPerPlay);
}

TEST_F(SessionTest, EachFrameAndFinalFaceIsPaintedOnlyOnce)
{
    openWindow();
    deposit("Check1");
    int paints = 0;
    std::vector<std::unique_ptr<EventProbe>> probes;
    for (int reel = 1; reel <= kReelCount; ++reel) {
        for (int slot = 1; slot <= kFaceCount; ++slot) {
            probes.push_back(
                std::make_unique<EventProbe>(*find(reelSlotName(reel, slot)), QEvent::Paint, [&paints] { ++paints; }));
        }
    }
    // Painted at once, a slot just shown is not painted again while the next cue serves the window.
    pressToPlay();
    // Five reels with six frames and one final face make 5 * 7 = 35 paints. More would mean a
    // repaint of a slot, fewer a face changed without being painted.
    EXPECT_EQ(paints, 35);
}

TEST_F(SessionTest, WinningPlaySoundsOneCueAfterItsThirtySnapsAndPays)
{
    openWindow({"2 2 0 2 0"});
    deposit("Check1");
    pressToPlay();
    // The list holds 30 snaps and one more cue, and the size is checked first because back() needs
    // a list that is not empty.
    ASSERT_EQ(cues.played.size(), static_cast<std::size_t>(kSnapsPerPlay + 1));
    EXPECT_EQ(snaps(), kSnapsPerPlay);
    EXPECT_EQ(cues.played.back(), "Ahh.wav");
    // The pair of face 2 pays 10, which makes up for the price: 100 - 10 + 10 = 100.
    EXPECT_EQ(text("Label1"), "CREDITS: 100");
    EXPECT_EQ(text("Label3"), "        WIN: 10");
}

TEST_F(SessionTest, PlayThatLeavesNothingEndsTheProgram)
{
    openWindow();
    deposit("Check1");
    // Nine losing plays at 10 credits bring 100 down to 10, just the price of one more. The window
    // has to stay open after each of them.
    for (int play = 1; play < 10; ++play) {
        pressToPlay();
        ASSERT_TRUE(window->isVisible()) << "play " << play;
    }
    EXPECT_EQ(text("Label1"), "CREDITS: 10");
    // Set only for the tenth play: the label keeps the old 10 while the reels run and reads 0 once
    // the play is over.
    cues.duringCue = [&](const std::string&) { EXPECT_EQ(text("Label1"), "CREDITS: 10"); };
    pressToPlay();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(text("Label1"), "CREDITS: 0");
    // Ten full plays give 300 snaps, so the last play runs all its frames before the window
    // closes.
    EXPECT_EQ(snaps(), 10 * kSnapsPerPlay);
}

TEST_F(SessionTest, ExitEndsTheProgram)
{
    openWindow();
    find<QAction>("MnuEnd")->trigger();
    EXPECT_FALSE(window->isVisible());
}

// SetUp() opens the window without given draws, so tests built on this class start with deposit()
// or showPayTable() and do not open it themselves.
class PayTableTest : public SessionTest {
protected:
    void SetUp() override { openWindow(); }
    QWidget* payTable() const { return find("Paytable"); }
    void showPayTable() const { find<QAction>("MnuPaytable")->trigger(); }
};

TEST_F(PayTableTest, MenuShowsPay2AtItsOwnSizeOverTheBanner)
{
    showPayTable();
    EXPECT_FALSE(payTable()->isHidden());
    EXPECT_EQ(payTable()->geometry(), QRect(QPoint(296, 8), kPayShownSize));
    EXPECT_TRUE(sameColour(pictureColour("Paytable"), kPayShownColour));
}

TEST_F(PayTableTest, SecondChoiceReadsPay2Again)
{
    showPayTable();
    const QColor changed{10, 220, 10};
    // The new picture differs in colour and in size, so a copy kept from the first choice would
    // fail both checks below.
    folder.writePicture("PAY2.bmp", changed, {350, 150});
    showPayTable();
    EXPECT_FALSE(payTable()->isHidden());
    EXPECT_EQ(payTable()->size(), QSize(350, 150));
    EXPECT_TRUE(sameColour(pictureColour("Paytable"), changed));
}

TEST_F(PayTableTest, ClickOnItHidesItAndLoadsPay)
{
    showPayTable();
    QTest::mouseClick(payTable(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(payTable()->isHidden());
    // The widget is hidden by now, but its size and picture can still be read, and they show that
    // PAY.bmp was loaded.
    EXPECT_EQ(payTable()->size(), kPayHiddenSize);
    EXPECT_TRUE(sameColour(pictureColour("Paytable"), kPayHiddenColour));
}

TEST_F(PayTableTest, ClicksElsewhereLeaveItShown)
{
    showPayTable();
    // The table stays open for the whole loop, which tries the window itself, a reel slot, a frame
    // and a label.
    for (const char* name : {"vexhollow", "girl1", "Frame1", "Label1"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(find(name), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(payTable()->isHidden());
    }
}

TEST_F(PayTableTest, PressHidesItFirstAndEveryPlayReadsPayTwice)
{
    deposit("Check1");
    showPayTable();
    bool buttonsShownWhenHidden = false;
    // Runs at the moment the table is hidden. If the boxes are still there, the table went first;
    // if the probe never ran, the flag stays false and the test fails.
    EventProbe hiding(*payTable(), QEvent::Hide, [&] { buttonsShownWhenHidden = moneyButtonsShown(); });
    // Between the press's read and the spin's read, PAY.bmp changes size.
    QSize sizeAfterFirstRead;
    // Check1 is hidden between the two reads, which makes it the place to change the file. The
    // size noted here comes from the first read, and 210 by 110 at the end can come only from the
    // second.
    EventProbe between(*find("Check1"), QEvent::Hide, [&] {
        sizeAfterFirstRead = payTable()->size();
        folder.writePicture("PAY.bmp", kPayHiddenColour, {210, 110});
    });
    bool hiddenDuringSpin = true;
    cues.duringCue = [&](const std::string&) { hiddenDuringSpin = hiddenDuringSpin && payTable()->isHidden(); };
    pressToPlay();
    EXPECT_TRUE(buttonsShownWhenHidden);
    EXPECT_EQ(sizeAfterFirstRead, kPayHiddenSize);
    EXPECT_EQ(payTable()->size(), QSize(210, 110));
    EXPECT_TRUE(hiddenDuringSpin);
}

// Both ways of failing are tried in turn, a missing file on showing and a damaged one on hiding.
// Each time the table is shown or hidden as usual, and its picture and size stay as they were.
TEST_F(PayTableTest, UnreadablePicturesKeepWhatItHolds)
{
    folder.remove("PAY2.bmp");
    showPayTable();
    EXPECT_FALSE(payTable()->isHidden()) << "a failed show still shows";
    EXPECT_EQ(payTable()->size(), QSize(439, 231)) << "with the built-in picture";
    folder.writeBytes("PAY.bmp", "damaged");
    QTest::mouseClick(payTable(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(payTable()->isHidden());
    EXPECT_EQ(payTable()->size(), QSize(439, 231));
}

struct DamagedFace {
    const char* name;
    QByteArray bytes;  // empty: the file is removed
};

// GoogleTest calls this to print a parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const DamagedFace& c, std::ostream* os) { *os << c.name; }

// The window fixture is already a test class, so the parameter comes in through WithParamInterface
// and not through TestWithParam, which would add a second test base.
class DamagedFaceTest : public SessionTest, public ::testing::WithParamInterface<DamagedFace> {};

TEST_P(DamagedFaceTest, PlayGoesOnInFullAndTheSlotKeepsItsPicture)
{
    openWindow({"3 3 0 2 0"});
    const QImage builtIn(":/builtin/face3.jpg");
    const QColor builtInFace3 = builtIn.pixelColor(builtIn.width() / 2, builtIn.height() / 2);
    // The file is damaged after the window has opened and before the first play, so slot 3 still
    // holds the built-in picture when its load fails.
    if (GetParam().bytes.isEmpty()) {
        folder.remove("face3.jpg");
    } else {
        folder.writeBytes("face3.jpg", GetParam().bytes);
    }
    deposit("Check1");
    pressToPlay();
    EXPECT_EQ(snaps(), kSnapsPerPlay);
    EXPECT_EQ(shownSlot(1), 3);
    // Compared exactly and without tolerance: the slot must hold the same picture as before. The
    // next check shows that the neighbouring slot still loads its own file.
    EXPECT_EQ(pictureColour("girl3"), builtInFace3);
    EXPECT_TRUE(sameColour(pictureColour("girl4"), faceFileColour(4)));
    // Reels 1 and 2 both stop on face 3 although its file is unusable. This pair pays nothing,
    // unlike the pair of face 2 in the winning test.
    EXPECT_EQ(text("Label3"), "        WIN: 0");
}

INSTANTIATE_TEST_SUITE_P(Faces, DamagedFaceTest,
                         ::testing::Values(DamagedFace{"Missing", {}}, DamagedFace{"NotAPicture", "not a picture"},
                                           DamagedFace{"Truncated",
                                                       pictureBytes(Qt::red, {125, 125}, "JPEG").left(300)}),
                         [](const ::testing::TestParamInfo<DamagedFace>& row) { return row.param.name; });

TEST_F(SessionTest, FaceFileDamagedDuringAPlayLeavesEverySlotWithWhatItHolds)
{
    openWindow({"3 3 0 2 0"});
    const QImage builtInFace3(":/builtin/face3.jpg");
    deposit("Check1");
    cues.duringCue = [&](const std::string&) {
        // At snap 3, reel 1 holds the good picture from its third frame. Its final display then
        // fails to load and must leave that picture alone, while reel 2 first tries the file at
        // snap 9 and keeps the built-in one.
        if (snaps() == 3) {
            // Reel 1 has just loaded face 3 from its file; reel 2 has not loaded it yet.
            folder.writeBytes("face3.jpg", pictureBytes(Qt::red, {125, 125}, "JPEG").left(300));
        }
    };
    pressToPlay();
    EXPECT_EQ(snaps(), kSnapsPerPlay);
    EXPECT_EQ(shownSlot(1), 3);
    EXPECT_EQ(shownSlot(2), 3);
    EXPECT_TRUE(sameColour(pictureColour("girl3"), faceFileColour(3))) << "the picture its frame loaded";
    EXPECT_TRUE(sameColour(pictureColour("girl23"), builtInFace3.pixelColor(62, 62)))
        << "not the picture another slot loaded";
}

}  // namespace
