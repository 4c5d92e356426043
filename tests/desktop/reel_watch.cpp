// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "reel_watch.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace vex::test {

namespace {

// XCB hands out each reply as a malloc'd block that the caller must release with free(), so the
// deleter is a plain function pointer to std::free.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply>
Owned<Reply> owned(Reply* reply)
{
    return {reply, &std::free};
}

// A picture of part of a window: 32 bits a pixel, blue, green, red and a spare byte, as the X
// server gives a window of depth 24 or 32.
class WindowPicture {
public:
    // Blocks for a round trip to the server. The null error argument means a refused request
    // yields no reply, which leaves the picture invalid.
    WindowPicture(xcb_connection_t* connection, xcb_window_t window, Pixel from, int width, int height)
        : reply_(owned(xcb_get_image_reply(
              connection,
              xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(from.x),
                            static_cast<std::int16_t>(from.y), static_cast<std::uint16_t>(width),
                            static_cast<std::uint16_t>(height), ~0U),
              nullptr))),
          width_(width)
    {
        // At four bytes a pixel the rows need no padding, so a 401 by 1 strip must hold at least
        // 1604 bytes. A short or differently laid out reply is dropped here, since at() checks no
        // bounds.
        const bool whole = reply_ && xcb_get_image_data_length(reply_.get()) >= width * height * 4;
        if (!whole || (reply_->depth != 24 && reply_->depth != 32)) {
            reply_.reset();
        }
    }
    bool valid() const { return reply_ != nullptr; }
    // Call only on a valid() picture, with x and y counted from the picture's own corner. The
    // bytes lie blue first, hence the reversed indices.
    std::optional<int> slotAt(const SlotOfColour& slotOf, int x, int y) const
    {
        const std::uint8_t* pixel = at(x, y);
        return slotOf(pixel[2], pixel[1], pixel[0]);
    }
    bool isBlackAt(int x, int y) const
    {
        const std::uint8_t* pixel = at(x, y);
        return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
    }

private:
    // In a picture 10 wide, x 3 and y 2 give byte 4 * (2 * 10 + 3) = 92.
    const std::uint8_t* at(int x, int y) const { return xcb_get_image_data(reply_.get()) + 4 * (y * width_ + x); }

    Owned<xcb_get_image_reply_t> reply_{nullptr, &std::free};
    int width_;
};

}  // namespace

ReelWatch::ReelWatch(SlotOfColour slotOf) : slotOf_(std::move(slotOf))
{
    int screen = 0;
    connection_ = xcb_connect(nullptr, &screen);
    // xcb_connect() returns an object even when it fails, so the destructor disconnects in either
    // case.
    if (xcb_connection_has_error(connection_) != 0) {
        error_ = "cannot connect to the X server";
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The display name picks the screen: a DISPLAY of ":0.1" sets `screen` to 1, one step along
    // the list.
    for (int skipped = 0; skipped < screen; ++skipped) {
        xcb_screen_next(&screens);
    }
    root_ = screens.data->root;
}

ReelWatch::~ReelWatch()
{
    // The watching thread uses connection_, so it must have ended before the disconnect.
    if (thread_.joinable()) {
        stop();
    }
    xcb_disconnect(connection_);
}

std::optional<Pixel> ReelWatch::findWindow(std::chrono::milliseconds deadline)
{
    if (error_) {
        return std::nullopt;
    }
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        std::optional<Pixel> largest;
        // Points into the memory `tree` owns, so it is valid only while `tree` lives and is not
        // freed itself.
        const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
        for (int child = 0; tree && child < xcb_query_tree_children_length(tree.get()); ++child) {
            const auto attributes = owned(xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[child]), nullptr));
            const auto geometry =
                owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, children[child]), nullptr));
            // A child destroyed since the tree was read has no reply here and is passed over.
            if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                (!largest || geometry->width * geometry->height > largest->x * largest->y)) {
                largest = Pixel{geometry->width, geometry->height};
                window_ = children[child];
            }
        }
        // A window of a few pixels is one of the toolkit's helpers.
        if (largest && largest->x * largest->y > 10000) {
            return largest;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

bool ReelWatch::awaitReels(const std::array<Pixel, kPairedReels>& centres, std::chrono::milliseconds deadline)
{
    // Kept for watch(), which reads the same centres after start().
    centres_ = centres;
    const auto painted = [this](const Pixel& centre) {
        const WindowPicture pixel(connection_, window_, centre, 1, 1);
        return pixel.valid() && !pixel.isBlackAt(0, 0);
    };
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (std::all_of(centres_.begin(), centres_.end(), painted)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void ReelWatch::start()
{
    // Cleared before the thread exists; a true left by an earlier stop() would end watch() at
    // once.
    stop_ = false;
    thread_ = std::thread([this] { watch(); });
}

// Needs a start() before it, as joining a thread that is not running throws. Returns a copy of the
// sightings once the last look is over.
ReelSightings ReelWatch::stop()
{
    stop_ = true;
    thread_.join();
    const std::lock_guard lock(mutex_);
    return sightings_;
}

void ReelWatch::watch()
{
    // One strip of the window through every reel's centre, so a look is one request.
    const auto [left, right] =
        std::minmax_element(centres_.begin(), centres_.end(), [](const Pixel& a, const Pixel& b) { return a.x < b.x; });
    const auto [top, bottom] =
        std::minmax_element(centres_.begin(), centres_.end(), [](const Pixel& a, const Pixel& b) { return a.y < b.y; });
    const Pixel from{left->x, top->y};
    // Both end pixels count: centres from x 100 to x 500 need a strip 401 wide.
    const int width = right->x - left->x + 1;
    const int height = bottom->y - top->y + 1;
    std::array<std::optional<int>, kPairedReels> shown{};
    // Tells "not looked at yet" from "shows no slot's colour", both nullopt in `shown`, so the
    // first valid look is recorded whatever it finds.
    std::array<bool, kPairedReels> seen{};
    auto next = std::chrono::steady_clock::now();
    while (!stop_) {
        const double asked = steadyMilliseconds();
        const WindowPicture strip(connection_, window_, from, width, height);
        const double answered = steadyMilliseconds();
        // A failed look changes nothing: `shown` keeps its values, and the next valid look is
        // compared with them.
        if (strip.valid()) {
            const std::lock_guard lock(mutex_);
            for (std::size_t reel = 0; reel < centres_.size(); ++reel) {
                const std::optional<int> slot =
                    strip.slotAt(slotOf_, centres_[reel].x - from.x, centres_[reel].y - from.y);
                if (!seen[reel] || shown[reel] != slot) {
                    seen[reel] = true;
                    shown[reel] = slot;
                    // The server drew the window before it answered; halfway is the nearest
                    // guess of when it read it.
                    sightings_[reel].push_back({(asked + answered) / 2, slot});
                }
            }
        }
        // A look that came late is not made up for with a burst of looks.
        next = std::max(next + std::chrono::milliseconds(2), std::chrono::steady_clock::now());
        // With `next` at 100 ms, a look done at 101 sleeps until 102; one done at 105 moves `next`
        // to 105 and goes on without a pause.
        std::this_thread::sleep_until(next);
    }
}

}  // namespace vex::test
