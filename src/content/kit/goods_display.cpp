/*
 * Gives goods of different kinds one common look, made of a name, a picture, a grade and an
 * amount, and builds cells, tiles and store entries from it. A good passes through lookOf, and the
 * functions below read only the parts of the result that they show. The stamps and covers at the
 * end are laid over a finished widget to mark it as claimed or locked.
 */
#include "content/kit/goods_display.h"

#include <fmt/format.h>

#include "content/equipment_items.h"
#include "content/kit/figures.h"
#include "ui/formats.h"

namespace torimel {
namespace {

using namespace theme;

constexpr PlateStyle kStamp{.fill = kDusk, .radius = 20, .outline = 4, .rim = kRim};

struct GoodLook {
  std::string name;
  Picture picture;
  // The default lies outside the grades, so a cell for such a good gets the frame of an empty
  // slot.
  int grade = -1;
  // Empty for a thing of which there is one.
  std::string amount;
};

// std::visit needs a result for every kind in Good, so a new kind without an overload here does
// not compile.
struct Looks {
  GoodLook operator()(CurrencyGood good) const {
    return {std::string(nameOf(good.currency)), iconOf(good.currency), -1, amountText(good.amount)};
  }
  GoodLook operator()(EquipmentGood good) const {
    return {std::string(itemName(good.kind, good.item)), itemPicture(good.kind, good.item),
            good.item / kTiers};
  }
  // The name is the general word for a costume; productItem adds which one it is.
  GoodLook operator()(CostumeGood good) const { return {"코스튬", costumePicture(good.costume), kTopGrade}; }
  GoodLook operator()(AdRemovalGood) const { return {"광고 제거", goodsArt("no_ads")}; }
};

GoodLook lookOf(const Good& good) { return std::visit(Looks(), good); }

}  // namespace

Picture goodsArt(std::string_view name) { return Picture::file(fmt::format("goods/{}", name)); }

Widget& spotlight(Widget& parent, Picture picture, Layout layout) {
  auto& place = parent.stack(layout);
  image(place, goodsArt("halo"));
  image(place, picture);
  return place;
}

PlateStyle gradeCard(int grade) {
  PlateStyle style = kCard;
  // The grade is checked by at here, so the plain index in the line after it is reached only with
  // a valid one. The mix keeps a share of the ordinary card, so that the cards stay one family.
  style.fill.top = mix(kGradeFills.at(grade).bottom, kCard.fill.top, 0.2f);
  style.rim = mix(kGradeFills[grade].top, kRim, 0.3f);
  return style;
}

Picture pictureOf(const Good& good) { return lookOf(good).picture; }

std::string describe(const Good& good) {
  const GoodLook look = lookOf(good);
  return look.amount.empty() ? look.name : look.name + " " + look.amount;
}

ItemCellView goodCell(Widget& parent, float side, const Good& good) {
  const GoodLook look = lookOf(good);
  const ItemCellView cell = itemCell(parent, side, look.grade, look.picture);
  // For a good without an amount this sets an empty caption.
  cell.caption->set(look.amount);
  return cell;
}

Widget& goodOnShow(Widget& parent, const Good& good, std::string caption) {
  auto& column = parent.column({});
  // The spotlight gets an empty picture and serves only as the halo; the good is laid over it with
  // a margin of its own.
  image(spotlight(column, {}), pictureOf(good), {.margin = 16});
  if (!caption.empty()) label(column, std::move(caption), {.h = 40});
  return column;
}

PrizeView prizeTile(Widget& row, Picture picture, std::string name) {
  auto& tile = plate(row, kRow, {.flow = Flow::Column, .padding = {12, 10}, .gap = 4});
  // The amount starts empty, and the caller fills it through the returned view.
  return {.root = tile,
          .name = label(tile, std::move(name), {.h = 38}, {.size = 28, .color = kSoft}),
          .picture = image(spotlight(tile, {}), picture, {.margin = 8}),
          .amount = label(tile, "", {.h = 52}, {.size = 40})};
}

PrizeView prizeTile(Widget& row, Currency currency) {
  return prizeTile(row, iconOf(currency), std::string(nameOf(currency)));
}

std::string amountText(float amount) {
  std::string text = changefloat(amount);
  // Drops just the four zeros, which are one byte each, so the Korean unit before them stays
  // whole: "15만0000" becomes "15만", while "3만3000" is left alone.
  if (text.ends_with("만0000")) text.resize(text.size() - 4);
  // An exact 10000 comes without the unit, so the rule above does not reach it.
  return text == "10000" ? "1만" : text;
}

Product::Item productItem(const Good& good) {
  const GoodLook look = lookOf(good);
  // All costumes share one name in their look, so the costume's own name stands where other goods
  // have their amount. A number without a name throws.
  if (const auto* worn = std::get_if<CostumeGood>(&good))
    return {look.picture, look.name, kCostumeNames.at(worn->costume)};
  // A store entry needs a quantity, so a thing of which there is one is listed as "1".
  return {look.picture, look.name, look.amount.empty() ? "1" : look.amount};
}

Text& buttonFace(Widget& parent, std::string text, Gradient fill, Layout layout) {
  return label(plate(parent, buttonPlate(fill), layout), std::move(text), {.margin = {12, 6}}, {.size = 34});
}

std::pair<Ref<Widget>, Ref<Text>> stampedCover(Widget& parent, Picture picture, std::string text,
                                               Layout stamp) {
  auto& root = cover(parent, {});
  // Replaces any padding that the caller put into the layout.
  stamp.padding = {18, 10};
  auto& words = label(plate(root, kStamp, stamp), std::move(text), {}, {.size = 34});
  words.setIcon(picture);
  return {root, words};
}

Widget& claimedMark(Widget& parent, Layout stamp) {
  // Of the pair only the cover is returned, as the text of this stamp is fixed.
  return *stampedCover(parent, iconOf(Icon::Check), "완료", stamp).first;
}

Widget& lockedMark(Widget& parent) {
  auto& root = parent.stack({.overlay = true});
  // Stops input from reaching what lies beneath, even though the light shade leaves it visible.
  root.blocks = true;
  PlateStyle shade = kShade;
  // Sets both ends of the gradient, or the shade would be uneven from top to bottom.
  shade.fill.top.a = shade.fill.bottom.a = 0.5f;
  image(plate(root, shade), iconOf(Icon::Lock),
        {.w = 46, .h = 46, .anchor = anchor::kTopLeft, .offset = {-6, -8}});
  return root;
}

}  // namespace torimel
