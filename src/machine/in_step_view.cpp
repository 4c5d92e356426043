// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "in_step_view.h"

namespace vex {

// Neither reference is owned, and the lambdas handed to the clock capture `this`, so this object
// and the view must outlive any change still waiting there.
InStepView::InStepView(MachineView& view, SoundClock& clock) : view_(view), clock_(clock) {}

void InStepView::hidePayTable()
{
    clock_.whenHeard(SoundClock::Heard::AfterSoundSoFar, [this] { view_.hidePayTable(); });
}

void InStepView::hideMoneyButton(const MoneyButton& button)
{
    clock_.whenHeard(SoundClock::Heard::AfterSoundSoFar, [this, button] { view_.hideMoneyButton(button); });
}

void InStepView::showPricePanel()
{
    clock_.whenHeard(SoundClock::Heard::AfterSoundSoFar, [this] { view_.showPricePanel(); });
}

void InStepView::writeCounter(Counter counter, const std::string& text)
{
    // The text is captured by value, since the caller's string may be gone by the time the change
    // is shown.
    clock_.whenHeard(SoundClock::Heard::AfterSoundSoFar, [this, counter, text] { view_.writeCounter(counter, text); });
}

// The machine shows a frame and then hands over its snap.
void InStepView::showReelSlot(int reel, int slot)
{
    clock_.whenHeard(SoundClock::Heard::WithNextSound, [this, reel, slot] { view_.showReelSlot(reel, slot); });
}

void InStepView::playSettled(const SettledPlay& play)
{
    // Has to come first: the next call goes straight to the view and would otherwise overtake
    // counters and reel frames still waiting for their sound.
    clock_.catchUp();
    view_.playSettled(play);
}

void InStepView::endProgram()
{
    clock_.catchUp();
    view_.endProgram();
}

}  // namespace vex
