// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <Qt>

namespace vex {

// The window's own keys beside the controls', each the shortcut of its menu item.
inline constexpr Qt::Key kSessionViewKey = Qt::Key_R;  // opens the session meters and last plays
inline constexpr Qt::Key kSoundKey = Qt::Key_M;        // switches the sound off and on again

}  // namespace vex
