// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "window_layout.h"

#include <algorithm>
#include <stdexcept>

namespace vex {

std::string reelSlotName(int reel, int slot)
{
    const std::string reelDigit = reel == 1 ? "" : std::to_string(reel);
    return "girl" + reelDigit + std::to_string(slot);
}

const ControlLayout& layoutOf(std::string_view name)
{
    const auto control = std::ranges::find(kLayout, name, &ControlLayout::name);
    if (control == kLayout.end()) {
        throw std::out_of_range("no control named " + std::string(name));
    }
    return *control;
}

}  // namespace vex
