// The ranking panel: the player's own entry, the two boards and the table of bonuses.

#include "online/rankings.h"
#include "content/kit/figures.h"
#include "content/kit/menu_frame.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"

namespace torimel {
namespace {

using namespace theme;
using Rankings = BackEndRankingpanel;

// Rank 1 takes index 0, rank 3 index 2. The length of this array also decides how many ranks get a
// medal and a gold number, so a fourth colour would extend both to rank 4.
constexpr std::array kMedals{kAmber, kSilver, kBronze};
// The column titles and the rows both use these widths; a change here moves the two together and
// keeps them in line.
constexpr float kMedalWidth = 68, kRankWidth = 150, kScoreWidth = 340;

// Builds one row and hands back its rank, nickname and score texts, in that order and still empty,
// for the caller to fill. `rank` counts from 1: a 0 would pass the medal test and make `at()`
// throw on index -1.
rankprf addRow(Widget& list, int rank, bool own) {
  auto& row = listRow(list, 96);
  if (own) {
    row.style.rim = kGold;
    row.style.rimWidth = 3;
  }
  const bool medalled = rank <= std::ssize(kMedals);
  // The stack is added even without a medal, so that the rank of row 4 starts at the same place as
  // that of row 3.
  auto& medal = row.stack({.w = kMedalWidth});
  if (medalled) image(medal, icon("laurels-trophy", kMedals.at(rank - 1)));
  return {label(row, "", {.w = kRankWidth},
                {.size = 36, .color = medalled ? kGold : kSoft, .align = Align::Left}),
          label(row, "", {}, {.size = 34, .align = Align::Left, .truncate = true}),
          label(row, "", {.w = kScoreWidth}, {.size = 34, .color = kGold, .align = Align::Right})};
}

// Lays out the titles, then an empty list beneath them, and returns the list as the place for the
// board's rows. The titles have no medal cell, so their left padding makes up for it: 42 + 68 =
// 110.
ScrollView& buildBoard(Widget& page, std::string scoreName) {
  auto& titles = page.row({.h = 40, .padding = {42 + kMedalWidth, 0, 36, 0}, .gap = kGap});
  label(titles, "순위", {.w = kRankWidth}, {.size = 26, .color = kSoft, .align = Align::Left});
  label(titles, "닉네임", {}, {.size = 26, .color = kSoft, .align = Align::Left});
  label(titles, std::move(scoreName), {.w = kScoreWidth},
        {.size = 26, .color = kSoft, .align = Align::Right});
  return list(page);
}

// Fills the references in `rankings` with widgets that show "-" or nothing until real values are
// written to them.
void buildOwnEntry(Widget& parent, Rankings& rankings) {
  auto& box = card(parent, {.w = 600, .gap = 12});
  auto& podium = plate(box, kWindow);
  effect(podium, "shine", 1.4f);
  wornHero(podium.addChild<Stage>(Layout{.h = 340}, anchor::kBottom, 1.1f));
  rankings.ownEntry.mynickname = label(box, "-", {.h = 50}, {.size = 38, .truncate = true});
  rankings.ownEntry.myrank = label(box, "-", {.h = 56}, {.size = 44, .color = kGold});
  rankings.ownEntry.myscore = statRow(box, iconOf(Icon::Power), "내 기록", 68);
  rankings.ownEntry.myscore->set("-");
  rankings.goldBonus = statRow(box, iconOf(Currency::Gold), "골드획득량", 68);
  rankings.soulStoneBonus = statRow(box, iconOf(Currency::SoulStone), "영혼석 획득 확률", 68);
  button(box, {.h = 88}, {"랭킹 보너스 보기", kAmber},
         action("BackEndRankingpanel.enterrewardpanel", rankings, &Rankings::enterrewardpanel));
}

void buildBonusPanel(Widget& root, Rankings& rankings) {
  const Dialog panel = dialog(root, "랭킹 보너스", {1120, 880});
  panel.closeWith(hideAction("BackEndRankingpanel.exitrewardpanel", *panel.root));
  rankings.rankrewardpanel = panel.root;
  label(*panel.body, "전투력 순위가 높을수록 보너스가 커집니다. 순위는 10분마다 갱신됩니다.", {.h = 44},
        {.size = 28, .color = kSoft});
  auto& table = panel.body->column({.gap = 10});
  auto& titles = table.row({.h = 40, .padding = {22, 0}, .gap = kGap});
  for (const char* title : {"전투력 순위", "골드획득량", "영혼석 획득 확률"})
    label(titles, title, {}, {.size = 28, .color = kGold});
  // The marks are pushed in the order of `kRankBonuses`, so `bonusMarks[i]` lies over the row of
  // bonus `i`. Sorting or skipping rows here would break that pairing.
  for (const RankBonus& bonus : kRankBonuses) {
    auto& row = listRow(table, 0);
    label(row, "상위 " + changeper(bonus.share), {}, {.size = 34});
    label(row, "+" + changeper(bonus.gold), {}, {.size = 34}).setIcon(iconOf(Currency::Gold));
    label(row, "+" + changeper2(bonus.soulstone), {}, {.size = 34}).setIcon(iconOf(Currency::SoulStone));
    rankings.bonusMarks.push_back(plate(row, kSelection, {.overlay = true}));
  }
}

}  // namespace

void buildRankings(const MainLayers& layers) {
  // The scores are posted whether or not the panel is open.
  auto& rankings = layers.world.addChild().add<Rankings>();
  // The component gets `addRow` as a function, which keeps the look of a row in this file.
  rankings.mytotalpowerrankprf = addRow;

  const MenuFrame frame = menuFrame(layers.panels, Panel::Ranking, {}, {.flow = Flow::Row});
  buildOwnEntry(*frame.body, rankings);
  auto& right = frame.body->column({.gap = kGap});
  frame.tabs(right, {"전투력", "드래곤의 둥지"});
  auto& boards = card(right);
  constexpr Layout kPage{.flow = Flow::Column, .gap = 8};
  // The pages are added in the order of the tab titles above. Each callback asks for its own
  // board's ranking, so swapping the pages means swapping the callbacks too.
  rankings.mytotalpowerrankprfposition =
      buildBoard(frame.page(
                     boards, [] { Rankings::Instance().showmypowerrankingpanel(); }, kPage),
                 "전투력");
  rankings.mydeongeon3damagerankprfposition =
      buildBoard(frame.page(
                     boards, [] { Rankings::Instance().showmydeongeon3rankingpanel(); }, kPage),
                 "최고 피해량");
  // One cover serves both boards, which is why it belongs to the card around them and not to a
  // page.
  rankings.rankingloadingpanel = cover(boards, iconOf(Icon::Clock), "랭킹을 불러오는 중입니다");
  rankings.rankingloadingpanel->hide();

  buildBonusPanel(*frame.root, rankings);
  // The capture copies `rankrewardpanel` at this moment, so `buildBonusPanel` has to run first.
  // Without this hook the bonus table would not be hidden along with the ranking panel.
  hub().panel(Panel::Ranking).closing.push_back([bonuses = rankings.rankrewardpanel] { bonuses->hide(); });
}

}  // namespace torimel
