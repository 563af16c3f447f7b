// The pass panel: for each pass, its progress and its offer beside the tiers of both tracks.

#include "online/live/passes.h"

#include "content/kit/figures.h"
#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/screens/builders.h"
#include "content/screens/checkout.h"
#include "ui/enter_controller.h"

namespace torimel {
namespace {

using namespace theme;

// Up to ten tiers fit as two rows of five; a pass with more gets a scrolling list.
constexpr int kTiersInARow = 5, kTiersOnAScreen = 10;

// The fixed words of a pass. The goal is a format string and needs exactly one place for the
// tier's number.
struct PassLook {
  std::string_view name, counts, goal, pitch;
  // The costume that the premium track pays, if it pays one.
  std::optional<int> costume;
};

// Indexed by pass number, as are the panel's views, the tabs and the rewards. The first row leaves
// the costume out, which makes it empty.
constexpr PassLook kLooks[kPasses] = {
    {"일일패스", "몬스터 처치 수", "{}마리", "프리미엄 보상을 매일 함께 받으세요"},
    {"레벨패스", "영웅 레벨", "Lv. {}", "전용 코스튬과 추가 다이아를 받으세요", 1},
    {"스테이지패스", "최고 스테이지", "스테이지 {}", "전용 코스튬과 추가 다이아를 받으세요", 2},
};

// Builds one reward as a button with two marks stacked on it, and returns the marks as the tier's
// view, the locked one first. The track and numbers form the action's name: pass 0, free, tier 3
// gives "passpanel.pass0freegetreward(3)".
passpanel::Tier buildClaim(Widget& parent, passpanel& passes, int pass, PassTrack track, int tier) {
  const bool free = track == PassTrack::Free;
  auto& place = parent.stack();
  auto& claim = place.addChild<Button>(
      Layout{}, action(fmt::format("passpanel.pass{}{}getreward({})", pass, free ? "free" : "pri", tier),
                       passes, &passpanel::getreward, pass, track, tier));
  auto& face =
      plate(claim, buttonPlate(free ? kBlue : kPurple), {.flow = Flow::Row, .padding = {16, 12}, .gap = 6});
  const Good reward = passReward(pass, track, tier);
  image(face, pictureOf(reward), {.w = 76});
  auto& words = face.column({.justify = 0.5f});
  // Null when the reward is not a currency; such a good is described in words instead of by an
  // amount.
  const auto* amount = std::get_if<CurrencyGood>(&reward);
  label(words, free ? "무료" : "프리미엄", {.h = 32}, {.size = 24});
  label(words, amount ? amountText(amount->amount) : describe(reward), {.h = 46}, {.size = 36});

  return {lockedMark(place), claimedMark(place)};
}

// Gives each tier a column with its goal on top, then the free reward, then the premium one.
void buildTiers(Widget& page, passpanel& passes, int pass) {
  Layout grid{.flow = Flow::Grid, .gap = 14, .columns = kTiersInARow};
  const bool scrolls = passTiers(pass) > kTiersOnAScreen;
  // Only the scrolling grid sets a row height. Eleven tiers make three rows of 330, taller
  // together than the screen's two.
  if (scrolls) grid.rowHeight = 330;
  auto& frame = card(page, {.padding = 20});
  Widget& tiers = scrolls ? list(frame, {}, grid).content() : frame.stack(grid);
  for (int tier = 0; tier < passTiers(pass); ++tier) {
    auto& column = well(tiers, {.padding = 12, .gap = 10});
    // The format comes from a table picked at run time, hence fmt::runtime, which gives up the
    // compile-time check. With "{}마리" and a goal of 500 the label reads "500마리".
    label(column, fmt::format(fmt::runtime(kLooks[pass].goal), passGoal(pass, tier)), {.h = 50},
          {.color = kGold});
    // Appended in tier order, so the position in each vector is the tier's number. Building a pass
    // twice would break this.
    passes.views[pass].free.push_back(buildClaim(column, passes, pass, PassTrack::Free, tier));
    passes.views[pass].premium.push_back(buildClaim(column, passes, pass, PassTrack::Premium, tier));
  }
}

// Lists all that the premium track pays.
Product premiumProduct(int pass) {
  // Currency rewards are added up into one item, while each other good keeps its own. Tiers paying
  // 100, a costume and 200 give the costume first and then 300 diamonds.
  Product product{fmt::format("{} 프리미엄", kLooks[pass].name), goodsArt("medal"),
                  priceText(passPrice(pass))};
  float total = 0;
  for (int tier = 0; tier < passTiers(pass); ++tier) {
    const Good reward = passReward(pass, PassTrack::Premium, tier);
    if (const auto* paid = std::get_if<CurrencyGood>(&reward)) {
      // The kind of currency is not looked at, and the sum is listed as diamonds below, so the
      // total relies on the premium track paying no other currency.
      total += paid->amount;
    } else {
      product.items.push_back(productItem(reward));
    }
  }
  product.items.push_back(productItem(diamonds(total)));
  // Changes the item just added, so it must directly follow the push. The pass without a costume
  // opens daily, so its amount is worded as a maximum per day.
  product.items.back().amount.insert(0, kLooks[pass].costume ? "최대 " : "매일 최대 ");
  return product;
}

// Builds the side card. A pass with a costume shows the hero wearing it on a stage, and the others
// show a medal.
void buildSummary(Widget& page, passpanel& passes, int pass, const Checkout& checkout) {
  const PassLook& look = kLooks[pass];
  auto& side =
      plate(page, gradeCard(pass + 1), {.w = 460, .flow = Flow::Column, .padding = kPadding, .gap = 10});
  auto& picture = spotlight(side, look.costume ? Picture() : goodsArt("medal"));
  if (look.costume) heroIn(picture.addChild<Stage>(Layout{.h = 380}, Vec2{0.5f, 0.96f}, 1.1f), *look.costume);
  label(side, std::string(look.counts), {.h = 48}, {.size = 34});
  passes.views[pass].progress = bar(side, {.h = 48}, kGreen);

  // The notice for owners and the offer share one place. The panel holds the offer as buypanel, so
  // hiding it leaves the notice in view.
  auto& premium = side.stack({.h = 230, .margin = {0, 10, 0, 0}});
  auto& owned = well(premium, {.justify = 0.5f});
  image(owned, icon("crown", kAmber), {.h = 100});
  label(owned, "프리미엄 이용 중", {.h = 50}, {.size = 36, .color = kGold});

  auto& offer = well(premium, {.gap = 4});
  passes.views[pass].buypanel = offer;
  label(offer, "프리미엄 패스", {.h = 46}, {.size = 36, .color = kGold}).setIcon(icon("crown", kAmber));
  label(offer, std::string(look.pitch), {}, {.size = 24, .color = kSoft});
  // The button's price and the checkout use the same product, so both show the same price and
  // contents.
  const Product product = premiumProduct(pass);
  button(offer, {.h = 88}, {product.price, kAmber},
         checkout.sell(product, action(fmt::format("passpanel.pass{}pripass", pass), passes,
                                       &passpanel::pripass, pass)));
}

}  // namespace

// The checkout has to exist before the pages, because each summary asks it for the action that
// sells its pass.
void buildPasses(const MainLayers& layers, PurchaseClient& store) {
  const MenuFrame frame = menuFrame(layers.panels, Panel::Pass, {Currency::Diamond}, {.flow = Flow::Column});
  auto& passes = frame.root->add<passpanel>();
  const Checkout checkout(store, *frame.root, "프리미엄 보상이 열렸습니다. 목표를 달성할 때마다 받아 가세요",
                          action("passpanel.exitthankspanel", passes, &passpanel::exitthankspanel));
  passes.thankspanel = checkout.thanks();
  // Leaving the panel also hides the thanks, so they do not greet the player at the next visit.
  hub().panel(Panel::Pass).closing.push_back(action({}, checkout.thanks(), &Widget::hide));

  std::vector<std::string> names;
  for (const PassLook& look : kLooks) names.emplace_back(look.name);
  frame.tabs(*frame.body, names);
  // Pages are added in the order of the tab names above, and each runs checkcanpass for its own
  // pass.
  for (int pass = 0; pass < kPasses; ++pass) {
    auto& page = frame.page(*frame.body, action({}, passes, &passpanel::checkcanpass, pass),
                            {.flow = Flow::Row, .gap = kGap});
    buildSummary(page, passes, pass, checkout);
    buildTiers(page, passes, pass);
  }
}

}  // namespace torimel
