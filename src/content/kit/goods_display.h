// The pieces that put goods on show in the shop, the passes and the events.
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
// A line for each amount; things of which there is one stand two to a line.
std::string describe(const Goods& goods);
ItemCellView goodCell(Widget& parent, float side, const Good& good);
// The good in a halo, as large as the room allows, over a caption if there is one.
Widget& goodOnShow(Widget& parent, const Good& good, std::string caption = {});

// "33,000".
std::string amountText(float amount);
inline std::string priceText(float price) { return amountText(price) + "원"; }
// Asks `store` to sell `product`. The action carries the name of `grant`, which a purchase then runs.
Action purchaseAction(PurchaseClient& store, Product product, Action grant);

// Looks like a button, for the foot of a slot that is a button as a whole.
Text& buttonFace(Widget& parent, std::string text, Gradient fill, Layout layout);
// Darkens and blocks all of `parent`, with a stamp in the middle. Returns the cover and the stamp's text.
std::pair<Ref<Widget>, Ref<Text>> stampedCover(Widget& parent, Picture picture, std::string text,
                                               Vec2 stampSize = {290, 88});
// The same over a reward that has been taken.
Widget& claimedMark(Widget& parent);
// Blocks all of `parent` but dims it only a little, so that what is still to be earned can be made out.
Widget& lockedMark(Widget& parent);
// The thanks after a purchase, hidden at first.
Widget& thanksDialog(Widget& parent, std::string message, Action close);

}  // namespace torimel
