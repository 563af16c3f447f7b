// The pieces that put goods and prizes on show. Their parents own them.
#pragma once

#include "content/kit/kit.h"
#include "online/live/goods.h"
#include "platform/purchases.h"

namespace torimel {

// The drawing assets/goods/<name>.svg.
Picture goodsArt(std::string_view name);
// A picture in front of a halo of rays.
Widget& spotlight(Widget& parent, Picture picture, Layout layout = {});
// A card in one of the grades' colours.
PlateStyle gradeCard(int grade);

Picture pictureOf(const Good& good);
// "다이아 33,000", or the name of a thing of which there is one.
std::string describe(const Good& good);

ItemCellView goodCell(Widget& parent, float side, const Good& good);
// The good in a halo, as large as the room allows, over a caption if there is one.
Widget& goodOnShow(Widget& parent, const Good& good, std::string caption = {});

// A named tile that fills its share of `row`; its picture grows with it.
PrizeView prizeTile(Widget& row, Picture picture, std::string name);
// Under the currency's own name.
PrizeView prizeTile(Widget& row, Currency currency);

// In the units of the balances, but without their trailing zeros: "3만3000", "15만".
std::string amountText(float amount);
// The same where it stands alone under a picture: "X 3000".
inline std::string countText(float amount) { return "X " + amountText(amount); }
// The good as a store lists it.
Product::Item productItem(const Good& good);

// Looks like a button, for the foot of a slot that is a button as a whole.
Text& buttonFace(Widget& parent, std::string text, Gradient fill, Layout layout);
// Darkens and blocks all of `parent`, with a stamp laid out by `stamp`, in the middle unless it says
// otherwise. Returns the cover and the stamp's text.
std::pair<Ref<Widget>, Ref<Text>> stampedCover(Widget& parent, Picture picture, std::string text,
                                               Layout stamp = {.w = 290, .h = 88});
// The same over a reward that has been taken. Where the reward's name would be hidden, `stamp` can put it
// over the button that took it.
Widget& claimedMark(Widget& parent, Layout stamp = {.w = 200, .h = 92});
// Blocks all of `parent` but dims it only a little, so that what is still to be earned can be made out.
Widget& lockedMark(Widget& parent);

}  // namespace torimel
