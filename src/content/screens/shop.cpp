// The shop's three tabs.

#include "online/live/shop.h"

#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/screens/builders.h"
#include "content/screens/checkout.h"
#include "online/live/ad_controller.h"
#include "ui/enter_controller.h"

namespace torimel {
namespace {

using namespace theme;

// `art` is a key for `goodsArt`, not a text to show, and `grade` picks the style of the card
// through `gradeCard`.
struct SlotLook {
  std::string name, art;
  int grade;
};

// Binds a method of the shop to one index and names the action after both: `buydia` with 2 becomes
// "shoppanel.buydia(2)". The instance is fetched right here, so the shop component has to exist
// before any tab is built.
Action handler(std::string_view name, void (shoppanel::*run)(int) const, int index) {
  return action(fmt::format("shoppanel.{}({})", name, index), shoppanel::Instance(), run, index);
}

// Both the card and the checkout's product show these lines, so the two can't disagree.
std::vector<Product::Item> adRemovalPerks() {
  return {{iconOf(Panel::Buff), "버프", "상시 적용"},
          {iconOf(Panel::PowerSaving), "휴식 보상", "2배"},
          {icon("play-button", kGreen), "광고 보상", "바로 받기"}};
}

// Turns an offer into the action of its card: the checkout receives the product to present and
// `grant`, the shop's handler for it. Ad removal is recognised by address, so callers have to pass
// `kAdRemovalOffer` itself; a copy would be listed by its goods instead of its perks.
Action sell(const Checkout& checkout, const SlotLook& look, const Offer& offer, Action grant) {
  Product product{look.name, goodsArt(look.art), priceText(offer.price)};
  if (&offer == &kAdRemovalOffer) {
    product.items = adRemovalPerks();
  } else {
    for (const Good& good : offer.goods) product.items.push_back(productItem(good));
  }
  return checkout.sell(std::move(product), std::move(grant));
}

// A card that is a button as a whole; returns its face.
Widget& slot(Widget& parent, int grade, Action click) {
  return plate(parent.addChild<Button>(Layout{}, std::move(click)), gradeCard(grade),
               {.flow = Flow::Column, .padding = 22, .gap = 10});
}

// Builds the upper part shared by the free and the paid cards; the caller adds the footnote and
// the button to the returned face. `good` has to hold a `CurrencyGood`, or `std::get` throws.
Widget& diamondSlot(Widget& parent, const SlotLook& look, const Good& good, Action click) {
  auto& face = slot(parent, look.grade, std::move(click));
  label(face, look.name, {.h = 70}, {.size = 38});
  spotlight(face, goodsArt(look.art), {.margin = {-12, 0}});
  label(face, amountText(std::get<CurrencyGood>(good).amount), {.h = 76}, {.size = 54, .color = kSky})
      .setIcon(iconOf(Currency::Diamond));
  return face;
}

Text& footnote(Widget& face, std::string text) {
  return label(well(face, {.h = 64, .padding = 8}), std::move(text), {}, {.size = 28, .color = kGold});
}

// The free card is `buydia` index 0, and the paid packs follow from 1.
void buildDiamondTab(Widget& page, const Checkout& checkout) {
  shoppanel& shop = shoppanel::Instance();
  auto& free = diamondSlot(page, {"무료 다이아", "diamonds_free", 1}, diamonds(kAdDiamonds),
                           handler("buydia", &shoppanel::buydia, 0));
  footnote(free, "1시간마다 한 번");
  buttonFace(free, "무료로 받기", kGreen, {.h = 96}).setIcon(iconOf(Icon::Ad));
  // The cover goes on last, over the finished card. `std::tie` stores the cover and its text
  // separately, so the shop can write the waiting time, which starts empty.
  std::tie(shop.adokaybtn, shop.adcooltime) = stampedCover(free, iconOf(Icon::Clock), "");

  // In the order of `kDiamondOffers`; the loop below pairs the two by index.
  const SlotLook packs[kDiamondPacks] = {{"다이아 한 줌", "diamonds_heap", 2},
                                         {"다이아 주머니", "diamonds_pouch", 2},
                                         {"다이아 항아리", "diamonds_pot", 3},
                                         {"다이아 궤짝", "diamonds_chest", 4}};
  for (int i = 0; i < kDiamondPacks; ++i) {
    const Offer& offer = kDiamondOffers[i];
    // The offer's first good is the diamonds in large print, its last one the extra in the
    // footnote. Pack 0 calls `buydia(1)`, because 0 is the free card.
    auto& face = diamondSlot(page, packs[i], offer.goods.front(),
                             sell(checkout, packs[i], offer, handler("buydia", &shoppanel::buydia, i + 1)));
    footnote(face, describe(offer.goods.back())).setIcon(pictureOf(offer.goods.back()));
    buttonFace(face, priceText(offer.price), kAmber, {.h = 96});
  }
}

// References into the widget tree, which owns both; they let the caller finish a card whose frame
// is already built.
struct PackageSlot {
  // The room beside the picture, and the note at the right of the name.
  Widget& contents;
  Text& note;
};

// Every growth step passes the same `package`, so `buypackage` is not told by its argument which
// step was pressed.
PackageSlot packageSlot(Widget& parent, const Checkout& checkout, int package, const SlotLook& look,
                        const Offer& offer) {
  auto& face = slot(parent, look.grade,
                    sell(checkout, look, offer, handler("buypackage", &shoppanel::buypackage, package)));
  auto& head = face.row({.h = 48});
  label(head, look.name, {}, {.size = 36, .align = Align::Left});
  auto& note = label(head, "", {.w = 160}, {.size = 30, .color = kGold, .align = Align::Right});
  auto& middle = face.row({.gap = 12});
  spotlight(middle, goodsArt(look.art), {.margin = -10});
  auto& contents = middle.column({.w = 330, .gap = 6, .justify = 0.5f});
  buttonFace(face, priceText(offer.price), kAmber, {.h = 76});
  return {contents, note};
}

void listItem(Widget& column, const Product::Item& item) {
  label(column, item.name + " " + item.amount, {.h = 38}, {.size = 30, .align = Align::Left})
      .setIcon(item.picture);
}

// Amounts stand one beneath the other, and the pieces of equipment side by side under them.
void listGoods(Widget& column, const Goods& goods) {
  // Made at the first piece of equipment, so an offer of currencies alone gets no empty row. Two
  // pieces share this one row; a currency listed after them would stand below it.
  Widget* outfit = nullptr;
  for (const Good& good : goods) {
    if (std::holds_alternative<CurrencyGood>(good)) {
      listItem(column, productItem(good));
      continue;
    }
    if (!outfit) outfit = &column.row({.h = 74, .gap = 8});
    goodCell(*outfit, 74, good);
  }
}

void buildPackageTab(Widget& page, const Checkout& checkout) {
  shoppanel& shop = shoppanel::Instance();
  // Indexed by package number, although the grid is filled in another order: 0, 2, 4 in the first
  // row of three and 1, 3, 5 in the second.
  std::array<Ref<Widget>, kPackages> places;
  // The weekly packages share a column, and so do the monthly ones.
  for (const int package : {0, 2, 4, 1, 3, 5}) places[package] = page.stack();

  const PackageSlot adRemoval = packageSlot(*places[kAdRemovalPackage], checkout, kAdRemovalPackage,
                                            {"광고 제거", "no_ads", 1}, kAdRemovalOffer);
  adRemoval.note.set("영구");
  for (const Product::Item& perk : adRemovalPerks()) listItem(adRemoval.contents, perk);

  // All steps are stacked in a single grid cell, each in a stack of its own, so that `pack1list`
  // can show or hide them one by one.
  for (int step = 0; step < kGrowthSteps; ++step) {
    shop.pack1list[step] = places[kGrowthPackage]->stack();
    const PackageSlot growth =
        packageSlot(*shop.pack1list[step], checkout, kGrowthPackage,
                    {fmt::format("성장 패키지 {}단계", step + 1), "gift", 1}, kGrowthOffers[step]);
    growth.note.set(fmt::format("총 {}단계", kGrowthSteps));
    listGoods(growth.contents, kGrowthOffers[step].goods);
  }

  // Has to follow the package numbers: entry 0 belongs to `kFirstPeriodicPackage`, entry 1 to the
  // next.
  const SlotLook periodic[] = {{"주간 던전 패키지", "keys_pouch", 2},
                               {"주간 장신구 패키지", "jewels_box", 2},
                               {"월간 던전 패키지", "keys_chest", 3},
                               {"월간 장신구 패키지", "jewels_chest", 3}};
  for (int package = kFirstPeriodicPackage; package < kPackages; ++package) {
    const PeriodicPackage& rules = periodicPackage(package);
    const SlotLook& look = periodic[package - kFirstPeriodicPackage];
    // The teaser goes in before the package's own stack and so lies beneath it. It comes into view
    // when that stack is hidden.
    if (rules.needsTopLevel) {
      auto& teaser = card(*places[package], {.margin = 4});
      image(teaser, goodsArt(look.art)).tint = kUnlit;
      label(teaser, "영웅 Lv. 1000 달성 시 오픈", {.h = 50}).setIcon(iconOf(Icon::Lock));
    }
    // From here on `places` points to the inner stack, so the "bought" cover added below hides
    // together with the card and never lies over the teaser.
    places[package] = shop.packslot[package] = places[package]->stack();
    const PackageSlot made = packageSlot(*places[package], checkout, package, look, rules.offer);
    shop.packcounttt[package] = made.note;
    listGoods(made.contents, rules.offer.goods);
  }

  // Runs after all cards are built, so that the covers lie on top. The growth package gets one
  // cover over all its steps, not one for each.
  for (int package = 0; package < kPackages; ++package) {
    shop.okaybtn[package] = stampedCover(*places[package], iconOf(Icon::Check), "구매 완료").first;
  }
}

void buildMileageTab(Widget& page) {
  shoppanel& shop = shoppanel::Instance();
  for (int i = 0; i < kMileageItems; ++i) {
    const MileageItem& item = kMileageExchanges[i];
    const CurrencyGood& good = std::get<CurrencyGood>(item.good);
    // The cost sets the grade: 499 gives 1, 500 and 999 give 2, 1000 gives 3.
    const int grade = item.cost < 500 ? 1 : item.cost < 1000 ? 2 : 3;
    auto& face = plate(page, gradeCard(grade), {.flow = Flow::Column, .padding = 20, .gap = 8});
    label(face, std::string(nameOf(good.currency)), {.h = 44});
    goodOnShow(face, good, countText(good.amount));
    // Takes two actions, the exchange and `nospecial` for when it is barred. The active part goes
    // to `specialcanbuy` under the same index that `buyspecial` receives.
    const KitButton buy =
        gatedButton(face, {.h = 84}, {.fill = kGreen, .price = iconOf(Currency::SpecialPoint)},
                    handler("buyspecial", &shoppanel::buyspecial, i),
                    action("shoppanel.nospecial", shop, &shoppanel::nospecial));
    buy.price->set(amountText(item.cost));
    shop.specialcanbuy[i] = buy.active;
  }
}

}  // namespace

void buildShop(const MainLayers& layers, PurchaseClient& store) {
  const MenuFrame frame = menuFrame(layers.panels, Panel::Shop, {Currency::Diamond, Currency::SpecialPoint},
                                    {.flow = Flow::Column});
  // Comes before the tabs, because their builders and `handler` reach the component through
  // `Instance()`.
  auto& shop = frame.root->add<shoppanel>();
  // Serves the thanks panel and the closing of the shop alike, so leaving the shop also puts the
  // thanks away.
  const Action closeThanks = action("shoppanel.exitthankpanel", shop, &shoppanel::exitthankpanel);
  const Checkout checkout(store, *frame.root, "상품이 지급되었습니다", closeThanks);
  shop.thankpanel = checkout.thanks();
  hub().panel(Panel::Shop).closing.push_back(closeThanks);

  frame.tabs(*frame.body, {"다이아", "패키지", "마일리지"});
  // Ties each tab's page to the method that refreshes it. The calls below follow the order of the
  // tab titles.
  const auto page = [&](void (shoppanel::*refresh)() const, int columns) -> Widget& {
    return frame.page(*frame.body, action({}, shop, refresh),
                      {.flow = Flow::Grid, .gap = 16, .columns = columns});
  };
  buildDiamondTab(page(&shoppanel::checkdiashop, 5), checkout);
  buildPackageTab(page(&shoppanel::checkpackage, 3), checkout);
  buildMileageTab(page(&shoppanel::checkspecialpointshop, 5));
}

}  // namespace torimel
