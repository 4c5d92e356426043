// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <functional>

#include "machine/ports.h"

namespace vex::test {

// A sound clock with nothing held, as the output is without a device: every change is shown at
// once. For games over fake cues, which make no sound to keep in step with.
class ImmediateSoundClock final : public SoundClock {
public:
    void whenHeard(Heard, std::function<void()> change) override { change(); }
    void catchUp() override {}
};

}  // namespace vex::test
