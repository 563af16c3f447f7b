#include "content/kit/goods_display.h"

#include <fmt/format.h>

#include "content/equipment_items.h"
#include "platform/particles.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

using namespace theme;

constexpr PlateStyle kStamp{.fill = kDusk, .radius = 20, .outline = 4, .rim = kRim};

struct GoodLook {
  std::string name;
  Picture picture;
  int grade = -1;
  // Empty for a thing of which there is one.
  std::string amount;
};

struct Looks {
  GoodLook operator()(CurrencyGood good) const {
    return {std::string(nameOf(good.currency)), iconOf(good.currency), -1, amountText(good.amount)};
  }
  GoodLook operator()(EquipmentGood good) const {
    return {std::string(itemName(good.kind, good.item)), itemPicture(good.kind, good.item),
            good.item / kTiers};
  }
  GoodLook operator()(CostumeGood good) const {
    return {"코스튬", good.costume == 1 ? icon("pointy-hat", kRed) : icon("angel-wings", kCyan), kGrades - 1};
  }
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
  style.fill.top = mix(kGradeFills.at(grade).bottom, kCard.fill.top, 0.2f);
  style.rim = mix(kGradeFills[grade].top, kRim, 0.3f);
  return style;
}

Picture pictureOf(const Good& good) { return lookOf(good).picture; }

std::string describe(const Good& good) {
  const GoodLook look = lookOf(good);
  return look.amount.empty() ? look.name : look.name + " " + look.amount;
}

std::string describe(const Goods& goods) {
  std::string text;
  int things = 0;
  for (const Good& good : goods) {
    const bool sharesLine = lookOf(good).amount.empty() && things++ % 2 == 1;
    text += (text.empty() ? "" : sharesLine ? ", " : "\n") + describe(good);
  }
  return text;
}

ItemCellView goodCell(Widget& parent, float side, const Good& good) {
  const GoodLook look = lookOf(good);
  const ItemCellView cell = itemCell(parent, side, look.grade, look.picture);
  cell.caption->set(look.amount);
  return cell;
}

Widget& goodOnShow(Widget& parent, const Good& good, std::string caption) {
  auto& column = parent.column({});
  image(spotlight(column, {}), pictureOf(good), {.margin = 16});
  if (!caption.empty()) label(column, std::move(caption), {.h = 40});
  return column;
}

std::string amountText(float amount) { return fmt::format("{}", fmt::group_digits(toInt(amount))); }

Action purchaseAction(PurchaseClient& store, Product product, Action grant) {
  return action(grant.name, store, [product, grant](PurchaseClient& client) {
    sound.starttouch();
    client.purchase(product, grant);
  });
}

Text& buttonFace(Widget& parent, std::string text, Gradient fill, Layout layout) {
  return label(plate(parent, buttonPlate(fill), layout), std::move(text), {.margin = {12, 6}}, {.size = 34});
}

std::pair<Ref<Widget>, Ref<Text>> stampedCover(Widget& parent, Picture picture, std::string text,
                                               Vec2 stampSize) {
  auto& root = cover(parent, {});
  auto& stamp = plate(root, kStamp, {.w = stampSize.x, .h = stampSize.y, .padding = {18, 10}});
  auto& words = label(stamp, std::move(text), {}, {.size = 34});
  words.setIcon(picture);
  return {root, words};
}

Widget& claimedMark(Widget& parent) {
  return *stampedCover(parent, iconOf(Icon::Check), "완료", {168, 72}).first;
}

Widget& lockedMark(Widget& parent) {
  auto& root = parent.stack({.overlay = true});
  root.blocks = true;
  PlateStyle shade = kShade;
  shade.fill.top.a = shade.fill.bottom.a = 0.5f;
  image(plate(root, shade), iconOf(Icon::Lock),
        {.w = 46, .h = 46, .anchor = anchor::kTopLeft, .offset = {-6, -8}});
  return root;
}

Widget& thanksDialog(Widget& parent, std::string message, Action close) {
  const Dialog thanks = dialog(parent, "구매해 주셔서 감사합니다", {820, 680});
  auto& gift = spotlight(*thanks.body, goodsArt("gift"));
  gift.addChild<Stage>(Layout{}).addChild().add<ParticleEffect>("celebrate");
  label(*thanks.body, std::move(message), {.h = 48}, {.color = kSoft});
  button(thanks.buttons(), {.w = 320}, {"확인", kGreen}, std::move(close));
  return *thanks.root;
}

}  // namespace torimel
