// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "window_layout.h"

#include <stdexcept>
#include <string>

namespace vex {

// Looks a control up by a linear, case-sensitive search of the constant kLayout, so the returned
// reference stays valid for the whole run.
const ControlLayout& layoutOf(std::string_view name)
{
    const std::size_t index = layoutIndex(name);
    if (index == kLayout.size()) {
        throw std::out_of_range("no control named " + std::string(name));
    }
    return kLayout[index];
}

}  // namespace vex
