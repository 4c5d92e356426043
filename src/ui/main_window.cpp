// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <type_traits>

#include "accessible_text.h"
#include "face_pictures.h"
#include "image_control.h"
#include "qt_helpers.h"
#include "session_view.h"
#include "spoken_notice.h"

namespace vex {

namespace {

constexpr std::string_view kPayTableShownFile = "PAY2.bmp";
constexpr std::string_view kPayTableHiddenFile = "PAY.bmp";

// A play never returns to the event loop, so every change is painted at once. A show leaves
// a repaint of the whole control queued; painted here, the control does not need it, and
// served during the next cue it would paint the control and the window behind it again.
void paintNow(QWidget& widget)
{
    widget.repaint();
    QCoreApplication::removePostedEvents(&widget, QEvent::UpdateLater);
}

// A control already in the wanted state changes nothing on screen and is not painted again.
void showNow(QWidget& widget)
{
    if (!widget.isHidden()) {
        return;
    }
    widget.show();
    paintNow(widget);
}

void hideNow(QWidget& widget)
{
    if (widget.isHidden()) {
        return;
    }
    widget.hide();
    widget.parentWidget()->repaint(widget.geometry());
}

}  // namespace

MainWindow::MainWindow(SoundSwitch& sound) : sound_(sound)
{
    controls_ = buildLayout(*this);
    // On the window, not among the controls of the client area, and in a holder of its own:
    // every hide of a child invalidates its parent's layout, and the window's would be laid
    // out again at each notice.
    auto* noticeHolder = new QWidget(this);
    noticeHolder->setGeometry(0, 0, 0, 0);
    notice_ = new SpokenNotice(noticeHolder);
    controls_.switchSound->setChecked(sound_.isOn());
    connectEvents();
    controls_.firstInTabOrder->setFocus();
}

template <typename Sender, typename Signal>
void MainWindow::connectInput(Sender* sender, Signal signal, std::function<void()> handler)
{
    if constexpr (std::is_base_of_v<QWidget, Sender>) {
        connect(sender, signal, this, [this, sender, handler = std::move(handler)] {
            // A hidden control takes no input, though a screen reader can still act on it: Qt
            // asks only that it be enabled.
            if (sender->isVisibleTo(this)) {
                handleInput(handler);
            }
        });
    } else {
        connect(sender, signal, this, [this, handler = std::move(handler)] { handleInput(handler); });
    }
}

void MainWindow::connectEvents()
{
    connectInput(controls_.playButton, &QPushButton::clicked, [this] { pressPlay(); });
    for (std::size_t index = 0; index < kMoneyButtons.size(); ++index) {
        const MoneyButton& button = kMoneyButtons[index];
        // Every change of the check mark is a click: a screen reader toggles the box without
        // clicking it, and its player must be able to put money in too.
        connectInput(controls_.moneyButtons[index], &QCheckBox::toggled, [this, &button] {
            machine_->deposit(button);
            notice_->say(balanceWords(machine_->state().credits));
        });
    }
    connectInput(controls_.showPayTable, &QAction::triggered, [this] { showPayTable(); });
    connectInput(controls_.showSession, &QAction::triggered, [this] { showSession(); });
    // A checkable item marks itself at once when chosen; the mark says what the sound is, so it
    // goes back until the switch, held like any input during a play, has been made.
    connect(controls_.switchSound, &QAction::triggered, this,
            [this] { controls_.switchSound->setChecked(sound_.isOn()); });
    connectInput(controls_.switchSound, &QAction::triggered, [this] { switchSound(); });
    connectInput(controls_.exit, &QAction::triggered, [this] { endProgram(); });
    connectInput(controls_.payTable, &ImageControl::clicked, [this] { hidePayTable(); });
    // Escape dismisses what was called up over the window, whichever control has the focus.
    connectInput(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, [this] {
        if (!controls_.payTable->isHidden()) {
            hidePayTable();
        }
    });
}

void MainWindow::handleInput(std::function<void()> handler)
{
    // A click or key the window system still delivers to a closed window is no input.
    if (ending_ || !isVisible()) {
        return;
    }
    if (playing_) {
        heldInput_.push_back(std::move(handler));
        return;
    }
    handler();
}

// A held press plays here, and what comes during that play is held again and handled after it.
void MainWindow::handleHeldInput()
{
    while (!heldInput_.empty() && !playing_ && !ending_) {
        const std::function<void()> handler = std::move(heldInput_.front());
        heldInput_.erase(heldInput_.begin());
        handler();
    }
}

std::optional<QPixmap> MainWindow::pictureFrom(std::string_view file)
{
    return pictures_.read(toQString(file), devicePixelRatio());
}

void MainWindow::pressPlay()
{
    playing_ = true;
    machine_->pressPlay();
    playing_ = false;
    handleHeldInput();
}

void MainWindow::showPayTable()
{
    controls_.payTable->show();
    if (const auto picture = pictureFrom(kPayTableShownFile)) {
        controls_.payTable->setPicture(*picture);
    }
}

void MainWindow::switchSound()
{
    sound_.setOn(!sound_.isOn());
    controls_.switchSound->setChecked(sound_.isOn());
    notice_->say(sound_.isOn() ? QStringLiteral("Sound on") : QStringLiteral("Sound off"));
}

void MainWindow::showSession()
{
    if (sessionView_ == nullptr) {
        sessionView_ = new SessionView(this);
    }
    sessionView_->showRecord(machine_->record(), machine_->allRuns());
}

void MainWindow::hidePayTable()
{
    hideNow(*controls_.payTable);
    if (const auto picture = pictureFrom(kPayTableHiddenFile)) {
        controls_.payTable->setPicture(*picture);
    }
}

void MainWindow::hideMoneyButton(const MoneyButton& button)
{
    const auto index = std::ranges::find(kMoneyButtons, button.credits, &MoneyButton::credits) - kMoneyButtons.begin();
    hideNow(*controls_.moneyButtons.at(static_cast<std::size_t>(index)));
}

void MainWindow::showPricePanel() { showNow(*controls_.pricePanel); }

void MainWindow::writeCounter(Counter counter, const std::string& counterText)
{
    QLabel* label = controls_.counters[counterIndex(counter)];
    const QString text = QString::fromStdString(counterText);
    if (label->text() == text) {
        return;
    }
    label->setText(text);
    // What a screen reader reads and is told of when it changes.
    label->setAccessibleDescription(text);
    label->repaint();
}

void MainWindow::showReelSlot(int reel, int slot)
{
    const auto& column = controls_.reelSlots[static_cast<std::size_t>(reel - 1)];
    QLabel& shown = *column[static_cast<std::size_t>(slot - 1)];
    for (QLabel* other : column) {
        if (other != &shown) {
            other->hide();
        }
    }
    shown.show();
    const Face face = *faceOfSlot(slot);
    if (const auto picture = faceFilePicture(pictures_, face, devicePixelRatio())) {
        shown.setPixmap(*picture);
    } else if (shown.pixmap().isNull()) {
        // A slot first shown with its file unreadable: the built-in face, decoded only now.
        shown.setPixmap(builtInFacePicture(face, devicePixelRatio()));
    }
    // The slot covers the whole reel, so painting it brings the reel up to date.
    paintNow(shown);
}

void MainWindow::playSettled(const SettledPlay& play)
{
    QString words = settledPlayWords(play.faces, play.win, play.creditsAfter);
    // A blind player learns of the meters once, where the first outcome is heard.
    if (machine_->record().meters().plays == 1) {
        words += ' ' + sessionViewHint();
    }
    notice_->say(words);
}

void MainWindow::endProgram()
{
    ending_ = true;
    close();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close asked for during a play waits for the settlement, so no high score is lost.
    if (playing_ && !ending_) {
        heldInput_.push_back([this] { close(); });
        event->ignore();
        return;
    }
    // Accepted: the game is ending, and nothing held or still to come runs.
    ending_ = true;
    heldInput_.clear();
    machine_->endRun();
    QMainWindow::closeEvent(event);
}

}  // namespace vex
