/*
 * Watches, leaves and skips ads, and checks that each reward is paid once and only when due. The
 * first buff and the first diamonds are free, later ones need a whole ad, and ad removal pays
 * without one. Buff and diamonds each start an hour's cooldown in the shared `data`, which has to
 * run down in play, while away and across midnight. Tests write to those cooldowns to shorten the
 * wait, and set diaadcount to 1 to get past the free diamonds.
 */
#include "online/live/ad_controller.h"
#include "support/hero_figure.h"
#include "support/live_test.h"
#include "support/online_test.h"
#include "ui/formats.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

constexpr auto kBuff = "AdController.showbuffad", kDiamonds = "shoppanel.buydia(0)";

class AdsTest : public LiveTest {
 protected:
  using LiveTest::LiveTest;

  // The buff shows in the power factor, three markers, the hero figure's attack speed and the HUD.
  // Checking them together catches a change that reaches only some of them.
  void expectBuff(bool on) {
    const AdController& ads = AdController::Instance();
    EXPECT_EQ(data.buffpower(), on ? 2 : 1);
    for (const auto& marker : {ads.onbuffinstage, ads.onbuffincha, ads.onbuffinbuffpanel}) {
      EXPECT_EQ(marker->shown(), on);
    }
    EXPECT_EQ(heroFigure().attackspeed, data.mytotalattackspeed());
    EXPECT_EQ(hud().mytotalpower->get(), changefloat(data.mytotalpower())) << "the power on the HUD";
  }

  void takeBothFreeRewards() {
    openMenu("showbuffpanel");
    tap(kBuff);
    openTab("shop", 0);
    tap(kDiamonds);
  }

  // Four seconds end the ad before its reward is due, so callers can expect no payment.
  void abandonAd(const std::string& control) {
    tap(control);
    wait(4);
    tap("AdScreen.close");
    wait(2);
  }
};

TEST_F(AdsTest, TheFirstBuffIsFreeAndTheNextNeedsAWholeAd) {
  data.questindex = 7;
  openMenu("showbuffpanel");
  EXPECT_TRUE(offers("EnterController.showheropanel"));
  EXPECT_EQ(changesByTap(kBuff), (Changes{{"buffadcount", 1}, {"questcount", 1}}));
  expectBuff(true);
  EXPECT_TRUE(shows("59분 59초"));
  EXPECT_FALSE(offers(kBuff));

  data.adbuffcooltime = 2;
  wait(3.1f);
  expectBuff(false);
  abandonAd(kBuff);
  expectBuff(false);
  watchAd(kBuff);
  expectBuff(true);
  EXPECT_EQ(data.adbuffcooltime(), 3599);
}

TEST_F(AdsTest, TheDiamondsComeOnceAnHour) {
  data.questindex = 8;
  openTab("shop", 0);
  EXPECT_EQ(changesByTap(kDiamonds), (Changes{{"diamond", 300}, {"diaadcount", 1}, {"questcount", 1}}));
  EXPECT_TRUE(shows("59분 59초"));
  EXPECT_FALSE(offers(kDiamonds));

  data.addiacooltime = 1;
  wait(2.1f);
  // Leaving the ad changes nothing but adindex, which tells what the ad was for: 1 for the
  // diamonds here, 3 for the attendance bonus below.
  EXPECT_EQ(changesBy([&] { abandonAd(kDiamonds); }), (Changes{{"adindex", 1}}));
  tap(kDiamonds);
  wait(12);
  EXPECT_EQ(data.diamond(), 600);
  // The second 300 came while the ad was still open, so closing it must not pay again.
  EXPECT_EQ(changesByTap("AdScreen.close"), Changes{});
  EXPECT_FALSE(offers(kDiamonds));
}

// The card says so in the same step as the reward is paid, so that closing the game then loses nothing.
TEST_F(AdsTest, TheAdSaysTheRewardIsPaidOnlyOnceItIs) {
  data.diaadcount = 1;
  openTab("shop", 0);
  tap(kDiamonds);
  ASSERT_TRUE(waitUntil([&] { return shows("보상을 받았습니다"); }, AdScreen::kSeconds + 1));
  EXPECT_EQ(data.diamond(), 300);
  reenter();
  EXPECT_EQ(data.diamond(), 300);
}

TEST_F(AdsTest, AnAdDoublesTheRestReward) {
  reenter(7200);
  abandonAd("AdController.showrestad");
  // The 21 keys of two hours are paid as the panel opens, and the ad makes them the 43 of twice the time.
  EXPECT_EQ(changesBy([&] { watchAd("AdController.showrestad"); })["treasurekey"], 22);
  EXPECT_FALSE(offers("AdController.showrestad"));
  EXPECT_EQ(changesByTap("EnterController.getrestreward")["treasurekey"], 0);
}

TEST_F(AdsTest, AnAdPaysTheAttendanceBonusOfItsOwnDay) {
  data.eventcnfcprcount = 3;
  openTab("event", 1);
  const std::string bonus = "AdController.showcnfcprad(2)";
  // The argument counts from zero, so 2 is the third day, the one reached. adcnfcprindex keeps it,
  // so that the ad pays that day's bonus.
  EXPECT_EQ(changesBy([&] { abandonAd(bonus); }), (Changes{{"adindex", 3}, {"adcnfcprindex", 2}}));
  EXPECT_EQ(changesBy([&] { watchAd(bonus); }), (Changes{{"acechdnjfstone", 1}, {"eventcnfcprad2index", 1}}));
  EXPECT_FALSE(offers(bonus));
  EXPECT_FALSE(offers("AdController.showcnfcprad(3)"));
}

TEST_F(AdsTest, AdRemovalStartsTheBuffForGoodAndPaysTheRestWithoutAds) {
  data.diaadcount = 1;
  openTab("shop", 1);
  EXPECT_EQ(changesByPurchase("shoppanel.buypackage(0)"), (Changes{{"adskipindex", 1}, {"mycash", 5500}}));
  expectBuff(true);
  openTab("shop", 0);
  // No free reward is left here, so a payment without an ad can only come from ad removal.
  EXPECT_EQ(changesByTap(kDiamonds), (Changes{{"diamond", 300}}));
  EXPECT_FALSE(offers(kDiamonds));
  openTab("event", 1);
  EXPECT_EQ(changesByTap("AdController.showcnfcprad(0)"),
            (Changes{{"acechdnjfstone", 1}, {"eventcnfcprad0index", 1}}));

  EXPECT_EQ(changesBy([&] { reenter(7200); })["treasurekey"], 43);
  expectBuff(true);
  EXPECT_FALSE(offers("AdController.showrestad"));
  tap("EnterController.getrestreward");
  openMenu("showbuffpanel");
  EXPECT_TRUE(shows("자동적용"));
  EXPECT_FALSE(offers(kBuff));
}

TEST_F(AdsTest, TheBackKeyClosesOnlyTheAdAndNoAdLoadsWithoutANetwork) {
  data.diaadcount = 1;
  openTab("shop", 0);
  tap(kDiamonds);
  // With the network off as the ad closes, no next one can load, and a tap right after the network
  // returns finds none ready. Six seconds later there is one, and the ad that was closed has still
  // paid nothing.
  network(false);
  back();
  frames(1);
  network(true);
  tap(kDiamonds);
  EXPECT_TRUE(shows("광고가 아직 로드되지 않았습니다. 잠시후 다시 시도 해주세요"));
  wait(6);
  EXPECT_EQ(data.diamond(), 0);
  watchAd(kDiamonds);
  EXPECT_EQ(data.diamond(), 300);
}

TEST_F(AdsTest, BothCooldownsCountTheTimeAway) {
  takeBothFreeRewards();
  comeBack(1000);
  // An hour less 1000 seconds leaves 2600, and a few seconds of play come off as well.
  EXPECT_NEAR(data.adbuffcooltime(), 2595, 6);
  EXPECT_NEAR(data.addiacooltime(), 2595, 6);
  expectBuff(true);
  comeBack(2600);
  expectBuff(false);
  openTab("shop", 0);
  EXPECT_TRUE(offers(kDiamonds));
}

TEST_F(AdsTest, BothCooldownsRunOutWithoutTheServerClock) {
  takeBothFreeRewards();
  data.adbuffcooltime = 3;
  data.addiacooltime = 3;
  restart();
  ASSERT_TRUE(waitUntil([&] { return offers("BackEndAuthentication.gamestart"); }, 10));
  // The clock page starts to fail only when the start button is already offered, so the sign-in is
  // past and the cooldowns must run without a server time.
  spoilReplies(wire::kClockPage, {500, ""});
  enter();
  expectBuff(true);
  wait(3);
  expectBuff(false);
  EXPECT_EQ(data.addiacooltime(), 0);
}

class AdsAtMidnightTest : public AdsTest {
 protected:
  // Starts 15 seconds before midnight, so the wait of 40 seconds crosses it.
  AdsAtMidnightTest() : AdsTest({.clock = parseLocalTime("2026-03-10T23:59:45")}) {}
};

TEST_F(AdsAtMidnightTest, BothCooldownsRunOnAtTheirOwnPace) {
  takeBothFreeRewards();
  const float buff = data.adbuffcooltime(), diamonds = data.addiacooltime();
  wait(40);
  // If the date had not changed, the checks below would prove nothing about midnight, so the test
  // stops here.
  ASSERT_EQ(data.nowdate(), "11");
  EXPECT_NEAR(data.adbuffcooltime(), buff - 40, 1);
  EXPECT_NEAR(data.addiacooltime(), diamonds - 40, 1);
  expectBuff(true);
}

}  // namespace
}  // namespace torimel
