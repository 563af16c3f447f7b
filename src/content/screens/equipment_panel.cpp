#include "content/screens/equipment_panel.h"

#include "content/equipment_items.h"
#include "content/kit/menu_frame.h"
#include "gear/collection_panel.h"
#include "gear/equipment.h"
#include "ui/enter_controller.h"

namespace torimel {
namespace {

using namespace theme;

constexpr float kDetailWidth = 690, kTabHeight = 84, kCellSide = 184, kPortraitSide = 256;

template <class... Args>
Action control(EquipmentKind kind, std::string_view name, CollectionPanel& panel, auto handler,
               Args... args) {
  constexpr std::string_view kOwners[] = {"OrbPanel", "glovepanel", "armorpanel", "bootpanel"};
  return action(fmt::format("{}.{}", kOwners[static_cast<int>(kind)], name), panel, handler, args...);
}

CopiesView copiesBar(Widget& parent, Layout layout) {
  const BarView copies = bar(parent, layout);
  auto& enough = plate(*copies.slider, {.fill = kGreen, .radius = 99, .outline = 3, .gloss = true});
  copies.text->setParent(*copies.slider);
  return {copies, enough};
}

Widget& upgradeArrow(Widget& parent, float side) {
  return image(parent, Picture::file("interface/arrow_up"),
               {.w = side, .h = side, .anchor = anchor::kTopRight, .margin = 8});
}

Text& chip(Widget& parent, float grow = 1) {
  return label(plate(parent, kWell, {.grow = grow}), "", {.margin = 4}, {.size = 30, .color = kSoft});
}

void buildPortrait(Widget& parent, CollectionPanel& panel, EquipmentKind kind) {
  auto& portrait = parent.stack({.w = kPortraitSide, .h = kPortraitSide});
  for (int n = 0; n < kItemsPerKind; ++n) {
    panel.infoeqlist[n] = itemCell(portrait, kPortraitSide, n / kTiers, itemPicture(kind, n)).root;
  }
  panel.canupgradeimg = upgradeArrow(portrait, 52);
  panel.canupgradeimg->entrance = Motion::Breathe;
  panel.max = plate(portrait, {.fill = kRed, .radius = 99, .outline = 3},
                    {.w = 150, .h = 42, .anchor = anchor::kBottom, .offset = {0, 10}});
  label(*panel.max, "최대 레벨", {}, {.size = 26});
}

void buildDetail(Widget& page, CollectionPanel& panel, EquipmentKind kind) {
  auto& detail = card(page, {.w = kDetailWidth, .gap = kGap});

  auto& head = detail.row({.h = kPortraitSide, .gap = 26});
  buildPortrait(head, panel, kind);
  auto& words = head.column({.gap = 12, .justify = 0.5f});
  panel.infograde = label(words, "", {.h = 40}, {.size = 32, .align = Align::Left});
  panel.name = label(words, "", {.h = 60}, {.size = 44, .align = Align::Left});
  auto& facts = words.row({.h = 54, .margin = {0, 0, 0, 8}, .gap = 8});
  panel.infolevel = chip(facts, 1.5f);
  panel.infotear = chip(facts);
  if (kind == EquipmentKind::Orb) panel.orbthrtjd = chip(facts);
  panel.infocopies = copiesBar(words, {.h = 46});

  const auto effect = [](Widget& parent, Icon meaning) -> Text& {
    auto& line = parent.row({.h = 54, .gap = 16});
    image(line, iconOf(meaning), {.w = 50});
    return label(line, "", {}, {.size = 34, .align = Align::Left});
  };
  constexpr Icon kWornStats[] = {Icon::AttackSpeed, Icon::GoldGain, Icon::Heart, Icon::MoveSpeed};
  auto& worn = well(detail, {.grow = 1.4f, .padding = {28, 12}, .justify = 0.5f});
  heading(worn, "장착 효과");
  panel.infowearpower = effect(worn, Icon::Magic);
  panel.infoweareffect = effect(worn, kWornStats[static_cast<int>(kind)]);
  auto& owned = well(detail, {.padding = {28, 12}, .justify = 0.5f});
  heading(owned, "보유 효과");
  panel.infohavepower = effect(owned, Icon::Magic);

  auto& pair = detail.row({.h = 92, .gap = kGap});
  panel.cancompose =
      gatedButton(pair, {}, {"합성", kPurple}, control(kind, "compose", panel, &CollectionPanel::compose))
          .active;
  const KitButton wear =
      gatedButton(pair, {}, {"장착"}, control(kind, "wear", panel, &CollectionPanel::wear));
  panel.canwear = wear.active;
  panel.usewear = plate(*wear.root, {.fill = kDusk, .radius = 20, .outline = 4, .rim = kGold});
  label(*panel.usewear, "장착 중", {}, {.size = 34, .color = kGold}).setIcon(iconOf(Icon::Check));

  const KitButton upgrade = gatedButton(
      detail, {.h = 96}, {.text = "강화", .fill = kGreen, .price = iconOf(Currency::UpgradeStone)},
      control(kind, "upgrade", panel, &CollectionPanel::upgrade));
  panel.canupgrade = upgrade.active;
  panel.infoupgradecost = upgrade.price;
  panel.repeat = HoldToRepeat::on(*upgrade.active);
  upgrade.active->release = action({}, panel, &CollectionPanel::off);
}

CollectionCell buildCell(Widget& grid, CollectionPanel& panel, EquipmentKind kind, int n) {
  auto& place = grid.stack({.w = kCellSide, .h = kCellSide, .anchor = anchor::kTop});
  CollectionCell made;
  made.cell = itemCell(place, kCellSide, n / kTiers, itemPicture(kind, n),
                       control(kind, fmt::format("showinfo({})", n), panel, &CollectionPanel::showinfo, n));
  made.canupgradeicon = upgradeArrow(*made.cell.root, 36);
  made.worn = plate(*made.cell.root, {.fill = kAmber, .radius = 12, .outline = 3},
                    {.w = 66, .h = 36, .anchor = anchor::kBottomLeft, .margin = {8, 0, 0, 22}});
  label(*made.worn, "장착", {}, {.size = 22});
  // Monsters drop copies of items that are not owned yet, so the bar stays above the lock.
  made.copies = copiesBar(place, {.h = 34, .anchor = anchor::kBottom, .offset = {0, 14}, .margin = {8, 0}});
  return made;
}

void buildCollection(const MenuFrame& frame, EquipmentKind kind) {
  auto& page = frame.page(*frame.body, {}, {.flow = Flow::Row, .gap = kGap});
  auto& panel = page.add<CollectionPanel>(kind);
  panel.gradeColors = kGradeColors;
  buildDetail(page, panel, kind);

  auto& shelf = card(page, {.margin = {0, kTabHeight + kGap, 0, 0}, .padding = {20, 14, 20, 22}});
  auto& items =
      list(shelf, {},
           {.flow = Flow::Grid, .padding = 12, .gap = 12, .columns = kTiers, .rowHeight = kCellSide + 24});
  for (int n = 0; n < kItemsPerKind; ++n) {
    panel.namelist[n] = itemName(kind, n);
    panel.cells[n] = buildCell(items.content(), panel, kind, n);
  }

  auto& foot = shelf.row({.h = 88, .padding = {16, 0}, .gap = kGap});
  label(foot, fmt::format("같은 장비 {}개를 합성하면 다음 장비 1개를 얻습니다", kCopiesPerMerge), {},
        {.size = 28, .color = kSoft, .align = Align::Left});
  panel.canallcompose = gatedButton(foot, {.w = 310}, {"일괄 합성", kAmber},
                                    control(kind, "allcompose", panel, &CollectionPanel::allcompose))
                            .active;

  hub().panel(frame.code).refreshTab.back() =
      action({}, panel, [items = Ref(items)](CollectionPanel& opened) {
        opened.open();
        items->reveal(*opened.cells[opened.shownIndex()].cell.root);
      });
}

}  // namespace

void buildEquipmentPanel(const MainLayers& layers) {
  const MenuFrame frame = menuFrame(layers.panels, Panel::Equipment, {Currency::UpgradeStone});
  std::vector<std::string> names;
  for (const EquipmentKind kind : kEquipmentKinds) {
    buildCollection(frame, kind);
    names.emplace_back(nameOf(kind));
  }
  frame.tabs(*frame.body, names,
             {.h = kTabHeight, .anchor = anchor::kTop, .margin = {kDetailWidth + kGap, 0, 0, 0}});
}

}  // namespace torimel
