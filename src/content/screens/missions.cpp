// The mission panel's two tabs.

#include "online/live/missions.h"

#include "content/kit/goods_display.h"
#include "content/kit/menu_frame.h"
#include "content/screens/builders.h"
#include "ui/formats.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

// The fixed part of a mission's row, kept apart from the panel's logic so that both tabs can share
// looks.
struct MissionLook {
  Picture picture;
  std::string name;
};

// Makes the claim action of one row. The list's name becomes part of the action's name: "daily"
// with n = 2 gives "missionpanel.dailymissiongetreward(2)", so the same row number on the other
// tab stays distinct.
Action claim(missionpanel& missions, std::string_view list, void (missionpanel::*handler)(int) const, int n) {
  return action(fmt::format("missionpanel.{}missiongetreward({})", list, n), missions, handler, n);
}

// Builds a row for either tab and returns the parts that change later. It sets no reward text and
// no claimed mark, because these differ between the tabs.
missionpanel::Row missionRow(Widget& parent, const MissionLook& look, Action click) {
  auto& row = listRow(parent, 0);
  image(row, look.picture, {.w = 92});
  auto& middle = row.column({.gap = 4, .justify = 0.5f});
  label(middle, look.name, {.h = 40}, {.size = 32, .align = Align::Left});
  missionpanel::Row parts{.progress = bar(middle, {.h = 44}, kGreen)};
  parts.rewardcount = pill(row, iconOf(Currency::Diamond), {.w = 230});
  parts.canget = gatedButton(row, {.w = 200, .h = 84}, {"받기", kGreen}, std::move(click)).active;
  return parts;
}

// Lays out a tab around its claim-all button, which it returns with the room for the rows.
std::pair<Ref<Widget>, Ref<Widget>> missionPage(Widget& page, int grade, std::string_view art,
                                                std::string title, std::string explanation, Action claimAll) {
  auto& side =
      plate(page, gradeCard(grade), {.w = 460, .flow = Flow::Column, .padding = kPadding, .gap = 16});
  spotlight(side, goodsArt(art));
  label(side, std::move(title), {.h = 60}, {.size = 44, .color = kGold});
  label(side, std::move(explanation), {.h = 100}, {.size = 28, .color = kSoft});
  const KitButton all = gatedButton(side, {.h = 104}, {"모두 받기", kAmber}, std::move(claimAll));
  // The claim-all button starts hidden, and the caller stores the returned reference in the panel
  // so that it can be shown later.
  all.active->hide();
  return {all.active, card(page, {.padding = 22, .gap = 12})};
}

}  // namespace

// Builds both tabs on one missionpanel. Each page carries its own check, so opening a tab
// refreshes that tab's missions.
void buildMissions(const MainLayers& layers) {
  hud().runAtStart(StatWriter::Missions, setdailymission);
  hud().runAtStart(StatWriter::Missions, setagainmission);

  const MenuFrame frame =
      menuFrame(layers.panels, Panel::Mission, {Currency::Diamond}, {.flow = Flow::Column});
  auto& missions = frame.root->add<missionpanel>();
  frame.tabs(*frame.body, {"일일 미션", "반복 미션"});
  const Layout sideBySide{.flow = Flow::Row, .gap = kGap};
  const MissionLook playTime{iconOf(Icon::Clock), "게임 플레이"}, kills{iconOf(Icon::Power), "몬스터 처치"},
      dungeon{iconOf(Panel::Dungeon), "던전 입장"}, draw{iconOf(Panel::Draw), "뽑기 진행"};
  // Used for one tab after the other: the second std::tie points it at the new page, so the daily
  // rows must all be added before that.
  Ref<Widget> rows;

  std::tie(missions.allgetbtn, rows) = missionPage(
      frame.page(*frame.body, action({}, missions, &missionpanel::checkalldailymission), sideBySide), 1,
      "checklist", "오늘의 미션", "하루에 한 번씩 받을 수 있고\n자정에 다시 열립니다",
      action("missionpanel.dailymissionallgetreward", missions, &missionpanel::dailymissionallgetreward));
  // Indexed by daily mission number, so the order is part of the rules and the array must hold at
  // least kDailyMissions looks.
  const MissionLook daily[] = {
      playTime, kills, dungeon, draw, {icon("dragon-head", kRed), "드래곤의 둥지 입장"}};
  for (int n = 0; n < kDailyMissions; ++n) {
    auto& row = missions.daily[n];
    row = missionRow(*rows, daily[n], claim(missions, "daily", &missionpanel::dailymissiongetreward, n));
    // Every daily mission pays the same fixed amount, so its text is set once here. The repeatable
    // rows get none, as their rewards pile up.
    row.rewardcount->set(floatText(kDailyMissionReward));
    // Marks the row that missionRow has just appended, found as the last child. Anything added to
    // the rows in between would receive the mark instead.
    row.lockpanel = claimedMark(*rows->children().back()->asWidget());
  }

  std::tie(missions.allgetbtnagain, rows) = missionPage(
      frame.page(*frame.body, action({}, missions, &missionpanel::checkallagainmission), sideBySide), 2,
      "hourglass", "끝없는 미션", "목표를 채울 때마다 보상이 쌓이고\n남은 진행도는 이어집니다",
      action("missionpanel.againmissionallgetreward", missions, &missionpanel::againmissionallgetreward));
  // The order differs from the daily list, with the draw before the dungeon, so a number means
  // different missions on the two tabs.
  const MissionLook again[] = {playTime, kills,
                               draw,     {iconOf(Panel::Equipment), "장비 강화"},
                               dungeon,  {iconOf(Panel::Accessory), "장신구 강화 시도"}};
  for (int n = 0; n < kRepeatableMissionRows; ++n) {
    missions.again[n] =
        missionRow(*rows, again[n], claim(missions, "again", &missionpanel::againmissiongetreward, n));
  }
}

}  // namespace torimel
