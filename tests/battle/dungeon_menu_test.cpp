/*
 * Works through the dungeon menu without playing the dungeons: which ones are unlocked, which
 * floor or level is chosen, and what a sweep pays. A sweep trades tickets for the reward of a
 * recorded run, so the tests set the record and the tickets first, open the page and then confirm
 * the dialog. They compare the texts on show with the saved values, because the two must agree on
 * the number of sweeps and on the reward. Limits get the closest attention: missing tickets, full
 * counts and absurd saved numbers.
 */
#include "support/dungeon_test.h"

namespace torimel {
namespace {

using DungeonMenuTest = DungeonTest;

int shardsHeld() { return total<int>(data.ele, &ElementKeys::count); }

TEST_F(DungeonMenuTest, LocksCoverTheirDungeonsUntilTheirThresholds) {
  const struct {
    int stage, level;
    std::string open;
  } cases[] = {{29, 999, "012"}, {30, 999, "0123"}, {29, 1000, "01245"}};
  // Each step sits on one threshold: stage 30 adds dungeon 3, and hero level 1000 adds dungeons 4
  // and 5.
  for (const auto& [stage, level, open] : cases) {
    data.maxstage = stage;
    data.herolevel = level;
    openMenu("showdeongeonpanel");
    std::string reachable;
    for (const char n : std::string("012345")) {
      if (offers(fmt::format("EnterController.enterdeongeonsubpanel({})", n))) reachable += n;
    }
    EXPECT_EQ(reachable, open);
    back();
  }
}

TEST_F(DungeonMenuTest, FloorsAreChosenAmongThoseOpen) {
  openPage(0);
  tap("deongeon0panel.backdeongeon0");
  EXPECT_TRUE(shows("최저 단계 입니다"));
  tap("deongeon0panel.nextdeongeon0");
  EXPECT_THAT(texts(), IsSupersetOf({"이전 단계 클리어시 오픈됩니다", "1 층", "60 초", "12"}));
  tap("deongeon0panel.noenter");
  EXPECT_TRUE(shows("지하실 입장에 필요한 '입장권'이 부족합니다"));

  // The saved 31 lies past the top floor, 30, and is brought down to it. The first tap goes from
  // 29 to 30 and the second is refused. Floor 30 lasts 89 seconds, as a floor lasts 59 seconds
  // plus its number.
  data.deongeon0.maxlevel = 31;
  data.deongeon0.nowlevel = 29;
  tap("deongeon0panel.nextdeongeon0");
  tap("deongeon0panel.nextdeongeon0");
  EXPECT_THAT(texts(), IsSupersetOf({"최고 단계입니다", "30 층", "89 초"}));
  EXPECT_EQ(data.deongeon0.maxlevel(), 30);

  data.deongeon4.maxlevel = 57;
  data.deongeon4.nowlevel = 56;
  // Dungeon 4 keeps its tickets in slot 2, not in slot 4.
  data.deongeonenter[2] = 1;
  openPage(4);
  EXPECT_TRUE(offers("deongeon4panel.entercleardeongeon4"));
  // Floor 56 can be swept because it lies below the highest open floor. Floor 57 is open but not
  // yet cleared, so its sweep button only explains the refusal.
  tap("deongeon4panel.nextdeongeon4");
  tap("deongeon4panel.noclear");
  EXPECT_THAT(texts(), IsSupersetOf({"현재 단계를 클리어시 소탕이 가능합니다", "57 층", "123"}));
  tap("deongeon4panel.backdeongeon4");
  EXPECT_EQ(data.deongeon4.nowlevel(), 56);
}

TEST_F(DungeonMenuTest, AFloorSweepTradesTheChosenTicketsForTheRecordedKills) {
  data.deongeon0.maxlevel = 6;
  data.deongeon0.nowlevel = 5;
  data.deongeon0.killcount = 40;
  data.deongeonenter[0] = 3;
  openPage(0);
  tap("deongeon0panel.entercleardeongeon0");
  EXPECT_THAT(texts(), IsSupersetOf({"지하실 5층 소탕", "3 / 3", "2986"}));
  tap("deongeon0panel.surecleardeongeon0");
  // Floor 5 pays 24.8832 stones a kill, which is 12 times 1.2 to the fourth power. With 40 kills
  // and 3 tickets that makes 2985.98, shown as 2986.
  EXPECT_FLOAT_EQ(data.upgradestone(), 24.8832f * 40 * 3);
  EXPECT_EQ(data.deongeonenter[0](), 0);
  EXPECT_TRUE(shows("지하실 소탕 3 회 완료(강화석 2986 획득)"));
  EXPECT_THAT(controls(), IsSupersetOf({"deongeon0panel.noenter", "deongeon0panel.noclear"}));

  data.deongeon4.maxlevel = 2;
  data.deongeon4.killcount = 10;
  data.deongeonenter[2] = 5;
  openPage(4);
  tap("deongeon4panel.entercleardeongeon4");
  // The slider cannot choose zero sweeps: a value of 0 is raised to 1.
  slide("deongeon4panel.deongeon4changesld", 0);
  EXPECT_TRUE(shows("1 / 5"));
  // Two sweeps of 10 kills at 11 stones each pay 220.
  slide("deongeon4panel.deongeon4changesld", 2);
  tap("deongeon4panel.surecleardeongeon4");
  EXPECT_TRUE(shows("해적선 소탕 2 회 완료(장신구강화석 220 획득)"));
  EXPECT_EQ(data.aceupgradestone(), 220);
  EXPECT_EQ(data.deongeonenter[2](), 3);
}

TEST_F(DungeonMenuTest, NothingIsHadForTicketsThatAreGone) {
  data.deongeon0.maxlevel = 2;
  data.deongeon0.killcount = 10;
  data.deongeonenter[0] = 3;
  openPage(0);
  tap("deongeon0panel.entercleardeongeon0");
  openPage(0);  // The back key closes the dialog with the menu.
  tap("deongeon0panel.entercleardeongeon0");
  // A ticket disappears while the dialog still offers three sweeps. The confirmation must refuse
  // as a whole, not pay for three or quietly sweep twice.
  data.deongeonenter[0] = 2;
  tap("deongeon0panel.surecleardeongeon0");
  EXPECT_EQ(data.upgradestone(), 0);
  EXPECT_EQ(data.deongeonenter[0](), 2);

  data.deongeonenter[1] = 1;
  openPage(1);
  EXPECT_FALSE(offers("deongeon1panel.entersureclear"));
  // The same holds for entering: without a ticket, the count must not fall below zero and the hero
  // must stay on the stage.
  data.deongeonenter[1] = 0;
  tap("deongeon1panel.sureenter");
  EXPECT_EQ(data.deongeonenter[1](), 0);
  EXPECT_EQ(data.backgroundindex(), 0);
}

TEST_F(DungeonMenuTest, ASanctuarySweepIsPaidAtOnceAndCountedUpAfterwards) {
  data.deongeon1totalkill = 50;
  data.deongeonenter[1] = 3;
  openPage(1);
  tap("deongeon1panel.entersureclear");
  slide("deongeon1panel.deongeon0changesld", 2);
  EXPECT_THAT(texts(), IsSupersetOf({"2 / 3", "속성원소 조각 100"}));
  tap("deongeon1panel.cleardeongeon");
  // Two sweeps of 50 kills give 100 shards, saved at the tap. The panel only counts them up
  // afterwards and offers its exit once it has finished.
  EXPECT_EQ(shardsHeld(), 100);
  EXPECT_EQ(data.deongeonenter[1](), 1);
  EXPECT_FALSE(offers("deongeon1panel.exitrewardpanel"));
  wait(1);
  for (const auto& element : data.ele) EXPECT_TRUE(shows(fmt::format("X {}", element.count())));

  data.deongeon1totalkill = 1;
  openPage(1);
  tap("deongeon1panel.entersureclear");
  tap("deongeon1panel.cleardeongeon");
  settle();
  // A single shard goes to one of the five elements, so four of them show zero.
  EXPECT_EQ(std::ranges::count(texts(), "X 0"), 4);
  EXPECT_THAT(texts(), IsSupersetOf({"원소의 성지 소탕(1회)", "X 1"}));
  tap("deongeon1panel.exitrewardpanel");
  EXPECT_EQ(shardsHeld(), 101);
}

// A count stops at the largest int. Every shard of a sweep may be of one element, so the sweeps offered are
// those that any element could hold, and the tickets of the rest are kept.
TEST_F(DungeonMenuTest, ASanctuarySweepOffersNoMoreThanTheShardsCanHold) {
  constexpr int kMost = std::numeric_limits<int>::max();
  data.deongeon1totalkill = 50;
  data.deongeonenter[1] = 10;
  // Room for 120 shards fits two sweeps of 50 but not a third, so ten tickets offer only two and
  // eight remain.
  data.ele[2].count = kMost - 120;
  openPage(1);
  tap("deongeon1panel.entersureclear");
  slide("deongeon1panel.deongeon0changesld", 10);
  EXPECT_THAT(texts(), IsSupersetOf({"2 / 2", "속성원소 조각 100"}));
  tap("deongeon1panel.cleardeongeon");
  EXPECT_EQ(data.deongeonenter[1](), 8);
  wait(1);
  tap("deongeon1panel.exitrewardpanel");

  // With room for 49, not even one sweep of 50 fits, and the dialog is refused without taking a
  // ticket.
  for (auto& element : data.ele) element.count = kMost - 49;
  tap("deongeon1panel.entersureclear");
  EXPECT_TRUE(shows("더 이상 보유할 수 없습니다"));
  EXPECT_EQ(data.deongeonenter[1](), 8);
}

TEST_F(DungeonMenuTest, StrongerDragonsOpenWithTheStages) {
  data.maxstage = 69;
  openPage(3);
  tap("deongeon3panel.backlevel");
  EXPECT_THAT(texts(), IsSupersetOf({"최저 단계입니다", "그린 드래곤\n방어력 : 0\n추가점수 : 없음"}));
  const struct {
    int stage, level;
    std::string text;
  } steps[] = {{69, 0, "메마른 평원Ⅱ 진입시 오픈됩니다"},
               {70, 1, "레드 드래곤\n방어력 : 5000\n추가점수 : 10배"},
               {139, 1, "메마른 평원Ⅲ 진입시 오픈됩니다"},
               {140, 2, "다크 드래곤\n방어력 : 10000\n추가점수 : 100배"},
               {140, 2, "최고 단계입니다"}};
  // The steps build on each other, since every tap starts from the level that the one before left.
  // Stages 70 and 140 are the first to open levels 1 and 2.
  for (const auto& [stage, level, text] : steps) {
    data.maxstage = stage;
    tap("deongeon3panel.nextlevel");
    EXPECT_EQ(data.deongeon3mylevel(), level);
    EXPECT_THAT(texts(), Contains(text));
  }
}

TEST_F(DungeonMenuTest, TheRaidEndsForTheDayAfterItsThirtiethLevel) {
  data.deongeon5level = 7;
  openPage(5);
  EXPECT_THAT(texts(),
              IsSupersetOf({"8 단계", "희귀 사막의 심판자", "방어력 : 5000", "1700", "히든보상 7.7%"}));
  // deongeon5level counts the levels already won, so the page shows the next one: 7 leads to level
  // 8. At 30 there is no next level, and the page stays on the last with its entry withdrawn.
  data.deongeon5level = 30;
  openPage(5);
  EXPECT_THAT(texts(),
              IsSupersetOf({"30 단계", "전설 공허의 눈", "방어력 : 100000", "3900", "히든보상 10%"}));
  EXPECT_FALSE(offers("deongeon5panel.enterdeongeon"));
  data.deongeon5level = 0;
  // The open page must notice the reset by itself, without being opened again.
  frames(1);
  EXPECT_TRUE(offers("deongeon5panel.enterdeongeon"));
}

TEST_F(DungeonMenuTest, OddSavedValuesBreakNoPage) {
  for (const int odd : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    for (Saved<int>* value : {&data.deongeon0.nowlevel, &data.deongeon4.nowlevel, &data.deongeon1totalkill,
                              &data.deongeon2mylevel, &data.deongeon3mylevel, &data.deongeon5level,
                              &data.deongeonenter[0], &data.deongeonenter[1]}) {
      *value = odd;
    }
    // Dungeon 1 comes last because the sweep below is made from its page, with the largest values
    // still in place.
    for (const int dungeon : {0, 2, 3, 4, 5, 1}) {
      openPage(dungeon);
      EXPECT_THAT(problems(), IsEmpty());
    }
  }
  // One sweep of the largest record could fill a count, so one is all that is offered and paid for.
  tap("deongeon1panel.entersureclear");
  tap("deongeon1panel.cleardeongeon");
  EXPECT_EQ(data.deongeonenter[1](), std::numeric_limits<int>::max() - 1);
  // The sum is taken in 64 bits, so shards beyond the largest int would show up as a wrong total
  // instead of overflowing.
  EXPECT_EQ(total<std::int64_t>(data.ele, &ElementKeys::count), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace torimel
