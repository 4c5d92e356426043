// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Makes the pictures of the game that the README shows, from the real window over the shipped
// pictures, each taken by the window's own grab:
//   start.png     the window as it opens
//   spin.png      the third reel spinning, after a deposit of $100
//   win.png       the window after that play, a four of a kind with the wild standing in
//   paytable.png  the pay table, chosen from the menu
//   menu.png      the menu open, with every command and its key
//   session.png   the meters of this run and of all runs, and the last plays, after twelve plays
//                 of a player who has played before, opened by R
// On a screen scaled by QT_SCALE_FACTOR above 1 each is named NAME@<factor>x.png (start@2x.png)
// and holds the screen's pixels, with the pictures drawn for it.
// Usage: ui_screenshots FOLDER   (GoogleTest's options may come first)
// Every picture is checked to show what its name says before it is written.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "file_bytes.h"
#include "qt_test_main.h"
#include "window_fixture.h"

namespace {

QString pictureFolder;

class Screenshots : public WindowFixture {
protected:
    // The game's own pictures in place of the fixture's plain colours; the sounds are not played.
    void SetUp() override
    {
        const QDir media(QStringLiteral(VEXHOLLOW_MEDIA_DIR));
        // Each picture and its copy at twice the size.
        const QFileInfoList pictures = media.entryInfoList({"face*.jpg", "PAY*.bmp"}, QDir::Files);
        ASSERT_EQ(pictures.size(), 16) << media.path().toStdString();
        for (const QFileInfo& picture : pictures) {
            folder.writeBytes(picture.fileName(), vex::test::readFile(picture.filePath().toStdString()));
        }
    }

    void save(const QString& name) const { save(name, *window); }
    void save(const QString& name, QWidget& shown) const { save(name, shown, shown.grab().toImage()); }
    void save(const QString& name, QWidget& shown, const QImage& shot) const
    {
        const qreal scale = shown.devicePixelRatio();
        ASSERT_EQ(shot.size(), (QSizeF(shown.size()) * scale).toSize()) << "the screen's own pixels";
        const QString file = scale == 1 ? name : QString("%1@%2x.png").arg(QFileInfo(name).baseName()).arg(scale);
        const QString path = QDir(pictureFolder).filePath(file);
        ASSERT_TRUE(shot.save(path)) << path.toStdString();
        EXPECT_EQ(QImage(path).convertToFormat(shot.format()), shot) << path.toStdString();
    }
};

TEST_F(Screenshots, Start)
{
    openWindow();
    ASSERT_EQ(text("Label1"), "CREDITS: 0");
    ASSERT_TRUE(find("Check100")->isVisible()) << "the money panel is open";
    save("start.png");
}

// Reels spin one after another, a snap for each of their six frames: the 14th cue is the snap of
// the third reel's second frame, which shows a face the reel does not stop on.
TEST_F(Screenshots, SpinAndWin)
{
    openWindow({"3 1 3 3 0"});
    deposit("Check100");
    cues.duringCue = [this](const std::string&) {
        if (cues.played.size() == 14) {
            ASSERT_EQ(shownSlot(1), 3);
            ASSERT_EQ(shownSlot(2), 1);
            ASSERT_EQ(shownSlot(3), 2);
            save("spin.png");
        }
    };
    pressToPlay();
    ASSERT_EQ(cues.played.size(), 31u) << "30 snaps and the win cue";
    ASSERT_EQ(text("Label3"), "        WIN: 500");
    save("win.png");
}

TEST_F(Screenshots, PayTable)
{
    openWindow();
    find<QAction>("MnuPaytable")->trigger();
    ASSERT_TRUE(find("Paytable")->isVisible());
    save("paytable.png");
}

// A popup is a window of its own, so the picture is the window's grab with the open menu's
// drawn where it stands.
TEST_F(Screenshots, Menu)
{
    openWindow();
    QMenuBar* bar = window->menuBar();
    auto* menu = find<QMenu>("MnuExit");
    bar->setActiveAction(menu->menuAction());
    ASSERT_TRUE(menu->isVisible());
    menu->setActiveAction(find<QAction>("MnuSession"));
    QImage shot = window->grab().toImage();
    {
        QPainter painter(&shot);
        painter.drawPixmap(window->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab());
    }
    save("menu.png", *window, shot);
    menu->close();
}

TEST_F(Screenshots, Session)
{
    // A player with six runs kept, since a fixed day so the picture stays the same.
    folder.writeBytes(vex::kMetersFileName,
                      "vexhollow-meters 1\n"
                      "first-run 2026-11-02\n"
                      "ended runs=6 put-in=20000 plays=1480 played=14800 won=8230 biggest=2500\n");
    // A run as most go: a pair and a three of a kind in six plays, twice.
    openWindow({"0 2 0 2 0", "2 2 0 5 3", "5 3 5 2 0", "4 0 3 2 5", "0 0 0 2 5", "3 2 4 5 0"});
    deposit("Check2");
    for (int play = 0; play < 12; ++play) {
        pressToPlay();
    }
    queueKey(*window, Qt::Key_R);
    QApplication::processEvents();
    auto* view = window->findChild<QWidget*>("sessionView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    save("session.png", *view);
}

// The offscreen platform's screen is 800 pixels square, where the session view would open
// narrower than on a player's desktop; these pictures are taken on a screen of 1280 x 1024.
void offscreenOnADesktopsScreen(const QTemporaryDir& folder)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && std::string_view(platform) != "offscreen") {
        return;
    }
    const QString config = QDir(folder.path()).filePath("screen.json");
    vex::test::writeFile(config, R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 1024,
                                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit().constData(), 1);
}

}  // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir screenFolder;
    offscreenOnADesktopsScreen(screenFolder);
    vex::test::defaultEnvironment("SDL_AUDIODRIVER", "dummy");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: %s FOLDER (made if missing)\n", argv[0]);
        return 2;
    }
    pictureFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    return RUN_ALL_TESTS();
}
