// The skill panel.

#include "content/skills.h"
#include "content/kit/menu_frame.h"
#include "content/screens/builders.h"
#include "content/screens/skill_preview.h"
#include "growth/skill_panel.h"
#include "growth/skill_power.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

// Fills in what depends on the skill's number alone; level and count are left to the panel.
void describe(skillpanel::Entry& entry, int n) {
  entry.name = skillName(n);
  entry.info = skillDescription(n);
  entry.lv10effect = fmt::format("타격 횟수 +{}", extraHits(n));
  entry.lv20effect = "데미지 2배";
  entry.picture = skillPicture(n);
  entry.sellcost = skillSellCost(n);
}

// The whole entry answers a tap, also while it is locked, so that a skill can be looked at before it is won.
void buildEntry(Widget& list, skillpanel& panel, int n) {
  // `entries` has to hold a place for each of the `kSkills` skills already; nothing is added here.
  skillpanel::Entry& entry = panel.entries[n];
  describe(entry, n);
  auto& tile = list.addChild<Button>(
      Layout{}, action(fmt::format("skillpanel.showskillinfo({})", n), panel, &skillpanel::showskillinfo, n));
  // Reaches 6 units beyond the tile on each side and lies beneath the row added next, so only its
  // edge shows around a selected entry.
  entry.selected = plate(tile, kSelection, {.margin = -6});
  auto& row = plate(tile, kRow, {.flow = Flow::Row, .padding = 14, .gap = 16});

  const ItemCellView cell = itemCell(row, 128, gradeOfSkill(n), entry.picture);
  // The lock lies over the cell and would swallow the tap there; without blocking, the tap reaches
  // the tile.
  cell.lock->blocks = false;
  entry.taplockpanel = cell.lock;
  entry.tapcanupgradeicon = badge(*cell.root);

  auto& words = row.column({.gap = 8, .justify = 0.5f});
  entry.tapskilllevel = label(words, "", {.h = 42}, {.size = 30, .align = Align::Left});
  auto& progress = words.row({.h = kControl, .gap = 14});
  entry.tapskillcount = bar(progress, {.h = 44});
  // A button within the tile's button: a press here upgrades or, when barred, calls `noskill`,
  // while the rest of the tile shows the details.
  entry.canupgrade =
      gatedButton(progress, {.w = 128}, {.text = "강화", .fill = kGreen, .textSize = 30},
                  action(fmt::format("skillpanel.upgrade({})", n), panel, &skillpanel::upgrade, n),
                  action("skillpanel.noskill", panel, &skillpanel::noskill))
          .active;
}

// A small word over a value; returns the value.
Text& captioned(Widget& row, std::string caption, Color color, float size) {
  auto& tile = well(row, {.padding = 10, .gap = 2, .justify = 0.5f});
  label(tile, std::move(caption), {.h = 32}, {.size = 24, .color = color});
  return label(tile, "", {.h = 42}, {.size = size});
}

// The cell starts with grade 0 and no picture as placeholders. Its frame and picture are kept
// apart, because both change with the skill being looked at.
void buildTitle(Widget& details, skillpanel& panel) {
  auto& head = details.row({.h = 124, .gap = 22});
  const ItemCellView cell = itemCell(head, 124, 0, {});
  panel.boxskillboximg = cell.frame;
  panel.boxskillimg = cell.picture;
  auto& words = head.column({.gap = 8, .justify = 0.5f});
  panel.infoname = label(words, "", {.h = 56}, {.size = 42, .align = Align::Left});
  auto& kind = words.row({.h = 44, .gap = 10});
  panel.infograde = label(kind, "", {.w = 80}, {.size = 30, .align = Align::Left});
  panel.infothrtjd = label(kind, "", {}, {.size = 30, .color = kSoft, .align = Align::Left});
}

// One row with the held count beside the button that sells them all. The count's picture starts
// empty, and the price is kept as a text since it differs from skill to skill.
void buildSale(Widget& details, skillpanel& panel) {
  auto& row = details.row({.h = 100, .gap = 12});
  auto& held = well(row, {.w = 240, .flow = Flow::Row, .padding = {16, 10}});
  panel.boxskillcostimg = image(held, {}, {.w = 56});
  panel.infoskillcount = label(held, "", {}, {.size = 30});
  const KitButton sale = gatedButton(row, {},
                                     {.text = "전부 판매",
                                      .fill = kAmber,
                                      .price = iconOf(Currency::UpgradeStone),
                                      .stacked = true,
                                      .textSize = 30},
                                     action("skillpanel.sell", panel, &skillpanel::sell));
  panel.cansell = sale.active;
  panel.infosellcost = sale.price;
}

// Widgets stand in the order in which they are added, so the calls here set the details from top
// to bottom: title, preview, description, numbers, effects, sale.
void buildDetails(Widget& details, skillpanel& panel) {
  buildTitle(details, panel);
  const Ref<SkillPreview> preview = SkillPreview::addTo(details);
  panel.infoskillinfo = label(details, "", {.h = 44}, {.size = 26, .color = kSoft});

  auto& stats = details.row({.h = 96, .gap = 12});
  panel.infoskillpower = captioned(stats, "데미지", kSoft, 34);
  panel.infoskillhitcount = captioned(stats, "타격 횟수", kSoft, 34);
  panel.infoskillper = captioned(stats, "발동 확률", kSoft, 34);
  auto& effects = details.row({.h = 96, .gap = 12});
  // The levels in these captions come from the constants, so the wording follows a change of the
  // rule.
  panel.infolv10effect = captioned(effects, fmt::format("Lv. {} 달성 효과", kMoreHitsLevel), kGold, 30);
  panel.infolv20effect = captioned(effects, fmt::format("Lv. {} 달성 효과", kDoublePowerLevel), kGold, 30);
  buildSale(details, panel);

  // Runs with the number of the skill to show and updates what a plain text can't: colour, element
  // icon and preview. The references are captured by value, as `preview` is a local, and the
  // capture has to come after `buildTitle`, which sets the other two.
  panel.onDetails = [preview, grade = panel.infograde, element = panel.infothrtjd](int n) {
    grade->setColor(kGradeColors[gradeOfSkill(n)]);
    // The remainder picks the element, so skills that lie `kElements` apart share one.
    // `SkillPreview` picks its hit effect by the same rule.
    element->setIcon(elementIcon(n % kElements));
    preview->play(n);
  };
}

}  // namespace

void buildSkills(const MainLayers& layers) {
  // Registers `setskillpower` with the HUD under the skills' own slot, to run at the start and not
  // only once this panel is opened.
  hud().runAtStart(StatWriter::Skills, setskillpower);

  const MenuFrame frame =
      menuFrame(layers.panels, Panel::Skill, {Currency::UpgradeStone}, {.flow = Flow::Row});
  auto& panel = frame.root->add<skillpanel>();
  // The details and the list share the width 3 to 5.
  buildDetails(card(*frame.body, {.grow = 3, .padding = 24, .gap = 12}), panel);
  auto& list = card(*frame.body, {.grow = 5, .flow = Flow::Grid, .padding = 24, .columns = 2});
  // The index is both the skill's number and its place in `entries`, so the order of the list
  // follows the numbers.
  for (int n = 0; n < kSkills; ++n) buildEntry(list, panel, n);
}

}  // namespace torimel
