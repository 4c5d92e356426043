// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vex {

// Places and sizes are in twips, 1/1440 inch: 15 twips to the pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

enum class ControlKind { Window, Panel, Label, CheckBox, PushButton, ReelSlot, Image, MenuTitle, MenuItem };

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

// The free font of like size and weight comes first, so the window looks the same on
// every machine; the next family stands in only where that one is missing.
struct FontSpec {
    std::array<std::string_view, 2> families;
    double points;
    bool bold;
};

// What controls that name no font use, the menu too: small, like a desktop's dialog font.
inline constexpr FontSpec kDialogFont{{"Liberation Sans", "DejaVu Sans"}, 8.25, false};
inline constexpr FontSpec kCounterFont{{"Liberation Sans", "DejaVu Sans"}, 9.75, true};
// Impact is a heavy condensed face: a narrow bold sans comes nearest.
inline constexpr FontSpec kPlayFont{{"Liberation Sans Narrow", "DejaVu Sans Condensed"}, 12, true};

struct ControlLayout {
    std::string_view name;
    ControlKind kind;
    std::string_view container;  // the window, a panel or the menu title
    TwipRect place;              // relative to the container
    bool shownAtStart;
    // The caption, or an image's built-in picture. Money buttons take their captions from
    // kMoneyButtons and the reel slots their pictures from kFaces.
    std::string_view content;
    Colours colours;
    const FontSpec* font;  // nullptr: kDialogFont
    int tabIndex;          // -1: takes no keyboard focus
};

inline constexpr std::string_view kWindowName = "Vexhollow";
inline constexpr std::string_view kMenuTitleName = "MnuExit";
inline constexpr int kNoTab = -1;

namespace layout_detail {
inline constexpr bool kShown = true;
inline constexpr bool kHidden = false;
inline constexpr TwipRect kMenuPlace{0, 0, 0, 0};
inline constexpr TwipRect kReel1{240, 3720, 1935, 1935};
inline constexpr TwipRect kReel2{2400, 3720, 1935, 1935};
inline constexpr TwipRect kReel3{4560, 3720, 1935, 1935};
inline constexpr TwipRect kReel4{6720, 3720, 1935, 1935};
inline constexpr TwipRect kReel5{8880, 3720, 1935, 1935};
}  // namespace layout_detail

// The whole window. Controls that share a container are created in this order, so a later
// row lies above an earlier one; the images come first and so lie under every control that
// has a window of its own. Within a reel, slot 1 lies on top, then slots 6, 5, 4, 3, 2.
// The wave player is never shown and has no place on the window.
inline constexpr auto kLayout = [] {
    using namespace layout_detail;
    using K = ControlKind;
    constexpr std::string_view W = kWindowName;
    return std::to_array<ControlLayout>({
        // The window's place is that of its client area on the screen.
        {W, K::Window, "", {2145, 2340, 11085, 7710}, kShown, "Vexhollow Slot Machine", kOnBlack, nullptr, kNoTab},
        {"vexhollow", K::Image, W, {3960, 120, 7485, 2910}, kShown, ":/builtin/vexhollow.bmp", kPlatformColours, nullptr, kNoTab},
        {"Paytable", K::Image, W, {4440, 120, 6585, 3465}, kHidden, ":/builtin/PAY2.bmp", kPlatformColours, nullptr, kNoTab},
        {"Frame1", K::Panel, W, {120, 120, 3855, 2655}, kShown, "", kOnGrey, nullptr, kNoTab},
        {"Label1", K::Label, "Frame1", {240, 240, 3255, 375}, kShown, "CREDITS: 0", kWhiteOnGrey, &kCounterFont, kNoTab},
        {"Label3", K::Label, "Frame1", {240, 720, 3255, 375}, kShown, "", kWhiteOnGrey, &kCounterFont, kNoTab},
        {"Label4", K::Label, "Frame1", {240, 2160, 2295, 375}, kShown, "", kWhiteOnGrey, &kCounterFont, kNoTab},
        {"Check1", K::CheckBox, "Frame1", {120, 1200, 495, 375}, kShown, "", kOnGrey, nullptr, 7},
        {"Check2", K::CheckBox, "Frame1", {720, 1200, 495, 375}, kShown, "", kOnGrey, nullptr, 8},
        {"Check5", K::CheckBox, "Frame1", {1320, 1200, 495, 375}, kShown, "", kOnGrey, nullptr, 9},
        {"Check10", K::CheckBox, "Frame1", {2040, 1200, 855, 375}, kShown, "", kOnGrey, nullptr, 10},
        {"Check20", K::CheckBox, "Frame1", {2880, 1200, 855, 375}, kShown, "", kOnGrey, nullptr, 11},
        {"Check50", K::CheckBox, "Frame1", {2040, 1680, 855, 255}, kShown, "", kOnGrey, nullptr, 12},
        {"Check100", K::CheckBox, "Frame1", {2880, 1680, 855, 255}, kShown, "", kOnGrey, nullptr, 13},
        {"girl52", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 1},
        {"girl53", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 2},
        {"girl54", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 3},
        {"girl55", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 4},
        {"girl56", K::ReelSlot, W, kReel5, kHidden, "", kPlatformColours, nullptr, 5},
        {"girl51", K::ReelSlot, W, kReel5, kShown, "", kPlatformColours, nullptr, 0},
        {"Command1", K::PushButton, W, {4440, 6600, 2175, 495}, kShown, "PRESS TO PLAY", kPlatformColours, &kPlayFont, 6},
        {"Frame2", K::Panel, W, {240, 1320, 3495, 735}, kHidden, "", kOnGrey, nullptr, kNoTab},
        {"Label2", K::Label, "Frame2", {840, 240, 2175, 255}, kShown, "10 CENTS TO PLAY !", kRedOnGrey, &kPlayFont, kNoTab},
        {"girl42", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 15},
        {"girl43", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 16},
        {"girl44", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 17},
        {"girl45", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 18},
        {"girl46", K::ReelSlot, W, kReel4, kHidden, "", kPlatformColours, nullptr, 19},
        {"girl41", K::ReelSlot, W, kReel4, kShown, "", kPlatformColours, nullptr, 14},
        {"girl32", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 20},
        {"girl33", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 21},
        {"girl34", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 22},
        {"girl35", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 23},
        {"girl36", K::ReelSlot, W, kReel3, kHidden, "", kPlatformColours, nullptr, 24},
        {"girl31", K::ReelSlot, W, kReel3, kShown, "", kPlatformColours, nullptr, 25},
        {"girl22", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 26},
        {"girl23", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 27},
        {"girl24", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 28},
        {"girl25", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 29},
        {"girl26", K::ReelSlot, W, kReel2, kHidden, "", kPlatformColours, nullptr, 30},
        {"girl21", K::ReelSlot, W, kReel2, kShown, "", kPlatformColours, nullptr, 31},
        {"girl2", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 32},
        {"girl3", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 33},
        {"girl4", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 34},
        {"girl5", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 35},
        {"girl6", K::ReelSlot, W, kReel1, kHidden, "", kPlatformColours, nullptr, 36},
        {"girl1", K::ReelSlot, W, kReel1, kShown, "", kPlatformColours, nullptr, 37},
        // The blank after the ampersand is the title's access key.
        {kMenuTitleName, K::MenuTitle, W, kMenuPlace, kShown, "& Menu", kPlatformColours, nullptr, kNoTab},
        {"MnuPaytable", K::MenuItem, kMenuTitleName, kMenuPlace, kShown, "Paytable", kPlatformColours, nullptr, kNoTab},
        {"MnuEnd", K::MenuItem, kMenuTitleName, kMenuPlace, kShown, "Exit", kPlatformColours, nullptr, kNoTab},
    });
}();

constexpr bool isWholePixels(const TwipRect& place)
{
    return place.left % kTwipsPerPixel == 0 && place.top % kTwipsPerPixel == 0 &&
           place.width % kTwipsPerPixel == 0 && place.height % kTwipsPerPixel == 0;
}

static_assert([] {
    for (const ControlLayout& control : kLayout) {
        if (!isWholePixels(control.place)) {
            return false;
        }
    }
    return true;
}());

constexpr int pixels(int twips) { return twips / kTwipsPerPixel; }

// "girl1".."girl6" for reel 1, "girl21".."girl56" for reels 2 to 5; reel 1..5, slot 1..6.
std::string reelSlotName(int reel, int slot);

const ControlLayout& layoutOf(std::string_view name);

// The check box of each money button, in the order of kMoneyButtons.
inline constexpr std::array<std::string_view, 7> kMoneyButtonControls{"Check1",  "Check2",  "Check5",  "Check10",
                                                                      "Check20", "Check50", "Check100"};
// The label of each counter, in the order of kCounters.
inline constexpr std::array<std::string_view, 3> kCounterControls{"Label1", "Label3", "Label4"};

}  // namespace vex
