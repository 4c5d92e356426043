// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "machine/credits.h"
#include "rules/faces.h"

namespace vex {

// Places and sizes are in twips, 1/1440 inch: 15 twips to the pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

enum class ControlKind { Window, Panel, Label, CheckBox, PushButton, ReelSlot, Image };

struct Rgb {
    int red;
    int green;
    int blue;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};

// A colour named is the control's own; the others come from its container. A control that
// names none is in the platform's own colours for its kind, whatever its container's.
struct Colours {
    std::optional<Rgb> text;
    std::optional<Rgb> background;

    constexpr bool inPlatformColours() const { return !text && !background; }
};

inline constexpr Colours kPlatformColours{};
inline constexpr Colours kOnBlack{std::nullopt, kBlack};
inline constexpr Colours kOnGrey{std::nullopt, kGrey};
inline constexpr Colours kWhiteOnGrey{kWhite, kGrey};
inline constexpr Colours kRedOnGrey{kRed, kGrey};

// The first family is a free font every machine can install, so the window looks the same
// everywhere; the second stands in only where the first is missing.
struct FontSpec {
    std::array<std::string_view, 2> families;
    double points;
    bool bold;
};

// What controls that name no font use, the menu too: small, like a desktop's dialog font.
inline constexpr FontSpec kDialogFont{{"Liberation Sans", "DejaVu Sans"}, 8.25, false};
inline constexpr FontSpec kCounterFont{{"Liberation Sans", "DejaVu Sans"}, 9.75, true};
// Heavy and condensed, for the play button and the price: a narrow bold sans.
inline constexpr FontSpec kPlayFont{{"Liberation Sans Narrow", "DejaVu Sans Condensed"}, 12, true};

// What a screen reader says of a control: what it is (its name) and what it shows (its
// description). A label's description is its text. Left empty, a button is named by its caption,
// and the window words its money buttons, reel slots and pay table itself.
struct SpokenWords {
    std::string_view name;
    std::string_view description;
};

struct ControlLayout {
    std::string_view name;
    ControlKind kind;
    std::string_view container;  // a panel or the window, on an earlier row; "" for the window
    TwipRect place;              // relative to the container
    bool shownAtStart;
    // The caption, or an image's built-in picture. Money buttons take their captions from
    // kMoneyButtons and the reel slots their pictures from kFaces.
    std::string_view content;
    Colours colours;
    const FontSpec* font;  // nullptr: kDialogFont
    int tabIndex;          // -1: takes no keyboard focus
    SpokenWords spoken;
};

inline constexpr int kNoTab = -1;

namespace layout_detail {
inline constexpr bool kShown = true;
inline constexpr bool kHidden = false;
inline constexpr SpokenWords kUnnamed{};
inline constexpr std::string_view W = "Vexhollow";  // the window, as a container
inline constexpr TwipRect kReel1{240, 3720, 1935, 1935};
inline constexpr TwipRect kReel2{2400, 3720, 1935, 1935};
inline constexpr TwipRect kReel3{4560, 3720, 1935, 1935};
inline constexpr TwipRect kReel4{6720, 3720, 1935, 1935};
inline constexpr TwipRect kReel5{8880, 3720, 1935, 1935};
}  // namespace layout_detail

// The whole window, its own row first; the menu is built apart from it. Controls that share a
// container are created in this order, so a later row lies above an earlier one; the images
// come first and so lie under every control that has a window of its own. Within a reel, slot
// 1 lies on top, then slots 6, 5, 4, 3, 2.
inline constexpr auto kLayout = [] {
    using namespace layout_detail;
    using K = ControlKind;
    // clang-format off
    return std::to_array<ControlLayout>({
        // The window's place is that of its client area on the screen.
        {"Vexhollow", K::Window, "", {2145, 2340, 11085, 7710}, kShown, "Vexhollow Slot Machine", kOnBlack, nullptr, kNoTab, kUnnamed},
        {"vexhollow", K::Image, W, {3960, 120, 7485, 2910}, kShown, ":/builtin/vexhollow.bmp", kPlatformColours, nullptr, kNoTab, {"Title banner", "Vexhollow in red letters over the words Slot Machine"}},
        {"Paytable", K::Image, W, {4440, 120, 6585, 3465}, kHidden, ":/builtin/PAY2.bmp", kPlatformColours, nullptr, kNoTab, {"Pay table", ""}},
        {"Frame1", K::Panel, W, {120, 120, 3855, 2655}, kShown, "", kOnGrey, nullptr, kNoTab, {"Money panel", ""}},
        {"Label1", K::Label, "Frame1", {240, 240, 3255, 375}, kShown, "CREDITS: 0", kWhiteOnGrey, &kCounterFont, kNoTab, {"Credits", ""}},
        {"Label3", K::Label, "Frame1", {240, 720, 3255, 375}, kShown, "", kWhiteOnGrey, &kCounterFont, kNoTab, {"Win", ""}},
        {"Label4", K::Label, "Frame1", {240, 2160, 2295, 375}, kShown, "", kWhiteOnGrey, &kCounterFont, kNoTab, {"High score", ""}},
        {"Check1", K::CheckBox, "Frame1", {120, 1200, 495, 375}, kShown, "", kOnGrey, nullptr, 7, kUnnamed},
        {"Check2", K::CheckBox, "Frame1", {720, 1200, 495, 375}, kShown, "", kOnGrey, nullptr, 8, kUnnamed},
        {"Check5", K::CheckBox, "Frame1", {1320, 1200, 495, 375}, kShown, "", kOnGrey, nullptr, 9, kUnnamed},
        {"Check10", K::CheckBox, "Frame1", {2040, 1200, 855, 375}, kShown, "", kOnGrey, nullptr, 10, kUnnamed},
        {"Check20", K::CheckBox, "Frame1", {2880, 1200, 855, 375}, kShown, "", kOnGrey, nullptr, 11, kUnnamed},
        {"Check50", K::CheckBox, "Frame1", {2040, 1680, 855, 255}, kShown, "", kOnGrey, nullptr, 12, kUnnamed},
        {"Check100", K::CheckBox, "Frame1", {2880, 1680, 855, 255}, kShown, "", kOnGrey, nullptr, 13, kUnnamed},
        {"girl52", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 1, kUnnamed},
        {"girl53", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 2, kUnnamed},
        {"girl54", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 3, kUnnamed},
        {"girl55", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 4, kUnnamed},
        {"girl56", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 5, kUnnamed},
        {"girl51", K::ReelSlot, W, kReel5, kShown, "", kPlatformColours, nullptr, 0, kUnnamed},
        {"Command1", K::PushButton, W, {4440, 6600, 2175, 495}, kShown, "PRESS TO PLAY", kPlatformColours, &kPlayFont, 6, kUnnamed},
        {"Frame2", K::Panel, W, {240, 1320, 3495, 735}, kHidden, "", kOnGrey, nullptr, kNoTab, {"Price panel", ""}},
        {"Label2", K::Label, "Frame2", {840, 240, 2175, 255}, kShown, "10 CENTS TO PLAY !", kRedOnGrey, &kPlayFont, kNoTab, {"Price", ""}},
        {"girl42", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 15, kUnnamed},
        {"girl43", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 16, kUnnamed},
        {"girl44", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 17, kUnnamed},
        {"girl45", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 18, kUnnamed},
        {"girl46", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 19, kUnnamed},
        {"girl41", K::ReelSlot, W, kReel4, kShown, "", kPlatformColours, nullptr, 14, kUnnamed},
        {"girl32", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 20, kUnnamed},
        {"girl33", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 21, kUnnamed},
        {"girl34", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 22, kUnnamed},
        {"girl35", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 23, kUnnamed},
        {"girl36", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 24, kUnnamed},
        {"girl31", K::ReelSlot, W, kReel3, kShown, "", kPlatformColours, nullptr, 25, kUnnamed},
        {"girl22", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 26, kUnnamed},
        {"girl23", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 27, kUnnamed},
        {"girl24", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 28, kUnnamed},
        {"girl25", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 29, kUnnamed},
        {"girl26", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 30, kUnnamed},
        {"girl21", K::ReelSlot, W, kReel2, kShown, "", kPlatformColours, nullptr, 31, kUnnamed},
        {"girl2", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 32, kUnnamed},
        {"girl3", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 33, kUnnamed},
        {"girl4", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 34, kUnnamed},
        {"girl5", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 35, kUnnamed},
        {"girl6", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 36, kUnnamed},
        {"girl1", K::ReelSlot, W, kReel1, kShown, "", kPlatformColours, nullptr, 37, kUnnamed},
    });
    // clang-format on
}();

// Where the control of that name is in kLayout; kLayout.size() when there is none.
constexpr std::size_t layoutIndex(std::string_view name)
{
    for (std::size_t index = 0; index < kLayout.size(); ++index) {
        if (kLayout[index].name == name) {
            return index;
        }
    }
    return kLayout.size();
}

constexpr bool isNamed(std::string_view name, ControlKind kind)
{
    const std::size_t index = layoutIndex(name);
    return index < kLayout.size() && kLayout[index].kind == kind;
}

constexpr bool isWholePixels(const TwipRect& place)
{
    return place.left % kTwipsPerPixel == 0 && place.top % kTwipsPerPixel == 0 && place.width % kTwipsPerPixel == 0 &&
           place.height % kTwipsPerPixel == 0;
}

// The window comes first and alone; every other control sits in the window or in a panel made
// before it; names and tab places are each given once; every place is whole pixels.
static_assert([] {
    if (kLayout.front().kind != ControlKind::Window || !kLayout.front().container.empty()) {
        return false;
    }
    for (std::size_t index = 0; index < kLayout.size(); ++index) {
        const ControlLayout& control = kLayout[index];
        if (!isWholePixels(control.place) || layoutIndex(control.name) != index) {
            return false;
        }
        if (index > 0) {
            const std::size_t container = layoutIndex(control.container);
            if (control.kind == ControlKind::Window || container >= index ||
                (kLayout[container].kind != ControlKind::Window && kLayout[container].kind != ControlKind::Panel)) {
                return false;
            }
        }
        for (std::size_t other = 0; other < index; ++other) {
            if (control.tabIndex != kNoTab && kLayout[other].tabIndex == control.tabIndex) {
                return false;
            }
        }
    }
    return true;
}());

constexpr int pixels(int twips) { return twips / kTwipsPerPixel; }

// The controls the window drives while it runs, by what they are.
inline constexpr std::string_view kPayTableName = "Paytable";
inline constexpr std::string_view kPricePanelName = "Frame2";
inline constexpr std::string_view kPlayButtonName = "Command1";

// The check box of each money button, in the order of kMoneyButtons.
inline constexpr std::array<std::string_view, kMoneyButtons.size()> kMoneyButtonNames{
    "Check1", "Check2", "Check5", "Check10", "Check20", "Check50", "Check100",
};

// The label of each counter, in the order of kCounters: credits, win, high score.
inline constexpr std::array<std::string_view, kCounters.size()> kCounterNames{"Label1", "Label3", "Label4"};

// The slots of each reel, reel 1 first, slot 1 first.
inline constexpr std::array<std::array<std::string_view, kFaceCount>, kReelCount> kReelSlotNames{{
    {"girl1", "girl2", "girl3", "girl4", "girl5", "girl6"},
    {"girl21", "girl22", "girl23", "girl24", "girl25", "girl26"},
    {"girl31", "girl32", "girl33", "girl34", "girl35", "girl36"},
    {"girl41", "girl42", "girl43", "girl44", "girl45", "girl46"},
    {"girl51", "girl52", "girl53", "girl54", "girl55", "girl56"},
}};

// Every name above is a control of its kind, and every check box and reel slot of the layout
// is named above, so none is left unwired.
static_assert([] {
    bool wired = isNamed(kPayTableName, ControlKind::Image) && isNamed(kPricePanelName, ControlKind::Panel) &&
                 isNamed(kPlayButtonName, ControlKind::PushButton);
    for (const std::string_view name : kMoneyButtonNames) {
        wired = wired && isNamed(name, ControlKind::CheckBox);
    }
    for (const std::string_view name : kCounterNames) {
        wired = wired && isNamed(name, ControlKind::Label);
    }
    std::size_t namedSlots = 0;
    for (const auto& reel : kReelSlotNames) {
        for (const std::string_view name : reel) {
            wired = wired && isNamed(name, ControlKind::ReelSlot);
            ++namedSlots;
        }
    }
    std::size_t checkBoxes = 0;
    std::size_t reelSlots = 0;
    for (const ControlLayout& control : kLayout) {
        checkBoxes += control.kind == ControlKind::CheckBox ? 1 : 0;
        reelSlots += control.kind == ControlKind::ReelSlot ? 1 : 0;
    }
    return wired && checkBoxes == kMoneyButtonNames.size() && reelSlots == namedSlots;
}());

// Reel 1..5, slot 1..6.
constexpr std::string_view reelSlotName(int reel, int slot)
{
    return kReelSlotNames[static_cast<std::size_t>(reel - 1)][static_cast<std::size_t>(slot - 1)];
}

// The row of the control of that name; throws std::out_of_range when there is none.
const ControlLayout& layoutOf(std::string_view name);

}  // namespace vex
