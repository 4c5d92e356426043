// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "window_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

#include "rules/faces.h"
#include "ui/recalled_play_delegate.h"
#include "ui/serve_window_during_cue.h"

// Recording comes first, the probe next and serving the window last, so input the probe queues is
// already waiting when the window is served.
void FakeCuePlayer::play(vex::Cue cue)
{
    // Stored before the probe runs, so count() called inside duringCue includes the current cue: a
    // probe testing for a count of 3 acts during the third one.
    played.emplace_back(vex::cueFile(cue));
    if (duringCue) {
        duringCue(played.back());
    }
    vex::serveWindowDuringCue();
}

int FakeCuePlayer::count(std::string_view cueFile) const
{
    return static_cast<int>(std::ranges::count(played, cueFile));
}

void queueClick(QWidget& target)
{
    // The window must have been shown already, since windowHandle() is null until the native
    // window exists.
    QWindow* window = target.window()->windowHandle();
    const QPointF local = target.mapTo(target.window(), target.rect().center());
    const QPointF global = target.mapToGlobal(target.rect().center());
    using Queue = QWindowSystemInterface;
    // Asynchronous delivery only queues the event, so nothing reacts until events are processed.
    // The first button argument is the state after the event: left held on the press, none on the
    // release.
    Queue::handleMouseEvent<Queue::AsynchronousDelivery>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                         QEvent::MouseButtonPress);
    Queue::handleMouseEvent<Queue::AsynchronousDelivery>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                         QEvent::MouseButtonRelease);
}

void queueKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Of the keys sent here, only Space carries text; the rest arrive with an empty string.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    using Queue = QWindowSystemInterface;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        Queue::handleKeyEvent<Queue::AsynchronousDelivery>(window.windowHandle(), type, key, modifiers, text);
    }
}

void WindowFixture::openWindow(const std::vector<std::string>& rows)
{
    // Built before the game, which is handed a reference to it.
    random = std::make_unique<vex::test::ReplayedRows>(rows);
    game = std::make_unique<vex::Game>(cues, clock, *random, sound, folder.path(vex::kMetersFileName));
    window = &game->window;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

void WindowFixture::click(std::string_view name) const { QTest::mouseClick(find(name), Qt::LeftButton); }

QString WindowFixture::text(std::string_view name) const { return find<QLabel>(name)->text(); }

std::vector<std::string> playNumbers(const QListWidget& list)
{
    std::vector<std::string> numbers;
    for (int row = 0; row < list.count(); ++row) {
        numbers.push_back(list.item(row)->text().section(". ", 0, 0).toStdString());
    }
    return numbers;
}

int WindowFixture::shownSlot(int reel) const
{
    int shown = 0;
    for (int slot = 1; slot <= vex::kFaceCount; ++slot) {
        // isHidden() reads the slot's own state, so a slot inside a hidden parent still counts as
        // shown. With slots 2 and 5 shown, the loop keeps 2 and returns 0 on reaching 5.
        if (!find(vex::reelSlotName(reel, slot))->isHidden()) {
            if (shown != 0) {
                return 0;
            }
            shown = slot;
        }
    }
    return shown;
}

QColor WindowFixture::pictureColour(std::string_view name) const
{
    const QImage picture = find<QLabel>(name)->pixmap().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

QImage WindowFixture::reelFaceOnScreen(int reel) const
{
    // Needs exactly one shown slot, because the 0 that shownSlot() otherwise returns lies outside
    // its range, which starts at 1.
    auto* slot = find<QLabel>(vex::reelSlotName(reel, shownSlot(reel)));
    const int border = slot->frameWidth();
    return slot->grab(slot->rect().adjusted(border, border, -border, -border)).toImage();
}

vex::SessionView* WindowFixture::openSessionView() const
{
    // The key goes to the active window; the offscreen platform gives that back to the window
    // only when asked, once a view over it closed.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        return nullptr;
    }
    queueKey(*window, vex::kSessionViewKey);
    // The key is only queued until this runs, so looking for the view earlier would miss it.
    QApplication::processEvents();
    vex::SessionView* view = sessionView();
    // A view can exist while hidden, so finding it does not prove that the key opened it.
    return view != nullptr && view->isVisible() ? view : nullptr;
}

QImage WindowFixture::lastPlayFaceOnScreen(const vex::SessionView& view, int row, int reel) const
{
    auto* lastPlays = vex::control<QListWidget>(view, "lastPlays");
    const QRect rowRect = lastPlays->visualItemRect(lastPlays->item(row));
    const QRect face = vex::RecalledPlayDelegate::faceRect(rowRect, lastPlays->fontMetrics(), reel);
    // visualItemRect() gives viewport coordinates, so the grab is taken from the viewport and not
    // from the list, whose frame would shift it.
    return lastPlays->viewport()->grab(face).toImage();
}
