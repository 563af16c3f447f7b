// Every colour and plate of the interface.
#pragma once

#include <array>

#include "platform/widgets/image.h"

namespace torimel::theme {

// Text.
inline constexpr Color kGold = rgb(0xffd45e), kSoft = rgb(0xc9bff0), kGood = rgb(0x8dff7a),
                       kBad = rgb(0xff8080), kSky = rgb(0x8fd6ff);

// Fills, for buttons, bars and icons.
inline constexpr Gradient kGreen{rgb(0x9aee72), rgb(0x2fa44c)}, kBlue{rgb(0x7cc4ff), rgb(0x3a6ee0)},
    kAmber{rgb(0xffd75e), rgb(0xf0952a)}, kRed{rgb(0xff8a7a), rgb(0xd9304f)},
    kPurple{rgb(0xd9a2ff), rgb(0x8a45e0)}, kCyan{rgb(0xe2fcff), rgb(0x3fc0ff)},
    kPink{rgb(0xffc2e6), rgb(0xf0559c)}, kBronze{rgb(0xf0c08a), rgb(0xa8622e)},
    kSilver{rgb(0xffffff), rgb(0xb4a8e0)}, kGrey{rgb(0x7d7896), rgb(0x524d6b)},
    kDusk{rgb(0x4f4388), rgb(0x332a63)};

inline constexpr std::array kGradeFills{
    Gradient{rgb(0x9095a8), rgb(0x545a70)}, Gradient{rgb(0x6cd07c), rgb(0x2c8548)},
    Gradient{rgb(0x5caeff), rgb(0x2a55b8)}, Gradient{rgb(0xc07cff), rgb(0x6428b4)},
    Gradient{rgb(0xffdc6a), rgb(0xdc7f1c)}};
// The same five, bright enough for text.
inline constexpr std::array kGradeColors{rgb(0xd0d3e0), rgb(0x8ff09a), rgb(0x7cc4ff), rgb(0xd9a2ff),
                                         rgb(0xffd45e)};
inline constexpr std::array kElementFills{
    Gradient{rgb(0xffd08a), rgb(0xff5a2a)}, Gradient{rgb(0xd8f8ff), rgb(0x3fb0ff)},
    Gradient{rgb(0xfffbc0), rgb(0xffd028)}, Gradient{rgb(0xe6c4ff), rgb(0x8a45e0)},
    Gradient{rgb(0xffffff), rgb(0xffe9a8)}};

inline constexpr Gradient kPanelGround{rgb(0x2a1f4f), rgb(0x171030)};
inline constexpr Color kPanelHeader = rgb(0x1a1331), kScrim = rgb(0x0c081c, 0.72f), kRim = rgb(0x7563c0);
inline constexpr Gradient kWarningBand{rgb(0x9c1634, 0.9f), rgb(0x3c0820, 0.9f)};
// Tints that leave only the outline of a picture, and that take the shine off one.
inline constexpr Color kUnlit = rgb(0x4a3f7a), kDull = rgb(0x9994ad);

// A section of a panel.
inline constexpr PlateStyle kCard{
    .fill = {rgb(0x3b3068), rgb(0x251c47)}, .radius = 26, .outline = 4, .rim = kRim};
// A section that shows something off against the night sky.
inline constexpr PlateStyle kNightCard{
    .fill = {rgb(0x191552), rgb(0x40287a)}, .radius = 26, .outline = 4, .rim = kRim};
// A window in a card, in which something stands on show.
inline constexpr PlateStyle kWindow{.fill = {rgb(0x1b2370), rgb(0x6446ac)}, .radius = 18, .outline = 3};
// A hollow inside a card, for details.
inline constexpr PlateStyle kWell{.fill = {rgb(0x1e1739), rgb(0x1e1739)}, .radius = 18};
// One entry of a list.
inline constexpr PlateStyle kRow{.fill = {rgb(0x4b3e84), rgb(0x372c68)}, .radius = 18, .outline = 3};
// What floats over the battle.
inline constexpr PlateStyle kHud{
    .fill = {rgb(0x3e376e, 0.94f), rgb(0x29244f, 0.94f)}, .radius = 22, .outline = 5, .rim = kRim};
inline constexpr PlateStyle kShade{.fill = {rgb(0x120d26, 0.66f), rgb(0x120d26, 0.66f)}, .radius = 20};
inline constexpr PlateStyle kTrack{.fill = {rgb(0x120d26), rgb(0x120d26)}, .radius = 99, .outline = 3};
inline constexpr PlateStyle kNotice{
    .fill = {kPanelHeader, rgb(0x120d26)}, .radius = 99, .outline = 3, .rim = kSoft, .rimWidth = 3};
inline constexpr PlateStyle kAlert{
    .fill = {rgb(0x8a2440), rgb(0x5a1630)}, .radius = 24, .outline = 4, .rim = kBad};
inline constexpr PlateStyle kBadge{
    .fill = {rgb(0xff6a6a), rgb(0xf0284a)}, .radius = 99, .rim = kWhite, .rimWidth = 3};
inline constexpr PlateStyle kSelection{.radius = 24, .rim = rgb(0xffe27a), .rimWidth = 6};

constexpr PlateStyle buttonPlate(Gradient fill) {
  return {.fill = fill, .radius = 20, .outline = 4, .gloss = true};
}

// A bar is filled more deeply than a button, so that its small lettering stands out.
inline PlateStyle barFill(Gradient fill) {
  return {.fill = {mix(fill.top, fill.bottom, 0.7f), mix(fill.bottom, kInk, 0.24f)}, .radius = 99};
}

// The least that a control measures on its short side.
inline constexpr float kControl = 72;
inline constexpr float kGap = 20, kPadding = 28;
// Between the HUD and the edge of the screen.
inline constexpr float kEdge = 18;

}  // namespace torimel::theme
