// The accessory panel: the strip of accessories, the view of one, and its dialogs.

#include "content/accessory_looks.h"
#include "content/kit/menu_frame.h"
#include "content/kit/odds_table.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "gear/accessory_panel.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

constexpr int kStars = 6;
// The grade whose frame every accessory stands in.
constexpr int kAccessoryFrame = 3;
// The slots in the order in which they unlock.
constexpr int kSlotOrder[] = {0, 2, 1};

Picture slotIcon(int slot) {
  return std::array{iconOf(Icon::Magic), iconOf(Panel::Element), icon("cracked-shield", kAmber)}.at(slot);
}

// Each lit star is a child of the grey star in its place, and the portrait keeps just the lit
// ones, from left to right. Hiding an entry therefore uncovers the grey star and leaves the row's
// width as it was. Entries are appended, so a second call for the same portrait would leave it
// with 12.
void addStars(Widget& parent, AccessoryPortrait& portrait) {
  auto& row = parent.row({.h = 48, .gap = 6, .justify = 0.5f});
  for (int k = 0; k < kStars; ++k) {
    auto& unlit = image(row, icon("round-star", kGrey), {.w = 48});
    portrait.stars.push_back(image(unlit, icon("round-star", kAmber)));
  }
}

// Tile n stands for accessory n in the look, the tap handler and panel.tiles alike, so the three
// must keep the same index.
void buildStrip(Widget& parent, acepanel& panel) {
  auto& strip = card(parent, {.h = 176, .flow = Flow::Row, .padding = {16, 0}, .gap = 4});
  for (int n = 0; n < kAccessories; ++n) {
    const ItemCellView cell =
        itemCell(strip.stack(), 136, kAccessoryFrame, panel.look(n).picture,
                 action(fmt::format("acepanel.tapacepanel({})", n), panel, &acepanel::tapacepanel, n));
    cell.picture->layout.margin = 10;
    // Unlike the cell's own lock this one lets a tap through, so that the player can see what is to come.
    auto& unowned = plate(*cell.root, kShade);
    image(unowned, iconOf(Icon::Lock), {.w = 44, .h = 44, .anchor = anchor::kBottomRight, .margin = 8});
    panel.tiles[n] = {cell.selected, unowned, cell.caption};
  }
}

void buildShowcase(Widget& parent, acepanel& panel) {
  const Showcase view = showcase(parent, {.grow = 0.5f});
  Widget &display = *view.middle, &box = *view.foot;
  box.layout.gap = 10;
  effect(display, "shine", 1.3f);
  panel.info.picture = image(display, {}, {.margin = {50, 30}});
  panel.info.picture->entrance = Motion::Breathe;
  panel.info.level = label(display, "", {.h = 64, .anchor = anchor::kTop},
                           {.size = 50, .color = kGold, .align = Align::Left});
  panel.info.name = label(plate(box, kShade, {.h = 64}), "", {}, {.size = 44});
  addStars(box, panel.info);

  // Builds one row and hands back two labels: the value through the parameter, the name as the
  // result. The first row keeps both, so its name can be set later; the second keeps just the
  // value, because its name is fixed to 마력 right here.
  const auto stat = [&](Ref<Text>& value) -> Text& {
    auto& row = well(box, {.h = 72, .flow = Flow::Row, .padding = {20, 6}});
    auto& name = label(row, "", {.grow = 1.4f}, {.size = 30, .color = kSoft, .align = Align::Left});
    value = label(row, "", {}, {.size = 34, .align = Align::Right});
    return name;
  };
  panel.infoaceeffectname = stat(panel.infoaceeffectpower);
  auto& magic = stat(panel.infoacemagicpower);
  magic.set("마력");
  magic.setIcon(iconOf(Icon::Magic));
}

void buildEnhancement(Widget& parent, acepanel& panel) {
  auto& box = card(parent, {.h = 280, .padding = 22, .gap = 14});
  auto& top = box.row({.gap = 14});
  panel.upgradeper = label(well(top, {.padding = 10}), "", {}, {.size = 40, .color = kGood});
  panel.safecount = ingredient(top, "하락방지 (레드스톤)", iconOf(Currency::AceSafeStone)).count;
  const Layout buttonBox{.w = 300};
  const KitButton toggle =
      button(top, buttonBox, {"", kDusk}, action("acepanel.onoffsafe", panel, &acepanel::onoffsafe));
  panel.safeonoff = plate(*toggle.active, buttonPlate(kAmber));
  panel.safetext = toggle.text;

  // Tapping leads to checkupgradeace, not straight to upgradeace, which the dialog about missing
  // protection calls once confirmed. The root and the active part are kept separately, so the
  // whole button and its active part can be switched independently.
  const KitButton enhance = gatedButton(
      box, {}, {.text = "강화", .fill = kGreen, .price = iconOf(Currency::AceUpgradeStone), .textSize = 40},
      action("acepanel.checkupgradeace", panel, &acepanel::checkupgradeace),
      action("acepanel.noupgrade", panel, &acepanel::noupgrade));
  enhance.price->layout.grow = 1.1f;
  panel.upgradebtn = enhance.root;
  panel.canupgradebtn = enhance.active;
  panel.infoaceupgradecost = enhance.price;

  auto& transcend = box.row({.gap = 14});
  // chdnjfbtn is the whole row with both ingredients, while canchdnjfbtn further down is just the
  // active part of its button. The stone is a fixed currency, so its count is enough; the material
  // has no name yet, so its name label is kept too.
  panel.chdnjfbtn = transcend;
  panel.chdnjfstonecostcount = ingredient(transcend, Currency::AceChdnjfStone).count;
  const Ingredient material = ingredient(transcend);
  panel.chdnjfneedname = material.name;
  panel.chdnjfneedcount = material.count;
  panel.canchdnjfbtn = gatedButton(transcend, buttonBox, {"초월", kPurple, icon("round-star", kAmber)},
                                   action("acepanel.chdnjface", panel, &acepanel::chdnjface),
                                   action("acepanel.nochdnjf", panel, &acepanel::nochdnjf))
                           .active;
}

// A question with a warning beneath it.
Widget& confirmation(Widget& root, std::string title, std::string question, std::string warning,
                     const ButtonLook& goAhead, Action confirm,
                     const std::function<Action(Widget& dialog)>& cancel) {
  const Dialog sure = dialog(root, std::move(title), {900, 460});

  auto& words = well(*sure.body, {.justify = 0.5f});
  label(words, std::move(question), {.h = 56}, {.size = 36});
  label(words, std::move(warning), {.h = 44}, {.size = 28, .color = kBad});
  // cancel is a function because the action may need the dialog itself, which exists only from
  // here on. It is called once, before this function returns, so a caller's lambda may capture its
  // locals by reference.
  sure.ask(cancel(*sure.root), goAhead, std::move(confirm));
  return *sure.root;
}

// The slot number selects the view, the row of kRandomStatSlots and the argument of the handlers,
// and it ends their names: slot 2 gets acepanel.checkrandomstat2.
void buildSlot(Widget& parent, Widget& root, acepanel& panel, int slot) {
  const auto handler = [slot](std::string_view name) { return fmt::format("acepanel.{}{}", name, slot); };
  acepanel::RandomStat& view = panel.randomstat[slot];
  auto& row = plate(parent, kRow, {.flow = Flow::Row, .padding = {14, 6}, .gap = 16});
  view.img = image(row, {}, {.w = 78, .h = 78});
  image(*view.img, slotIcon(slot), {.margin = 11});
  view.grade = label(row, "", {.w = 96}, {.color = kSoft});
  view.power = label(row, "", {}, {.size = 34, .align = Align::Left});

  const KitButton reroll =
      gatedButton(row, {.w = 290, .h = 78}, {.text = "변경", .price = iconOf(Currency::Dice)},
                  action(handler("checkrandomstat"), panel, &acepanel::checkrandomstat, slot),
                  action("acepanel.nodice", panel, &acepanel::nodice));
  reroll.price->set(floatText(kDicePerReroll));
  reroll.price->layout.grow = 1;
  // One action serves both holding the button down and the confirming button of the dialog below,
  // while a plain tap goes through checkrandomstat first. Letting go calls offt for the same slot.
  const Action roll = action(handler("changerandomstat"), panel, &acepanel::changerandomstat, slot);
  view.can = reroll.active;
  view.repeat = HoldToRepeat::on(*reroll.active, roll);
  reroll.active->release = action({}, panel, &acepanel::offt, slot);

  auto& lock = plate(row, kWell, {.overlay = true, .flow = Flow::Row, .padding = {26, 6}, .gap = 28});
  // The lock covers the whole row and blocks taps, so the reroll button beneath can't be reached
  // while it shows. It is added after the row's other pieces to lie above them.
  lock.blocks = true;
  image(lock, iconOf(Icon::Lock), {.w = 54});
  label(lock, std::string(kRandomStatSlots[slot].label), {}, {.color = kSoft, .align = Align::Left});
  label(lock, fmt::format("강화 +{} 달성 시 오픈", kRandomStatSlots[slot].unlockLevel), {},
        {.size = 28, .color = kSoft, .align = Align::Right});
  view.lock = lock;

  // back() needs a list that isn't empty, so provideNames must have run before this. With its last
  // entry, 전설, the title reads 전설 등급 능력.
  view.sure = confirmation(
      root, hud().randomstatgradelist.back() + " 등급 능력", "가장 높은 등급입니다. 그래도 변경하시겠습니까?",
      fmt::format("주사위 {}개를 쓰고, 지금의 능력은 사라집니다", kDicePerReroll), {"변경", kRed}, roll,
      [&](Widget& sure) { return hideAction(handler("closesure"), sure); });
}

Widget& buildOdds(Widget& root) {
  const Dialog odds = dialog(root, "랜덤 능력 확률", {1500, 760});
  std::vector<std::string> headings{"확률"};
  for (const int slot : kSlotOrder) headings.emplace_back(kRandomStatSlots[slot].label);
  // Column 0 holds the grade's chance, and the others follow kSlotOrder, as the headings do:
  // column 2 shows slot 2 and column 3 shows slot 1. A change of order in just one of the two
  // places would put ranges under the wrong heading.
  oddsTable(*odds.body, headings, [](int grade, int column) {
    if (column == 0) return changeper(kRandomStatOdds[grade]);
    const int slot = kSlotOrder[column - 1];
    const auto [low, high] = randomStatRange(slot, grade);
    return randomStatValueText(slot, low) + " ~ " + randomStatValueText(slot, high);
  });
  odds.closeWith(hideAction("acepanel.exitperpanel", *odds.root));
  return *odds.root;
}

void buildRandomStats(Widget& parent, Widget& root, acepanel& panel) {
  auto& box = card(parent, {.padding = {22, 16, 22, 22}, .gap = 8});
  auto& head = box.row({.h = kControl, .gap = kGap});
  heading(head, "랜덤 능력");
  // The dialog comes first, since the button beside the heading needs it for its action. It hangs
  // on the panel's root and not on this card, so the card's box doesn't confine it.
  panel.perpanel = buildOdds(root);
  button(head, {.w = 200}, {.text = "확률 보기", .textSize = 30},
         showAction("acepanel.showperpanel", *panel.perpanel));
  for (const int slot : kSlotOrder) buildSlot(box, root, panel, slot);
}

void buildLock(Widget& parent, acepanel& panel) {
  // The overlay takes no place in the column but lies across it and blocks taps, so enhancement
  // and rerolls are out of reach while it shows. The strip and the showcase lie outside this
  // column and stay usable.
  auto& lock = card(parent, {.overlay = true, .justify = 0.5f});
  lock.blocks = true;
  image(lock, iconOf(Icon::Lock), {.h = 120});
  label(lock, "아직 보유하지 않은 장신구입니다", {.h = 70}, {.size = 44, .color = kGold});
  const auto hint = [&](std::string text) -> Text& {
    return label(lock, std::move(text), {.h = 56}, {.color = kSoft});
  };
  auto& craftable = hint(fmt::format("영웅 Lv. {}부터 제작 메뉴에서 만들 수 있습니다", kMaxHeroLevel));
  craftable.setIcon(iconOf(Panel::Crafting));
  panel.craftable = craftable;
  panel.uncraftable = hint("제작법이 전해지지 않는 전설 속의 장신구입니다");
  panel.lockpanel = lock;

  auto& features = lock.row({.h = 310, .margin = {0, 20, 0, 0}, .gap = kGap});
  const auto feature = [&](Picture picture, std::string name, std::string explanation) {
    auto& box = well(features);
    image(box, picture);
    label(box, std::move(name), {.h = 46}, {.size = 34});
    label(box, std::move(explanation), {.h = 76}, {.size = 26, .color = kSoft, .wrap = true});
  };
  feature(iconOf(Currency::AceUpgradeStone), "강화하기", "레벨이 오를수록\n마력과 효과가 커집니다");
  feature(icon("round-star", kAmber), "초월하기",
          fmt::format("{}레벨마다 초월해\n한계를 넘습니다", kLevelsPerTranscendence));
  feature(iconOf(Currency::Dice), "능력 굴리기", "주사위를 굴려\n랜덤 능력을 얻습니다");
}

void buildResult(Widget& page, AccessoryPortrait& portrait, std::string_view burst, Color color) {
  portrait.name = label(page, "", {.h = 76}, {.size = 52, .color = color});
  portrait.level = label(page, "", {.h = 76}, {.size = 64});
  addStars(page, portrait);
  auto& display = page.stack();
  portrait.picture = image(display, {}, {.w = 380, .h = 380});
  portrait.picture->entrance = Motion::Pop;
  effect(display, burst, 1.3f);
}

void buildOverlay(Widget& root, acepanel& panel) {
  const Dialog overlay = dialog(root, "", {960, 880});
  panel.upgradeacepanel = overlay.root;
  const Layout page{.padding = {36, 34}, .gap = 10};

  // The accessory stays in its place from the bar through the shine, and the result covers it.
  auto& frame = *overlay.frame;
  // What is added later lies higher: circle, shine, picture, the bar's column, then the result
  // card. Moving a block here changes what covers what.
  image(frame, Picture::file("interface/summoning_circle"), {.w = 640, .h = 640});
  auto& shine = frame.stack();
  effect(shine, "shine", 3);
  panel.shineupgradepanel = shine;
  panel.upgradeaceimage = image(frame, {}, {.w = 380, .h = 380});
  panel.upgradeaceimage->entrance = Motion::Breathe;

  auto& filling = frame.column(page);
  label(filling, "강화 중...", {.h = 76}, {.size = 52, .color = kGold});
  filling.space();
  panel.upgradepanelsld = bar(filling, {.h = 56, .margin = {40, 20}}, kAmber).slider;
  panel.firstupgradepanel = filling;

  auto& result = card(frame, page);
  panel.resultupgradepanel = result;
  panel.resultsuccess = result.column({.gap = 4});
  // The top margin skips what buildResult puts above the picture: 76 for the name, 76 for the
  // level, 48 for the stars and three gaps of 4 make 212. The shine is added first to lie behind
  // the picture, and as an overlay it doesn't push the column down. A change to those heights must
  // be carried over here.
  effect(panel.resultsuccess->stack({.margin = {0, 212, 0, 0}, .overlay = true}), "shine", 1.7f);
  buildResult(*panel.resultsuccess, panel.success, "celebrate", kGold);
  panel.resultfail = result.column({.gap = 4});
  buildResult(*panel.resultfail, panel.fail, "fizzle", kBad);
  panel.failnotice = label(*panel.resultfail, "", {.h = 56}, {.size = 36, .color = kSoft});
  // Only after buildResult does fail.picture refer to anything, so the tint has to follow it.
  panel.fail.picture->tint = kDull;
  button(result, {.w = 340, .h = 96}, {"확인", kGreen},
         action("acepanel.exitresuiltupgrade", panel, &acepanel::exitresuiltupgrade));
}

}  // namespace

void buildAccessories(const MainLayers& layers) {
  hud().runAtStart(StatWriter::Accessories, setacestat);

  const MenuFrame frame = menuFrame(layers.panels, Panel::Accessory,
                                    {Currency::Dice, Currency::AceUpgradeStone}, {.flow = Flow::Column});
  auto& panel = frame.root->add<acepanel>(accessoryLooks());
  const Action exitsureupgrade = action("acepanel.exitsureupgrade", panel, &acepanel::exitsureupgrade);
  // Both the question and the result have an exit among the panel's closing actions, so that
  // neither is left over when the panel is opened again. The question's exit is the same action
  // that its cancel button gets below.
  hub().panel(Panel::Accessory).closing = {exitsureupgrade, action({}, panel, &acepanel::exitresuiltupgrade)};

  buildStrip(*frame.body, panel);
  auto& view = frame.body->row({.gap = kGap});
  buildShowcase(view, panel);
  auto& actions = view.column({.gap = kGap});
  buildEnhancement(actions, panel);
  buildRandomStats(actions, *frame.root, panel);
  // Goes last into the column, so that it covers the two cards before it.
  buildLock(actions, panel);

  panel.sureupgrade = confirmation(*frame.root, "장신구 강화", "하락방지 없이 강화하시겠습니까?",
                                   "실패하면 절반의 확률로 레벨이 1 내려갑니다", {"강화", kGreen},
                                   action("acepanel.upgradeace", panel, &acepanel::upgradeace),
                                   [&](Widget&) { return exitsureupgrade; });
  buildOverlay(*frame.root, panel);
}

}  // namespace torimel
