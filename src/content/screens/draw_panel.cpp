// The draw panel, with its equipment tab and its skill tab.

#include "content/draw_odds.h"
#include "content/equipment_items.h"
#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/kit/odds_table.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "content/skills.h"
#include "gear/equipment.h"
#include "gear/equipment_draw.h"
#include "growth/skill_draw.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"

namespace torimel {
namespace {

using namespace theme;

// Signed, as it is used as a loop bound and added to offer indices.
constexpr int kKinds = std::ssize(kEquipmentKinds);

// A tab being built, and the name that its controls go by.
struct DrawTab {
  // These are references, so a DrawTab is for use only while the panel is being built. The actions
  // it makes are bound to the rules, not to the tab.
  DrawBox& rules;
  Widget& page;
  std::string_view owner;

  Action control(std::string_view name, auto handler) const {
    return action(fmt::format("{}.{}", owner, name), rules, handler);
  }
  // The index goes both to the handler and into the name: owner "EqRandomboxpanel", name "box" and
  // index 3 make "EqRandomboxpanel.box(3)".
  Action control(std::string_view name, auto handler, int index) const {
    return action(fmt::format("{}.{}({})", owner, name, index), rules, handler, index);
  }
};

template <class Rules>
Rules& addRules(const MenuFrame& frame) {
  // Both tabs' rules are components on the same root, that of the whole panel, and not on their
  // own pages.
  auto& rules = frame.root->add<Rules>();
  rules.gradeOdds = kGradeOdds;
  // Appended, not assigned, because two tabs share this panel and the dismiss of each has to run
  // when it closes.
  hub().panel(frame.code).closing.push_back(action({}, rules, &DrawBox::dismiss));
  return rules;
}

// The page is given refresh as its action, which the frame ties to showing it. Pages are matched
// to the tab names in the order they are made.
DrawTab addTab(const MenuFrame& frame, DrawBox& rules, std::string_view owner) {
  return {rules,
          frame.page(*frame.body, action({}, rules, &DrawBox::refresh), {.flow = Flow::Column, .gap = kGap}),
          owner};
}

void addLevelView(Widget& row, DrawBox& rules) {
  auto& level = label(row, "", {.w = 350}, {.size = 40, .color = kGold, .align = Align::Left});
  // Collected in a list because a level may be shown in more than one place: the equipment tab has
  // one view in its strip and another in its odds dialog, and the rules must update both.
  rules.levelViews.push_back({level, bar(row, {.h = 48}, kAmber)});
}

// Returns the button that opens the odds.
Widget& buildLevelStrip(const DrawTab& tab, Picture picture, std::string buttonText) {
  auto& strip = card(tab.page, {.h = 124, .flow = Flow::Row, .padding = {28, 20}, .gap = 24});
  image(strip, picture, {.w = 80});
  addLevelView(strip, tab.rules);
  return *button(strip, {.w = 300}, {std::move(buttonText)},
                 tab.control("showperpanel", &DrawBox::showperpanel))
              .root;
}

// A card that shows off the best that a draw can bring, over its two buttons.
void buildOffer(const DrawTab& tab, Widget& parent, Layout layout, std::string title, std::string promise,
                std::array<Picture, 3> prizes, std::array<int, 2> offers) {
  auto& offer = card(parent, layout);
  auto& window = plate(offer, kWindow);
  auto& display = window.column({.padding = {8, 18}});
  label(display, std::move(title), {.h = 56}, {.size = 44});
  auto& stand = display.stack();
  effect(stand, "shine", 1.15f);
  // The two side prizes go in before the large one, so the large one lies over them where they
  // meet.
  image(stand, prizes[1], {.w = 120, .h = 120, .anchor = anchor::kBottomLeft, .margin = {6, 0}});
  image(stand, prizes[2], {.w = 120, .h = 120, .anchor = anchor::kBottomRight, .margin = {6, 0}});
  image(stand, prizes[0], {.w = 330, .margin = {0, 6}}).entrance = Motion::Breathe;
  label(display, std::move(promise), {.h = 38}, {.size = 28, .color = kSoft});

  // Makes room for every offer before any is stored by index. Each card repeats this, but the size
  // stays the same, so buttons stored by earlier cards are kept.
  tab.rules.canbox.resize(tab.rules.terms.offers.size());
  // Stored by the offer's index, not by the order of building, because a card's two offers need
  // not be neighbours. The first is blue and the second amber.
  for (const int index : offers) {
    const DrawOffer& terms = tab.rules.terms.offers[index];
    const KitButton buy =
        gatedButton(offer, {.h = 96},
                    {.text = fmt::format("{}회", terms.cards),
                     .fill = index == offers[0] ? kBlue : kAmber,
                     .price = iconOf(Currency::Diamond)},
                    tab.control("box", &DrawBox::box, index), tab.control("nodia", &DrawBox::nodia));
    buy.price->set(floatText(terms.price));
    tab.rules.canbox[index] = buy.active;
  }
}

void buildResultView(const DrawTab& tab, Widget& root) {
  const DrawResult result = drawResult(root, fmt::format("{} 결과", tab.rules.terms.name));
  tab.rules.resultView = result.root;
  tab.rules.cards = result.cards;
  // Drawing again has its own price and button, apart from those of the offers, and the rules hold
  // refs to both.
  const KitButton again =
      result.offerAgain(tab.control("exiteqrandomboxpanel", &DrawBox::exiteqrandomboxpanel),
                        tab.control("boxagain", &DrawBox::boxagain), tab.control("nodia", &DrawBox::nodia));
  tab.rules.canagain = again.active;
  tab.rules.againcost = again.price;
  result.showBalance(Panel::Draw, Currency::Diamond);
}

// Adds the next reward's claim button and the two marks that take its place.
void buildClaim(const DrawTab& tab, Widget& parent, Layout layout) {
  // The reward's number is simply how many claims this tab already has: after five of them, the
  // next is number 5 and its button calls getreward(5). Claims must therefore be built in the
  // order of the rewards.
  const int index = static_cast<int>(tab.rules.rewards.size());
  // Lock, button and done mark are stacked in one place, and the rules show the one that fits the
  // reward's state.
  auto& place = parent.stack(layout);
  const auto mark = [&](std::string text, Icon meaning, Color color) -> Widget& {
    auto& made = plate(place, {.fill = kDusk, .radius = 20, .outline = 3});
    label(made, std::move(text), {.margin = 8}, {.size = 26, .color = color}).setIcon(iconOf(meaning));
    return made;
  };
  tab.rules.rewards.push_back(
      {.lock = mark(drawLevelText(tab.rules.levelThatUnlocks(index)), Icon::Lock, kSoft),
       .claim =
           button(place, {}, {"받기", kGreen}, tab.control("getreward", &DrawBox::getreward, index)).root,
       .claimed = mark("완료", Icon::Check, kGood)});
}

void buildGradeOdds(Widget& parent, DrawBox& rules) {
  std::vector<std::string> levels;
  // Counts from 0 up to and including the top level, so a top level of 5 gives six columns.
  for (int level = 0; level <= kTopDrawLevel; ++level) levels.push_back(drawLevelText(level));
  // The table asks by grade first and level second, while kGradeOdds is indexed by level first,
  // hence the swap.
  auto& table =
      oddsTable(parent, levels, [](int grade, int level) { return changeper(kGradeOdds[level][grade]); });
  // One mark for each column, so the count has to match the number of levels above, including
  // level 0.
  rules.oddsMarks = oddsColumnMarks(table, kTopDrawLevel + 1);
}

void buildDrawLevelPanel(const DrawTab& tab, Widget& root) {
  const Dialog panel = dialog(root, "뽑기 확률과 레벨 보상", {1720, 920});
  panel.closeWith(tab.control("exiteqperpanel", &DrawBox::exitperpanel));
  tab.rules.perpanel = panel.root;
  addLevelView(panel.body->row({.h = 64, .gap = kGap}), tab.rules);
  auto& halves = panel.body->row({.gap = 36});

  auto& odds = halves.column({.gap = 12});
  heading(odds, "등급 확률");
  buildGradeOdds(odds, tab.rules);
  heading(odds, "차수 확률");
  auto& tiers = odds.row({.h = 100, .gap = 8});
  for (int tier = 0; tier < kTiers; ++tier) {
    auto& entry = well(tiers, {.padding = 8, .gap = 2});
    // Tiers are counted from 0 in the code and from 1 on screen, so tier 0 reads "1차".
    label(entry, fmt::format("{}차", tier + 1), {}, {.size = 28, .color = kSoft});
    label(entry, changeper(kTierOdds[tier]));
  }

  auto& rewards = halves.column({.w = 700, .gap = 12});
  heading(rewards, "레벨 보상");
  // One item number stands for both grade and tier. If there were 4 tiers, item 14 would be grade
  // 14 / 4 = 3 and tier 14 % 4 + 1 = 3. Each row shows that item in every kind of equipment, with
  // a single claim for the lot.
  for (int reward = 0; reward < tab.rules.terms.rewardindex.size(); ++reward) {
    auto& row = well(rewards, {.flow = Flow::Row, .padding = {16, 8}, .gap = 10});
    const int item = EqRandomboxpanel::itemOfReward(reward);
    for (const EquipmentKind kind : kEquipmentKinds) {
      itemCell(row, 112, item / kTiers, itemPicture(kind, item))
          .caption->set(fmt::format("{}차", item % kTiers + 1));
    }
    // Called exactly once per row, which keeps the claim's own count in step with `reward`.
    buildClaim(tab, row, {.h = 84, .margin = {6, 0, 0, 0}});
  }
}

void buildEquipmentTab(const MenuFrame& frame) {
  auto& rules = addRules<EqRandomboxpanel>(frame);
  rules.eqboxgradeper = kTierOdds;
  rules.itemPicture = itemPicture;
  const DrawTab tab = addTab(frame, rules, "EqRandomboxpanel");
  // The badge hangs on the strip's odds button, since that opens the dialog where rewards are
  // claimed.
  rules.rewardBadge = badge(buildLevelStrip(tab, iconOf(Panel::Draw), "확률 · 보상"));

  auto& offers = tab.page.row({.gap = kGap});
  // Each kind has two offers, i and i + kKinds, so the list must hold the smaller draw of every
  // kind and then the larger ones in the same order. With three kinds, the second card sells
  // offers 1 and 4. The first two prize pictures shift with i as well: card 0 shows items 20 and
  // 11, card 2 items 22 and 13.
  for (int i = 0; i < kKinds; ++i) {
    const EquipmentKind kind = kEquipmentKinds[i];
    buildOffer(
        tab, offers, {.padding = 20}, std::string(nameOf(kind)), fmt::format("마력 · {}", wornStatOf(kind)),
        {itemPicture(kind, 20 + i), itemPicture(kind, 11 + i), itemPicture(kind, 15 + (i + 2) % kTiers)},
        {i, i + kKinds});
  }
  buildDrawLevelPanel(tab, *frame.root);
  buildResultView(tab, *frame.root);
}

void buildSkillRewards(const DrawTab& tab, Widget& parent) {
  constexpr int kPerLevel = kSkillsPerGrade;
  auto& levels = card(parent, {.flow = Flow::Row, .padding = 20});
  // Starts at 1, so level 0 has no column of rewards.
  for (int level = 1; level <= kTopDrawLevel; ++level) {
    auto& column = well(levels, {.padding = 16, .gap = 12});
    label(column, drawLevelText(level) + " 보상", {.h = 44}, {.size = 32, .color = kGold});
    for (int i = 0; i < kPerLevel; ++i) {
      // Numbers the rewards in a row across the levels: with two per level, the second reward of
      // level 3 is (3 - 1) * 2 + 1 = 5. buildClaim arrives at the same number by counting, so
      // these loops must keep their order.
      const int skill = skillrandomboxpanel::skillOfReward((level - 1) * kPerLevel + i);
      auto& slot = column.column({.gap = 6, .justify = 0.5f});
      itemCell(slot, 140, gradeOfSkill(skill), skillPicture(skill))
          .caption->set(countText(skillrandomboxpanel::kRewardCopies));
      label(slot, skillName(skill), {.h = 36}, {.size = 26});
      buildClaim(tab, slot, {.w = 200, .h = kControl});
    }
  }
}

void buildSkillTab(const MenuFrame& frame) {
  auto& rules = addRules<skillrandomboxpanel>(frame);
  // Gives the rules the picture and name of each skill, at the skill's own number, for them to
  // look up by index.
  for (int skill = 0; skill < kSkills; ++skill) {
    rules.skillimg[skill] = skillPicture(skill);
    rules.skillnamelist[skill] = skillName(skill);
  }
  const DrawTab tab = addTab(frame, rules, "skillrandomboxpanel");
  buildLevelStrip(tab, iconOf(Panel::Skill), "확률 보기");

  auto& halves = tab.page.row({.gap = kGap});
  // Skills have just one card, with offers 0 and 1 of this tab's own terms.
  buildOffer(tab, halves, {.grow = 0.45f, .padding = 20}, "스킬", "모은 스킬은 강화의 재료가 됩니다",
             {skillPicture(9), skillPicture(5), skillPicture(6)}, {0, 1});
  buildSkillRewards(tab, halves);

  const Dialog odds = dialog(*frame.root, "스킬뽑기 확률", {1240, 780});
  odds.closeWith(tab.control("exitperpanel", &DrawBox::exitperpanel));
  rules.perpanel = odds.root;
  // The same table of grade odds as in the equipment tab. The note below tells the player that the
  // equipment draw's level decides which column applies.
  buildGradeOdds(*odds.body, rules);
  label(*odds.body, "등급 확률은 장비뽑기 레벨을 따르며, 같은 등급의 두 스킬은 같은 확률로 나옵니다",
        {.h = 44}, {.size = 28, .color = kSoft});
  buildResultView(tab, *frame.root);
}

}  // namespace

void buildDrawPanel(const MainLayers& layers) {
  const MenuFrame frame = menuFrame(layers.panels, Panel::Draw, {Currency::Diamond}, {.flow = Flow::Column});
  frame.tabs(*frame.body, {"장비뽑기", "스킬뽑기"});
  // Equipment comes first because each of these adds one page, and the pages have to follow the
  // order of the tab names above.
  buildEquipmentTab(frame);
  buildSkillTab(frame);
}

}  // namespace torimel
