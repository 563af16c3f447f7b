/*
 * Checks the five elements, raised with shards, and the crystal above them. The crystal can rise
 * only when all five stand at their cap; it lifts that cap, strengthens the hero and lowers the
 * chance of later tries. The tests write levels and shards, then tap or hold the buttons, or
 * restart to see the values derived again.
 */
#include "support/game_test.h"

namespace torimel {
namespace {

class ElementTest : public GameTest {
 protected:
  void open() { openMenu("showelepanel"); }
};

TEST_F(ElementTest, AHeldTryStopsAtTheCapOrWithTheLastShard) {
  // Element 0 stops at its cap of 50 with 10 shards left, and element 2 stops at level 7 with
  // none. Together they make the 57 of 250. At crystal level 0 each try succeeds, so the levels
  // are exact.
  data.ele[0].count = 60;
  data.ele[2].count = 7;
  open();
  hold("elementalpanel.upgradeele0", 80);
  hold("elementalpanel.upgradeele2", 40);
  EXPECT_EQ(data.ele[0].count(), 10);
  EXPECT_EQ(data.ele[2].count(), 0);
  EXPECT_FLOAT_EQ(data.thrtjdpower[0](), 1.5f);
  EXPECT_THAT(texts(), IsSupersetOf({"Lv. 50", "10 / 1", "불속성데미지 50%", "전기속성데미지 7%", "57 / 250",
                                     "전기의 원소 강화 성공 !"}));
  EXPECT_THAT(controls(), Not(Contains(HasSubstr("elementalpanel"))));
  EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(ElementTest, TheCrystalRisesOnceAllFiveAreCappedAndLowersTheChance) {
  for (ElementKeys& element : data.ele) element.level = 50;
  data.ele[4].level = 49;
  data.ele[4].count = 2;
  open();
  EXPECT_FALSE(offers("elementalpanel.chdnjf"));
  tap("elementalpanel.upgradeele4");

  const float damage = data.mytotaldamage();
  // The cap goes from 50 to 100 for each element, so the sum shows 250 of 500, and the one shard
  // left for element 4 can be used again.
  tap("elementalpanel.chdnjf");
  EXPECT_FLOAT_EQ(data.mytotaldamage(), 2 * damage);
  EXPECT_THAT(texts(), IsSupersetOf({"원소 결정체 (Lv. 1)", "250 / 500", "성공확률 95%"}));
  EXPECT_THAT(texts(), Not(Contains("성공확률 100%")));
  EXPECT_FALSE(offers("elementalpanel.chdnjf"));
  EXPECT_TRUE(offers("elementalpanel.upgradeele4"));
}

TEST_F(ElementTest, TriesSucceedAtTheStatedChanceAndFailuresStillCost) {
  // Each crystal level takes 5% off the chance, so 15 of them leave 25%, or about 250 of 1000
  // tries. The margin of 55 is about four standard deviations.
  data.elechdnjflevel = 15;
  data.ele[3].count = 1000;
  open();
  // Empties the list of sounds, so that only those of the hold are counted.
  sounds();
  hold("elementalpanel.upgradeele3", 1020);
  EXPECT_EQ(data.ele[3].count(), 0);
  EXPECT_NEAR(data.ele[3].level(), 250, 55);
  EXPECT_EQ(timesPlayed("startupgradefail"), 1000 - data.ele[3].level());
}

TEST_F(ElementTest, StoredValuesFollowTheLevelsAtEveryStart) {
  const struct {
    int crystal, level;
    float crystalPower, power;
  } cases[] = {{19, 1001, 19, 10.01f}, {20, 1001, 20, 10.03f}, {21, 900, 23, 9}};
  for (const auto& [crystal, level, crystalPower, power] : cases) {
    data.elechdnjflevel = crystal;
    data.ele[1].level = level;
    reenter();
    EXPECT_EQ(data.elechdnjfpower.stored(), crystalPower);
    EXPECT_FLOAT_EQ(data.ele[1].power.stored(), power);
    open();
    EXPECT_NEAR(data.eleupgradeper.stored(), 0.05, 1e-6);
  }
}

TEST_F(ElementTest, NothingPassesItsLastLevel) {
  data.elechdnjflevel = 1000;
  for (ElementKeys& element : data.ele) {
    // One level beyond 50 * 1001 = 50050, the cap that 50 levels for each crystal step would give.
    // The shard must not make a button appear.
    element.level = 50051;
    element.count = 1;
  }
  open();
  EXPECT_TRUE(shows("MAX"));
  EXPECT_THAT(controls(), Not(Contains(HasSubstr("elementalpanel"))));
}

}  // namespace
}  // namespace torimel
