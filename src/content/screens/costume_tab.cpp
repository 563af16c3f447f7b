// The hero panel's costume tab.

#include "content/kit/odds_table.h"
#include "content/screens/hero_preview.h"
#include "content/screens/hero_tabs.h"
#include "growth/costumes.h"
#include "ui/formats.h"

namespace torimel {
namespace {

using namespace theme;

// Indexed by costume number, in the same order as the names on the tab bar: entry 1 belongs to
// "화염" and entry 2 to "별". Raising kCostumes without adding an entry would leave a null pointer
// here, and buildCostumePage would pass it to a label.
constexpr const char* kWhereToGet[kCostumes] = {"", "레벨패스 Lv. 1000 프리미엄 보상",
                                                "스테이지패스 30 프리미엄 보상"};

// Every page has its own Costume, so the number goes into the action's name to tell their controls
// apart: number 1 with "get" becomes "Costume1.get". Further arguments are passed on to the member
// function, but are not added to the name; a caller that wants them there writes them in, as the
// lock buttons do.
template <class... Args>
Action handler(int number, std::string_view name, Costume& costume, auto member, Args... args) {
  return action(fmt::format("Costume{}.{}", number, name), costume, member, args...);
}

// Builds one ability's row and returns refs to the parts that change. Grade and power start blank.
Costume::Slot addSlot(Widget& parent, Action toggleLock) {
  auto& row = well(parent, {.flow = Flow::Row, .padding = {10, 5}, .gap = kGap});
  const ItemCellView cell = itemCell(row, 78, -1, {});
  Costume::Slot slot{.box = cell.frame, .emblem = cell.picture};
  slot.grade = label(row, "", {.w = 100}, {.size = 34});
  slot.power = label(row, "", {}, {.size = 36, .align = Align::Left});

  // One button with two faces: the open padlock is laid down first and the amber lockpanel over
  // it. Showing or hiding lockpanel is enough to change the look, and the same toggle serves both
  // states.
  auto& lock = row.addChild<Button>(Layout{.w = 112, .h = 76}, std::move(toggleLock));
  image(plate(lock, buttonPlate(kDusk)), icon("padlock-open"), {.margin = 12});
  slot.lockpanel = plate(lock, buttonPlate(kAmber));
  image(*slot.lockpanel, iconOf(Icon::Lock), {.margin = 12});
  return slot;
}

// The question that guards a top-grade ability which isn't locked. Saying yes runs get directly,
// not checkcan2, which is what the reroll button runs, so the question isn't put a second time by
// that route.
void buildRerollQuestion(const HeroPage& page, int number, Costume& costume) {
  const Dialog sure = page.addDialog("전설 등급 능력", {900, 560});
  costume.sure = sure.root;
  auto& prize = well(*sure.body, {.h = 150, .flow = Flow::Row, .padding = {110, 15}, .gap = 32});
  costume.sureemblem = itemCell(prize, 120, kTopGrade, {}).picture;
  costume.surepower = label(prize, "", {}, {.size = 48, .color = kGold});
  label(*sure.body, "잠그지 않은 전설 등급 능력이 있습니다.\n그래도 변경하시겠습니까?");
  sure.ask(handler(number, "closesrue", costume, &Costume::closesrue), {"변경", kRed},
           handler(number, "get", costume, &Costume::get));
}

void addButtons(Widget& row, int number, Costume& costume) {
  auto& wear = row.stack({.grow = 0.5f});
  // The wear button and the "착용 중" plate share one stack and so take up the same space. The rules
  // hold a ref to each, to show whichever applies.
  costume.usebtn = button(wear, {}, {.text = "착용", .textSize = 40},
                          handler(number, "useskin", costume, &Costume::useskin))
                       .root;
  costume.usingbtn = plate(wear, kWell);
  label(*costume.usingbtn, "착용 중", {}, {.size = 36, .color = kGood}).setIcon(iconOf(Icon::Check));

  const KitButton reroll = gatedButton(
      row, {}, {.text = "능력 변경", .fill = kGreen, .price = iconOf(Currency::Dice), .textSize = 40},
      handler(number, "checkcan2", costume, &Costume::checkcan2),
      handler(number, "nodice", costume, &Costume::nodice));
  reroll.price->layout.grow = 0.7f;
  costume.can = reroll.active;
  costume.cost = reroll.price;
  // A tap goes through checkcan2, but the repeat is given get itself. The returned object is kept
  // so the rules can get at the repeating later.
  costume.repeat = HoldToRepeat::on(*reroll.active, action({}, costume, &Costume::get));
}

// Builds a page with a Costume of its own, and leaves it hidden, so the tab has to reveal the one
// it wants.
Widget& buildCostumePage(const HeroPage& page, int number, std::function<void()> cheer) {
  auto& root = card(*page.details);
  root.hide();
  auto& costume = root.add<Costume>(number);
  costume.celebrate = std::move(cheer);
  costume.emblems = {iconOf(Icon::Magic), iconOf(Icon::Heart), iconOf(Icon::GoldGain),
                     iconOf(Icon::SkillDamage), icon("perspective-dice-six-faces-random", kGrey)};
  std::ranges::copy(kGradeColors, costume.gradeColors.begin());
  // Set after the copy, so the last place holds kSoft whatever the copy may have written there.
  // gradeColors must have at least as many places as kGradeColors.
  costume.gradeColors.back() = kSoft;

  heading(root, "코스튬 능력", "착용하지 않아도 적용됩니다");
  auto& slots = root.column({.gap = 8});
  // The number of rows comes from the player's data for this costume. Rows are added in order, so
  // costume.rs[2] is the row whose button calls lockrs(2).
  for (int slot = 0; slot < data.costume[number].rs.size(); ++slot) {
    costume.rs.push_back(
        addSlot(slots, handler(number, fmt::format("lockrs({})", slot), costume, &Costume::lockrs, slot)));
  }
  addButtons(root.row({.h = 104, .gap = kGap}), number, costume);

  // The cover goes on the card after the slots and buttons so that it lies over them, and it
  // carries the notice that the costume is not yet owned.
  costume.overlay = cover(root, {});
  auto& notice =
      plate(*costume.overlay, kHud, {.w = 620, .h = 290, .flow = Flow::Column, .padding = 30, .gap = 8});
  image(notice, iconOf(Icon::Lock));
  label(notice, "아직 얻지 못한 코스튬입니다", {.h = 52}, {.size = 38});
  label(notice, kWhereToGet[number], {.h = 40}, {.size = 28, .color = kGold});

  buildRerollQuestion(page, number, costume);
  return root;
}

void buildOdds(const HeroPage& page, CostumeTab& tab) {
  const Dialog info = page.addDialog("코스튬 능력 확률", {1180, 820});
  tab.costumeinfopanel = info.root;
  info.closeWith(action("EnterController.offcostumeinfo", tab, &CostumeTab::offcostumeinfo));
  // The three columns answer to the three headings: 0 gives the range of values for the grade, 1
  // the odds in the first slot and 2 the odds in the others. For grade 2, column 1 reads
  // kFirstRuneOdds[2] and column 2 reads kRuneOdds[2].
  oddsTable(*info.body, {"능력치", "첫 번째 칸", "나머지 칸"}, [](int grade, int column) {
    const auto [low, high] = kRuneRanges[grade];
    if (column == 0) return fmt::format("{} ~ {}", changeper(low), changeper(high));
    return changeper(column == 1 ? kFirstRuneOdds[grade] : kRuneOdds[grade]);
  });
  label(*info.body,
        "마력, 체력, 골드획득량, 스킬데미지 중 하나가 같은 확률로 나옵니다.\n잠근 칸 하나마다 주사위가 1개씩 "
        "더 듭니다.",
        {.h = 90}, {.size = 28, .color = kSoft});
}

}  // namespace

// Returns a function that opens the tab, for the caller to run. The preview is made before the
// pages because each page takes its cheer.
std::function<void()> buildCostumeTab(const HeroPage& page) {
  auto& tab = page.root->add<CostumeTab>();
  auto& title = page.view.head->row({.h = 76});
  label(title, "코스튬", {}, {.size = 48, .color = kGold, .align = Align::Left});
  button(title, {.w = 220}, {.text = "확률 보기", .textSize = 30},
         action("EnterController.entercostumeinfo", tab, &CostumeTab::entercostumeinfo));

  const HeroPreview preview = heroPreview(page.view);
  tab.previews = preview.skins;
  tabBar(*page.view.foot, tab.costumepanellist, {"견습", "화염", "별"}, [&](int number) {
    return action(fmt::format("EnterController.entercostumesubpanel({})", number), tab,
                  &CostumeTab::entercostumesubpanel, number);
  });
  // Tab, padlock, page and Costume all share one number, so the pages must be added in ascending
  // order. The tab bar comes earlier because the padlocks are placed on its list.
  for (int number = 0; number < kCostumes; ++number) {
    tab.locks[number] = tabPadlock(tab.costumepanellist, number);
    tab.costumepanellist.pages.push_back(buildCostumePage(page, number, preview.cheer));
  }
  buildOdds(page, tab);
  return action({}, tab, &CostumeTab::open);
}

}  // namespace torimel
