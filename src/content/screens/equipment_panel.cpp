// The equipment panel, with a tab for each kind.

#include "battle/spawner.h"
#include "content/equipment_items.h"
#include "content/kit/menu_frame.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "gear/collection_panel.h"
#include "gear/equipment.h"
#include "ui/enter_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

// kDetailWidth and kTabHeight are each used for two things that must agree: the detail card's
// width and the tabs' left margin, and the tabs' height and the space left above the shelf.
constexpr float kDetailWidth = 690, kTabHeight = 84, kCellSide = 184;

template <class... Args>
Action control(EquipmentKind kind, std::string_view name, CollectionPanel& panel, auto handler,
               Args... args) {
  // Indexed by the kind's value, so the order must match EquipmentKind. showinfo(3) on an orb is
  // named "OrbPanel.showinfo(3)".
  constexpr std::string_view kOwners[] = {"OrbPanel", "glovepanel", "armorpanel", "bootpanel"};
  return action(fmt::format("{}.{}", kOwners[static_cast<int>(kind)], name), panel, handler, args...);
}

CopiesView copiesBar(Widget& parent, Layout layout) {
  const BarView copies = bar(parent, layout);
  // The green plate for having enough copies lies on the slider, inset by the track's outline so
  // that the outline still shows.
  auto& enough = plate(*copies.slider, barFill(kGreen), {.margin = kTrack.outline});
  // Moves the text behind the plate in the slider's child order, so that the count is drawn over
  // the green and stays readable.
  copies.text->setParent(*copies.slider);
  return {copies, enough};
}

Widget& upgradeArrow(Widget& parent, float side) {
  return image(parent, Picture::file("interface/arrow_up"),
               {.w = side, .h = side, .anchor = anchor::kTopRight, .margin = 8});
}

Text& chip(Widget& parent, float width) {
  return label(plate(parent, kWell, {.w = width}), "", {.margin = 4}, {.size = 30, .color = kSoft});
}

// A window in the grade's colour. It takes all the height that the rest of the detail view leaves.
void buildPortrait(Widget& parent, CollectionPanel& panel, EquipmentKind kind) {
  // Grades count from 0, so the first two have no shine.
  constexpr int kFirstShiningGrade = 2;
  // Shared by the shine and the item pictures, which keeps them centred on each other below the
  // name.
  constexpr Edges kBeneathName{20, 72, 20, 14};
  auto& window = parent.stack();
  // Builds one backdrop for each grade and stores it by grade, so the panel can switch between
  // them without recolouring anything.
  for (int grade = 0; grade < kGrades; ++grade) {
    const Gradient fill = kGradeFills[grade];
    // Mixes ink with 12% to 62% of the grade's colour, dark enough for the item and its name to
    // stand out.
    auto& backdrop = plate(window, {.fill = {mix(kInk, fill.bottom, 0.12f), mix(kInk, fill.bottom, 0.62f)},
                                    .radius = 20,
                                    .outline = 3,
                                    .rim = kGradeColors[grade],
                                    .rimWidth = 3});
    if (grade >= kFirstShiningGrade) effect(backdrop.stack({.margin = kBeneathName}), "shine", 1.25f);
    plate(backdrop, buttonPlate(fill), {.w = 112, .h = 52, .anchor = anchor::kTopLeft, .margin = 16});
    panel.gradeBackdrops[grade] = backdrop;
  }
  // The pictures of the kind's items lie in the same place, stored by item index.
  for (int n = 0; n < kItemsPerKind; ++n)
    panel.infoeqlist[n] = image(window, itemPicture(kind, n), {.w = 480, .margin = kBeneathName});
  // Has the same size, corner and margin as the badge plate in each backdrop, so the two must be
  // changed together. It is a single text, as the grade shown changes with the backdrop.
  panel.infograde = label(window, "", {.w = 112, .h = 52, .anchor = anchor::kTopLeft, .margin = 16});
  panel.name = label(window, "", {.h = 60, .anchor = anchor::kTop, .margin = {136, 12}}, {.size = 42});
  panel.canupgradeimg = upgradeArrow(window.stack({.margin = 8}), 52);
  panel.canupgradeimg->entrance = Motion::Breathe;
  panel.max = plate(window, {.fill = kRed, .radius = 99, .outline = 3},
                    {.w = 150, .h = 42, .anchor = anchor::kBottomRight, .margin = 16});
  label(*panel.max, "최대 레벨", {}, {.size = 26});
}

void buildDetail(Widget& page, CollectionPanel& panel, EquipmentKind kind) {
  auto& detail = card(page, {.w = kDetailWidth, .padding = 24, .gap = 14});
  buildPortrait(detail, panel, kind);

  auto& facts = detail.row({.h = 54, .gap = 8});
  panel.infolevel = chip(facts, 140);
  panel.infotear = chip(facts, 96);
  // Only orbs have this third chip. For the other kinds the field stays unset and must not be
  // used.
  if (kind == EquipmentKind::Orb) panel.orbthrtjd = chip(facts, 96);
  panel.infocopies = copiesBar(facts, {.h = 48});

  const auto line = [](Widget& parent, Icon meaning) -> Text& {
    auto& row = parent.row({.h = 50, .gap = 10});
    image(row, iconOf(meaning), {.w = 44});
    return label(row, "", {}, {.align = Align::Left});
  };
  // One stat for each kind, in the order of EquipmentKind: attack speed for orbs, gold for gloves,
  // the heart for armour and movement for boots.
  constexpr Icon kWornStats[] = {Icon::AttackSpeed, Icon::GoldGain, Icon::Heart, Icon::MoveSpeed};
  auto& effects = detail.row({.h = 172, .gap = 12});
  auto& worn = well(effects, {.grow = 1.25f, .padding = {18, 12}, .gap = 2});
  heading(worn, "장착 효과");
  panel.infowearpower = line(worn, Icon::Magic);
  panel.infoweareffect = line(worn, kWornStats[static_cast<int>(kind)]);
  auto& owned = well(effects, {.padding = {18, 12}, .gap = 2});
  heading(owned, "보유 효과");
  panel.infohavepower = line(owned, Icon::Magic);
  label(owned, "장착하지 않아도 적용", {.h = 50}, {.size = 24, .color = kSoft, .align = Align::Left});

  auto& pair = detail.row({.h = 88, .gap = 14});
  panel.cancompose =
      gatedButton(pair, {}, {"합성", kPurple}, control(kind, "compose", panel, &CollectionPanel::compose))
          .active;
  const KitButton wear =
      gatedButton(pair, {}, {"장착"}, control(kind, "wear", panel, &CollectionPanel::wear));
  panel.canwear = wear.active;
  // Laid on the button's root, so it covers the active face and the closed one alike while the
  // item is worn.
  panel.usewear = plate(*wear.root, {.fill = kDusk, .radius = 20, .outline = 4, .rim = kGold});
  label(*panel.usewear, "장착 중", {}, {.size = 34, .color = kGold}).setIcon(iconOf(Icon::Check));

  const KitButton upgrade = gatedButton(
      detail, {.h = 96}, {.text = "강화", .fill = kGreen, .price = iconOf(Currency::UpgradeStone)},
      control(kind, "upgrade", panel, &CollectionPanel::upgrade));
  panel.canupgrade = upgrade.active;
  panel.infoupgradecost = upgrade.price;
  // Holding the button repeats the upgrade. The panel keeps the handle, and letting go calls off()
  // through the release action below.
  panel.repeat = HoldToRepeat::on(*upgrade.active);
  upgrade.active->release = action({}, panel, &CollectionPanel::off);
}

CollectionCell buildCell(Widget& grid, CollectionPanel& panel, EquipmentKind kind, int n) {
  auto& place = grid.stack({.w = kCellSide, .h = kCellSide, .anchor = anchor::kTop});
  CollectionCell made;
  // Dividing by kTiers gives the grade: items 0 to kTiers - 1 have grade 0 and the next kTiers
  // have grade 1. The grid has kTiers columns, so a row holds one grade.
  made.cell = itemCell(place, kCellSide, n / kTiers, itemPicture(kind, n),
                       control(kind, fmt::format("showinfo({})", n), panel, &CollectionPanel::showinfo, n));
  made.tapcanupgradeicon = upgradeArrow(*made.cell.root, 36);
  made.worn = plate(*made.cell.root, {.fill = kAmber, .radius = 12, .outline = 3},
                    {.w = 66, .h = 36, .anchor = anchor::kBottomLeft, .margin = {8, 0, 0, 22}});
  label(*made.worn, "장착", {}, {.size = 22});
  // Monsters drop copies of items that are not owned yet, so the bar stays above the lock.
  made.copies = copiesBar(place, {.h = 34, .anchor = anchor::kBottom, .offset = {0, 14}, .margin = {8, 0}});
  return made;
}

// Builds one tab's page with a CollectionPanel of its own, so the kinds do not share any widgets
// or selection.
void buildCollection(const MenuFrame& frame, EquipmentKind kind) {
  auto& page = frame.page(*frame.body, {}, {.flow = Flow::Row, .gap = kGap});
  auto& panel = page.add<CollectionPanel>(kind);
  buildDetail(page, panel, kind);

  auto& shelf = card(page, {.margin = {0, kTabHeight + kGap, 0, 0}, .padding = {20, 14, 20, 22}});
  // The rows are 24 higher than a cell, 184 + 24 = 208, which leaves room for the copies bar that
  // hangs 14 below it.
  auto& items =
      list(shelf, {},
           {.flow = Flow::Grid, .padding = 12, .gap = 12, .columns = kTiers, .rowHeight = kCellSide + 24});
  // Names and cells share the item index, the same one that showinfo and itemPicture receive.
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

  // back() is the entry of the page added above, so this has to run before the next kind adds its
  // page. The lambda outlives this function and therefore holds the list by Ref.
  hub().panel(frame.code).refreshTab.back() =
      action({}, panel, [items = Ref(items)](CollectionPanel& opened) {
        // Opens first and scrolls second, so that shownIndex() is read after the panel has
        // refreshed itself.
        opened.open();
        items->reveal(*opened.cells[opened.shownIndex()].cell.root);
      });
}

}  // namespace

void buildEquipmentPanel(const MainLayers& layers) {
  // Both hooks work without the panel being open: the stats are written at the start, and a
  // dropped item is handed to setstat.
  hud().runAtStart(StatWriter::Equipment, setAllEquipmentStats);
  spawner().equipmentDropped = setstat;

  const MenuFrame frame = menuFrame(layers.panels, Panel::Equipment, {Currency::UpgradeStone});
  std::vector<std::string> names;
  // Adds page and name in the same pass, which keeps tab i in step with page i.
  for (const EquipmentKind kind : kEquipmentKinds) {
    buildCollection(frame, kind);
    names.emplace_back(nameOf(kind));
  }
  // Comes after the loop because it needs the full list of names. The left margin starts the tabs
  // beyond the detail card, above the shelf.
  frame.tabs(*frame.body, names,
             {.h = kTabHeight, .anchor = anchor::kTop, .margin = {kDetailWidth + kGap, 0, 0, 0}});
}

}  // namespace torimel
