// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "window_layout.h"

#include <stdexcept>
#include <string>

namespace vex {

const ControlLayout& layoutOf(std::string_view name)
{
    const ControlLayout* control = findLayout(name);
    if (control == nullptr) {
        throw std::out_of_range("no control named " + std::string(name));
    }
    return *control;
}

}  // namespace vex
