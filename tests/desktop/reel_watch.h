// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "frame_pairing.h"

// The game's five reels as the X server has them drawn: one pixel at the centre of each reel
// area, read every 2 ms, each change of its colour stamped with the steady clock. What the window
// shows, not what the game says it shows.
namespace vex::test {

struct Pixel {
    int x = 0;
    int y = 0;
};

// Which slot's colour a pixel of the screen (red, green, blue) is; nullopt for none of them.
using SlotOfColour = std::function<std::optional<int>(int red, int green, int blue)>;

class ReelWatch {
public:
    // Connects to the X server DISPLAY names; error() says why when it could not.
    explicit ReelWatch(SlotOfColour slotOf);
    ~ReelWatch();
    ReelWatch(const ReelWatch&) = delete;
    ReelWatch& operator=(const ReelWatch&) = delete;

    std::optional<std::string> error() const { return error_; }

    // Waits for the largest top-level window on show, the game's own under an X server of its
    // own; nullopt at the deadline, else its size.
    std::optional<Pixel> findWindow(std::chrono::milliseconds deadline);
    xcb_window_t window() const { return window_; }

    // Waits until every reel centre (within the window) shows something other than the
    // window's black background, so the window is painted; false at the deadline.
    bool awaitReels(const std::array<Pixel, kPairedReels>& centres, std::chrono::milliseconds deadline);
    // Watches the reels found by awaitReels() on a thread of its own from now until stop().
    void start();
    ReelSightings stop();

private:
    void watch();

    SlotOfColour slotOf_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t window_ = 0;
    std::array<Pixel, kPairedReels> centres_{};
    std::optional<std::string> error_;
    std::mutex mutex_;
    ReelSightings sightings_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace vex::test
