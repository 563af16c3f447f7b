// The event panel: its chooser and the four pages behind it.

#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/screens/builders.h"
#include "gear/equipment.h"
#include "online/live/ad_controller.h"
#include "online/live/reward_events.h"
#include "online/live/soul_stone_shop.h"
#include "ui/enter_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

// A row feeds both the event's card and its page header in addEvent. The badge is a pointer to a
// member of Badges, so the table can be a compile-time constant and still say which slot of the
// hub's badges the card will fill.
struct EventLook {
  std::string_view name, art, pitch;
  int grade;
  Ref<Widget> Badges::*badge;
};

// The position in this table is the event's index: buildEvents passes 0 to 3 to addEvent and pairs
// each number with a page builder by hand, so a reordered row needs its call changed too.
constexpr EventLook kEvents[] = {
    {"강화 포인트", "upgrade", "강해진 만큼 포인트가 쌓이고, 다이아로 돌아옵니다", 1, &Badges::event0notice},
    {"출석 보상", "calendar", "7일 동안 날마다 새로운 선물이 열립니다", 2, &Badges::event1notice},
    {"영혼석 교환소", "soul_stones", "모아 둔 영혼석을 전설 장비와 재화로 바꾸세요", 3,
     &Badges::noticeeventsoulstonepanel},
    {"패키지 보상", "gift", "이번 달에 구매한 주간·월간 패키지만큼 더 드립니다", 4,
     &Badges::noticeeventtreasure},
};

// Holds plain references into the widget tree, so it is meant for passing to a builder during
// construction and not for keeping.
struct EventPage {
  // The page's component goes on `root`; the banner has room at its right for a figure.
  Widget &root, &banner, &content;
};

// Adds the event's card to the chooser, and its page to the panel.
EventPage addEvent(Widget& body, int index) {
  const EventLook& look = kEvents[index];
  auto& choice = hub().eventchoosepanel->addChild<Button>(
      Layout{}, action(fmt::format("EnterController.entereventsubpanel({})", index), hub(),
                       &EnterController::entereventsubpanel, index));
  auto& face = plate(choice, gradeCard(look.grade), {.flow = Flow::Column, .padding = kPadding, .gap = 14});
  spotlight(face, goodsArt(look.art));
  label(face, std::string(look.name), {.h = 70}, {.size = 50});
  label(face, std::string(look.pitch), {.h = 130}, {.size = 30, .color = kSoft, .wrap = true});
  buttonFace(face, "보러 가기", kAmber, {.h = 96});
  // Member access binds tighter than .*, so look.badge is read first and the new badge lands in
  // the field it points at.
  hub().badges.*look.badge = badge(choice);

  auto& page = body.column({.gap = kGap});
  page.hide();
  // The page's position here has to equal the index that its card sends to entereventsubpanel.
  // Nothing checks this; it holds because addEvent is called once for each index, in rising order
  // from 0.
  hub().eventsubpanellist.push_back(page);
  auto& banner =
      plate(page, gradeCard(look.grade), {.h = 170, .flow = Flow::Row, .padding = {28, 12}, .gap = 24});
  backButton(banner, action("EnterController.ofeventsubpanel", hub(), &EnterController::ofeventsubpanel));
  image(banner, goodsArt(look.art), {.w = 150});
  auto& words = banner.column({.justify = 0.5f});
  label(words, std::string(look.name), {.h = 64}, {.size = 46, .align = Align::Left});
  label(words, std::string(look.pitch), {.h = 44}, {.size = 30, .color = kSoft, .align = Align::Left});
  return {page, banner, page.row({.gap = 14})};
}

// Call this after addEvent has filled the banner: the well is appended behind the back button,
// picture and words, which puts it at the row's end. The returned text is left for the event's
// component to fill.
Text& bannerFigure(const EventPage& page, Picture picture) {
  auto& figure =
      label(well(page.banner, {.w = 520, .h = 96, .padding = {24, 8}}), "", {}, {.size = 40, .color = kGold});
  figure.setIcon(picture);
  return figure;
}

// The component gets its figures as pairs of a formula's address and the text that shows it, with
// the total in the banner and one row below for each source. A new source needs only another call
// to the lambda.
void buildUpgradePoints(const EventPage& page) {
  auto& event = page.root.add<eventupgradepointpanel>();
  event.parts.push_back({&data.eventtotalupgradepointcount, bannerFigure(page, icon("upgrade", kGreen))});

  auto& sources = card(page.content, {.w = 560, .padding = 20, .gap = 8});
  // The formula must come in by reference, because its address is stored in event.parts and
  // outlives this call. A by-value parameter would leave a pointer to a dead copy.
  const auto source = [&](Picture picture, std::string_view name, const Formula<float>& points) {
    Text& value = statRow(sources, picture, std::string(name));
    // statRow hands back only the value's text, so the row is reached through its parent to
    // replace its height for this card.
    value.parentWidget()->layout.h = 0;
    event.parts.push_back({&points, value});
  };
  source(icon("book-cover", kAmber), "전직의 서", data.eventevolupgradepointcount);
  source(iconOf(Panel::Element), titleOf(Panel::Element), data.eventeleupgradepointcount);
  for (const EquipmentKind kind : kEquipmentKinds) {
    // The kind's enum value is the array index, so the formulas must be stored in the order of the
    // enum, whatever order kEquipmentKinds lists them in.
    source(iconOf(kind), nameOf(kind), data.eventequipmentupgradepointcount[static_cast<int>(kind)]);
  }
  source(iconOf(Panel::Skill), titleOf(Panel::Skill), data.eventskillupgradepointcount);
  source(iconOf(Panel::Legacy), titleOf(Panel::Legacy), data.eventlegacyupgradepointcount);
  source(iconOf(Panel::Accessory), titleOf(Panel::Accessory), data.eventaceupgradepointcount);

  auto& tiers = list(card(page.content, {.padding = 20})).content();
  for (int tier = 0; tier < kUpgradeEventTiers; ++tier) {
    auto& row = listRow(tiers, 140);
    // Each tier shows the same good, the first of the one shared reward. That list must not be
    // empty, since front() on an empty container is undefined.
    goodCell(row, 116, kUpgradeEventReward.goods.front());
    auto& middle = row.column({.gap = 6, .justify = 0.5f});
    heading(middle, fmt::format("{}단계", tier + 1));
    event.progress[tier] = bar(middle, {.h = 44}, kGreen);
    // Tiers count from 0 in code and from 1 on screen: the row headed 1단계 calls getreward(0) and
    // is held in slot 0 of progress, canbtnlist and lockpanellist. Only the button's active face
    // is kept; the other face answers with nopoint.
    event.canbtnlist[tier] =
        gatedButton(row, {.w = 200, .h = 88}, {"받기", kGreen},
                    action(fmt::format("eventupgradepointpanel.getreward({})", tier), event,
                           &eventupgradepointpanel::getreward, tier),
                    action("eventupgradepointpanel.nopoint", event, &eventupgradepointpanel::nopoint))
            .active;
    event.lockpanellist[tier] = claimedMark(row);
  }
}

struct AttendanceReward {
  Ref<Widget> claim, claimed;
};

// One of a day's two rewards over its button, which is grey until the day comes. Once taken, the stamp
// stands in the button's place and leaves the reward in sight.
AttendanceReward attendanceReward(Widget& day, const EventReward& reward, const ButtonLook& look,
                                  Action claim) {
  // These two are shared so that the stamp covers the button exactly: both are 80 high and end 12
  // above the well's bottom. Change one without the other and they drift apart. This kPadding also
  // hides the wider one that addEvent uses.
  constexpr float kPadding = 12, kButtonHeight = 80;
  auto& box = well(day, {.padding = kPadding});
  goodOnShow(box, reward.goods.front(), describe(reward.goods.front()));
  const Ref<Widget> active = gatedButton(box, {.h = kButtonHeight}, look, std::move(claim)).active;
  return {active, claimedMark(box, {.h = kButtonHeight, .anchor = anchor::kBottom, .margin = kPadding})};
}

void buildAttendance(const EventPage& page) {
  auto& event = page.root.add<eventcnfcprpanel>();
  for (int day = 0; day < kAttendanceDays; ++day) {
    auto& column = card(page.content, {.padding = 16, .gap = 12});
    label(column, fmt::format("{}일차", day + 1), {.h = 64}, {.size = 38, .color = kGold});
    // The daily reward differs by day and is claimed from the event's own component.
    const AttendanceReward basic = attendanceReward(
        column, kAttendanceRewards[day], {"받기", kGreen},
        action(fmt::format("eventcnfcprpanel.getreward({})", day), event, &eventcnfcprpanel::getreward, day));
    // The bonus is the same good on each day, and its button goes to AdController with the day's
    // number instead of calling getreward.
    const AttendanceReward bonus = attendanceReward(
        column, kAttendanceAdBonus, {.text = "보너스", .icon = iconOf(Icon::Ad), .textSize = 30},
        action(fmt::format("AdController.showcnfcprad({})", day), AdController::Instance(),
               &AdController::showcnfcprad, day));
    // All five lists share the day as index, so column 1일차 fills slot 0 of each. The lock is put
    // on the whole column and so stands for both rewards.
    event.bagicrewardbtnlist[day] = basic.claim;
    event.bagicrewardokaypanellist[day] = basic.claimed;
    event.adrewardbtnlist[day] = bonus.claim;
    event.adrewardokaypanelllist[day] = bonus.claimed;
    event.cnfcprlockpanellist[day] = lockedMark(column);
  }
}

// One dialog serves the whole shop. Its title, count, slider and cost texts are handed to the
// component, which has to set them for the item being bought.
void buildExchangeConfirm(Widget& root, eventsoulstoneshoppanel& shop) {
  const Dialog confirm = dialog(root, "", {900, 760});

  shop.surebuypanel = confirm.root;
  shop.surename = confirm.title;

  auto& order = well(*confirm.body, {.flow = Flow::Row, .padding = {40, 16}, .gap = 24});
  // The items' pictures lie on top of one another in a single stack, indexed like the exchange
  // table, so the shop can show the one that matches the chosen item.
  auto& pictures = order.stack();
  for (int i = 0; i < kSoulStoneItems; ++i)
    shop.itemimg[i] = goodOnShow(pictures, kSoulStoneExchanges[i].good);
  shop.surebuycount = label(order, "", {}, {.size = 60});
  shop.suresld = slider(
      *confirm.body, action("eventsoulstoneshoppanel.changesld", shop, &eventsoulstoneshoppanel::changesld));
  // The slider picks how many to exchange, so fractions must not come out of it.
  shop.suresld->wholeNumbers = true;
  shop.sureneedcount = statRow(*confirm.body, iconOf(Currency::SoulStone), "보유 / 필요");
  confirm.ask(action("eventsoulstoneshoppanel.exitbuypanel", shop, &eventsoulstoneshoppanel::exitbuypanel),
              {"교환", kGreen},
              action("eventsoulstoneshoppanel.surebuy", shop, &eventsoulstoneshoppanel::surebuy));
}

// The index into kSoulStoneExchanges is also the argument of buy and the slot in canbtn and
// itemimg, so the three stay in step only while both loops run over the same table.
void buildSoulStoneShop(const EventPage& page, Widget& panelRoot) {
  auto& shop = page.root.add<eventsoulstoneshoppanel>();
  hud().showBalance(Panel::Event, Currency::SoulStone, bannerFigure(page, iconOf(Currency::SoulStone)));
  auto& shelves = page.content.column({.gap = 14});
  auto& equipment = shelves.row({.gap = 14});
  auto& supplies = shelves.row({.gap = 14});
  for (int i = 0; i < kSoulStoneItems; ++i) {
    const SoulStoneItem& item = kSoulStoneExchanges[i];
    // The good's type picks the shelf: get_if gives null for anything but a currency, which then
    // goes to the equipment shelf with a top-grade card and no amount.
    const auto* supply = std::get_if<CurrencyGood>(&item.good);
    auto& face = plate(supply ? supplies : equipment, supply ? kCard : gradeCard(kTopGrade),
                       {.flow = Flow::Column, .padding = 20, .gap = 8});
    label(face, std::string(item.name), {.h = 44}, {.size = 34});
    auto& middle = face.row({});
    goodOnShow(middle, item.good);
    if (supply) {
      auto& words = middle.column({.gap = 8, .justify = 0.5f});
      label(words, countText(supply->amount), {.h = 60}, {.size = 46});
      // This test sits inside the currency branch, so the key item must stay a currency good;
      // otherwise deongeonkeycount is not set here.
      if (i == kSoulStoneKeyItem) {
        auto& limit = well(words, {.h = 56, .flow = Flow::Row, .padding = {14, 4}});
        label(limit, "오늘 교환", {}, {.size = 26, .color = kSoft});
        shop.deongeonkeycount = label(limit, "", {}, {.size = 30, .color = kGold});
      }
    }
    const KitButton buy = gatedButton(
        face, {.h = 80}, {.fill = kGreen, .price = iconOf(Currency::SoulStone)},
        action(fmt::format("eventsoulstoneshoppanel.buy({})", i), shop, &eventsoulstoneshoppanel::buy, i),
        action("eventsoulstoneshoppanel.nosoulstone", shop, &eventsoulstoneshoppanel::nosoulstone));
    // The cost comes from a fixed table, so the price is written once, for a single exchange.
    buy.price->set(std::to_string(item.cost));
    shop.canbtn[i] = buy.active;
  }
  buildExchangeConfirm(panelRoot, shop);
}

void buildPackageRewards(const EventPage& page) {
  auto& event = page.root.add<eventtreasurepanel>();
  event.count = bannerFigure(page, {});
  auto& tiers = page.content.grid({.gap = 14, .columns = 3});
  for (int tier = 0; tier < kPackageEventTiers; ++tier) {
    // Integer division gives neighbouring tiers the same card: tiers 0 and 1 get grade 1, tiers 2
    // and 3 get grade 2.
    auto& face = plate(tiers, gradeCard(1 + tier / 2), {.flow = Flow::Column, .padding = 22, .gap = 8});
    label(face, fmt::format("패키지 {}회 구매", kPackageEventGoals[tier]), {.h = 48},
          {.size = 36, .color = kGold});
    auto& goods = face.row({});
    for (const Good& good : kPackageEventRewards[tier].goods) {
      // std::get throws if a reward holds another kind of good, so package rewards must be
      // currencies.
      goodOnShow(goods, good, countText(std::get<CurrencyGood>(good).amount));
    }
    event.canget[tier] = gatedButton(face, {.h = 80}, {"받기", kGreen},
                                     action(fmt::format("eventtreasurepanel.getreward({})", tier), event,
                                            &eventtreasurepanel::getreward, tier))
                             .active;
    event.okay[tier] = claimedMark(face);
  }
}

}  // namespace

void buildEvents(const MainLayers& layers) {
  const MenuFrame frame = menuFrame(layers.panels, Panel::Event, {Currency::Diamond});
  // Has to be set before the first addEvent, which adds its card to this row.
  hub().eventchoosepanel = frame.body->row({.gap = kGap});
  // Opening the panel runs the same call as a page's back button, so a page left open last time
  // does not greet the player.
  hub().panel(Panel::Event).opened = [] { hub().ofeventsubpanel(); };
  buildUpgradePoints(addEvent(*frame.body, 0));
  buildAttendance(addEvent(*frame.body, 1));
  // The shop also takes the panel's root, so that its dialog lies over the whole panel and not
  // inside the page's column.
  buildSoulStoneShop(addEvent(*frame.body, 2), *frame.root);
  buildPackageRewards(addEvent(*frame.body, 3));
}

}  // namespace torimel
