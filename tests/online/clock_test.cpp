#include "online/cloud_save.h"
#include "online/rest_reward.h"
#include "online/sign_in.h"
#include "store/smart_security.h"
#include "support/online_test.h"
#include "ui/formats.h"

namespace torimel {
namespace {

const std::string kClaim = "EnterController.getrestreward", kAd = "AdController.showrestad";

enum Reset { kNone, kDaily, kWeekly, kMonthly };

void markCounters() {
  data.eventcnfcprcount = 3;
  for (Saved<int>* counter :
       {&data.dailymission[4].index, &data.pass[0].pritierindex[9], &data.deongeon5level,
        &data.packagecount[2], &data.packagecount[3], &data.packagecount[5], &data.eventtreasureindex[5],
        &data.pass[0].priindex, &data.pass[1].freeindex[0]})
    *counter = 1;
}

void expectReset(Reset reset) {
  EXPECT_EQ(data.eventcnfcprcount(), reset >= kDaily ? 4 : 3);
  for (const int daily :
       {data.dailymission[4].index(), data.pass[0].pritierindex[9](), data.deongeon5level()})
    EXPECT_EQ(daily, reset < kDaily);
  EXPECT_EQ(data.packagecount[2]() + data.packagecount[3](), 2 * (reset < kWeekly));
  EXPECT_EQ(data.packagecount[5](), reset < kMonthly);
  EXPECT_EQ(data.eventtreasureindex[5](), reset < kMonthly);
  EXPECT_EQ(data.pass[0].priindex() + data.pass[1].freeindex[0](), 2);
}

using ServerClock = OnlineTest;

// The game is last seen on one date at one time of day and opened again at another moment. Time away is the
// time between the two, whole dates and all; a clock behind the latest moment pays and resets nothing.
TEST(TimeAway, DecidesTheResetsAndTheRestReward) {
  constexpr float kHour = 3600, kDay = 24 * kHour;
  const struct {
    const char* seen;
    float lastSeen;
    const char* now;
    Reset reset;
    float away;
  } cases[] = {
      {"2026-03-10", 32400 - 333, "2026-03-10T09:00:00", kNone, 333},
      {"2026-03-10", 32400 - 334, "2026-03-10T09:00:00", kNone, 334},
      {"2026-03-10", 50000, "2026-03-10T09:00:00", kNone, 0},
      {"2026-03-11", 32400, "2026-03-10T09:00:00", kNone, 0},
      {"2026-04-10", 32400, "2026-03-10T09:00:00", kNone, 0},
      {"2026-03-14", 23 * kHour, "2026-03-15T09:00:00", kWeekly, 10 * kHour},
      {"2026-03-08", 23 * kHour, "2026-03-09T09:00:00", kDaily, 10 * kHour},
      {"2026-03-07", 23 * kHour, "2026-03-09T09:00:00", kWeekly, 34 * kHour},
      {"2026-03-03", 23 * kHour, "2026-03-17T09:00:00", kWeekly, 14 * kDay - 14 * kHour},
      {"2026-02-28", 23 * kHour, "2026-03-01T09:00:00", kMonthly, 10 * kHour},
      {"2028-02-28", 23 * kHour, "2028-03-01T09:00:00", kMonthly, 34 * kHour},
      {"2026-12-31", 23 * kHour, "2027-01-01T09:00:00", kMonthly, 10 * kHour},
      {"2026-03-30", 23 * kHour, "2026-04-01T09:00:00", kMonthly, 34 * kHour},
      {"2026-01-31", 23 * kHour, "2026-03-01T09:00:00", kMonthly, 29 * kDay - 14 * kHour},
      {"2026-03-10", 32400, "2027-03-10T09:00:00", kMonthly, 365 * kDay},
  };
  for (const auto& [seen, lastSeen, now, reset, away] : cases) {
    SCOPED_TRACE(fmt::format("{} at {} to {}", seen, lastSeen, now));
    const GameFolder device;
    Playtest(device.optionsAt(fmt::format("{}T12:00:00", seen))).enter();
    Playtest game(device.optionsAt(now));
    data.lastplaytime = lastSeen;
    data.addiacooltime = 50000;
    markCounters();
    game.enter();

    expectReset(reset);
    EXPECT_EQ(data.ongameindex(), reset != kNone);
    EXPECT_EQ(data.lastplaytime(), away > 0 ? 32400 : lastSeen);
    EXPECT_NEAR(data.addiacooltime(), std::max(0.0f, 50000 - away), 2);
    const std::string time = changetime(std::min(away, 72000.0f)) + " / 최대 20시간";
    EXPECT_EQ(std::ranges::count(game.texts(), time), away > 333);
  }
}

// The year is missing from the store where no note gives it (a cloud copy from another device, or a store
// saved before the note was kept), and from an older server's clock page. The store's date is taken to be
// before the clock, and the page's after the latest moment seen, each by a day or two at most the other way,
// where two clocks differ a little: half a year away is half a year, not a clock set back.
TEST(TimeAway, AMissingYearPutsTheLatestMomentBeforeTheClock) {
  enum Missing { kNote, kPagesYear };
  const struct {
    Missing missing;
    const char *seen, *now;
    Reset reset;
    bool rests;
  } cases[] = {
      {kNote, "2026-03-10", "2026-03-12T09:00:00", kDaily, true},
      {kNote, "2026-03-10", "2026-09-12T09:00:00", kMonthly, true},
      {kNote, "2025-03-15", "2026-03-10T09:00:00", kMonthly, true},
      {kNote, "2026-03-11", "2026-03-10T09:00:00", kNone, false},
      {kPagesYear, "2026-03-10", "2026-03-12T09:00:00", kDaily, true},
      {kPagesYear, "2026-03-10", "2026-10-12T09:00:00", kMonthly, true},
      {kPagesYear, "2026-12-31", "2027-01-01T09:00:00", kMonthly, true},
      {kPagesYear, "2026-03-11", "2026-03-10T09:00:00", kNone, false},
  };
  for (const auto& [missing, seen, now, reset, rests] : cases) {
    SCOPED_TRACE(
        fmt::format("{} to {}, {}", seen, now, missing == kNote ? "no note" : "no year on the page"));
    const GameFolder device;
    Playtest(device.optionsAt(fmt::format("{}T12:00:00", seen))).enter();
    Playtest game(device.optionsAt(now));
    if (missing == kNote) SmartSecurity::SetNote("calendar", "");
    clients().connection.interfere([missing](const wire::Request& request, wire::Reply& given) {
      const auto year = given.body.find("<time>");
      if (missing == kPagesYear && request.path == wire::kClockPage && year != given.body.npos)
        given.body.erase(year, given.body.find("</time>") + 7 - year);
    });
    markCounters();
    game.enter();
    expectReset(reset);
    EXPECT_EQ(std::ranges::count(game.controls(), kClaim), rests);
  }
}

// A loaded copy brings its own latest moment, which this device's note of a year does not date, even where
// the month and the day are the same: a day later is a day, not a year and a day.
TEST(TimeAway, ALoadedCopyIsNotDatedByTheNoteOfTheStoreThatItReplaced) {
  const GameFolder device;
  {
    Playtest game(device.optionsAt("2026-03-10T12:00:00"));
    game.enter();
    ASSERT_TRUE(cloud().saveall());
    SmartSecurity::SetNote("calendar", "2025-03-10");
    ASSERT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Restored);
    BackEndFederationAuth::SetLocalId();
  }
  Playtest game(device.optionsAt("2026-03-11T09:00:00"));
  markCounters();
  game.enter();
  expectReset(kDaily);
}

// A copy loaded about a year after it was saved is dated by the day when the service stored it, not by the
// year that would put its month and day nearest the clock.
TEST(TimeAway, ACopyLoadedAYearLaterIsAYearOld) {
  const GameFolder device;
  {
    Playtest game(device.optionsAt("2026-03-10T09:00:00"));
    game.enter();
    ASSERT_TRUE(cloud().saveall());
  }
  Playtest game(device.optionsAt("2027-03-09T09:00:00"));
  game.frames(2);
  ASSERT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Restored);
  BackEndFederationAuth::SetLocalId();
  markCounters();
  game.enter();
  expectReset(kMonthly);
  EXPECT_THAT(game.texts(), Contains(testing::StartsWith("20시간 ")));
}

// A clock that ran a year ahead for one session and was then put right: the start that finds it right pays
// and resets nothing, and the days after it count from there.
TEST(TimeAway, AClockThatRanAheadAndWasPutRightCountsTheDaysFromThere) {
  const GameFolder device;
  Playtest(device.optionsAt("2026-03-10T09:00:00")).enter();
  Playtest(device.optionsAt("2027-03-12T09:00:00")).enter();
  {
    Playtest game(device.optionsAt("2026-03-12T10:00:00"));
    markCounters();
    game.enter();
    expectReset(kNone);
    EXPECT_THAT(game.controls(), Not(Contains(kClaim)));
  }
  Playtest game(device.optionsAt("2026-03-13T10:00:00"));
  markCounters();
  game.enter();
  expectReset(kDaily);
  EXPECT_THAT(game.texts(), Contains(testing::StartsWith("20시간 ")));
}

// While the clock page cannot be read, the latest moment moves on with play, so that the next start pays the
// time away and not the time played; and a page read at last pays the time away before the session, exactly.
TEST(TimeAway, TimePlayedWhileTheClockCannotBeReadIsNoTimeAway) {
  for (const bool readAtLast : {false, true}) {
    SCOPED_TRACE(readAtLast ? "read after 90 s" : "never read");
    const GameFolder device;
    Playtest(device.optionsAt("2026-03-10T09:00:00")).enter();
    {
      Playtest game(device.optionsAt("2026-03-10T10:00:00"));
      spoilReplies(wire::kClockPage, {503, ""});
      game.enter();
      game.wait(90);
      if (readAtLast) {
        clients().connection.interfere({});
        game.wait(40);
        EXPECT_THAT(game.texts(), Contains(testing::StartsWith("1시간 0분")));
      }
      game.wait(readAtLast ? 3600 - 130 : 3600 - 90);
    }
    Playtest game(device.optionsAt("2026-03-10T12:00:00"));
    game.enter();
    EXPECT_THAT(game.texts(), Contains(testing::StartsWith(readAtLast ? "1시간 0분" : "2시간 0분")));
  }
}

// Going back a day and then forward again pays the hours once, and counts the day once.
TEST(TimeAway, ABackAndForthClockPaysOnce) {
  const GameFolder device;
  Playtest(device.optionsAt("2026-03-11T09:00:00")).enter();
  const int days = data.eventcnfcprcount();
  for (const char* back : {"2026-03-10T09:00:00", "2026-03-11T08:00:00"}) {
    SCOPED_TRACE(back);
    Playtest game(device.optionsAt(back));
    game.enter();
    EXPECT_EQ(data.eventcnfcprcount(), days);
    EXPECT_THAT(game.controls(), Not(Contains(kClaim)));
  }
  Playtest game(device.optionsAt("2026-03-11T10:00:30"));
  game.enter();
  EXPECT_EQ(data.eventcnfcprcount(), days);
  EXPECT_THAT(game.texts(),
              Contains(testing::AllOf(testing::StartsWith("1시간 "), testing::EndsWith(" / 최대 20시간"))));
}

TEST(Midnight, ResetsARunningGameWithoutCountingTimeAway) {
  for (const auto& [eve, reset] : {std::pair{"03-10", kDaily}, {"03-21", kWeekly}, {"03-31", kMonthly}}) {
    SCOPED_TRACE(eve);
    Playtest game({.clock = parseLocalTime(fmt::format("2026-{}T23:59:50", eve))});
    game.enter();
    game.restart();
    data.adbuffcooltime = 3000;
    markCounters();
    game.enter();
    expectReset(kNone);
    game.wait(20);

    expectReset(reset);
    EXPECT_LT(data.lastplaytime(), 20);
    EXPECT_NEAR(data.adbuffcooltime(), 3000 - 22, 4);
    EXPECT_THAT(game.controls(), Not(Contains(kClaim)));
  }
}

TEST(Midnight, WithTheNetworkOffIsCaughtUpLaterAndEarnsNoDayOfRest) {
  for (const bool closes : {false, true}) {
    Playtest game({.clock = parseLocalTime("2026-03-10T23:59:50")});
    game.enter();
    markCounters();
    game.network(false);
    game.wait(15);
    game.network(true);
    expectReset(kNone);
    if (closes) {
      game.restart(600);
      game.enter();
      EXPECT_THAT(game.texts(), Contains(testing::StartsWith("10분 ")));
    } else {
      game.wait(30);
      EXPECT_THAT(game.controls(), Not(Contains(kClaim)));
    }
    expectReset(kDaily);
  }
}

TEST_F(ServerClock, ANewAccountBeginsItsFirstDayAndTicksAndSaves) {
  EXPECT_FALSE(offers(kClaim));
  EXPECT_EQ(data.eventcnfcprcount(), 1);
  EXPECT_EQ(data.nowmonth() + "-" + data.nowdate(), "3-10");

  data.lastplaytime = 28799.9f;
  wait(5);
  EXPECT_EQ(data.tokenindex(), 1);
  EXPECT_EQ(data.rankupdatetime(), 47);
  EXPECT_EQ(cloudRows("privatedata").size(), 3u);
  wait(5);
  EXPECT_EQ(data.tokenindex(), 2);
  EXPECT_EQ(data.rankupdatetime(), 48);
  EXPECT_EQ(data.againmission[0].mycount(), 10);
  EXPECT_EQ(cloudRows("privatedata").size(), 4u);

  const std::string row = data.myprivateindata();
  wait(1798);
  EXPECT_EQ(data.myprivateindata(), row);
  wait(2);
  EXPECT_EQ(cloudRows("privatedata").size(), 5u);

  data.eventcnfcprcount = 7;
  reenter(kDay);
  EXPECT_EQ(data.eventcnfcprcount(), 7);
}

class Rest : public OnlineTest {
 protected:
  // What `act` adds to the upgrade stones, the keys and the soul stones.
  static std::array<float, 3> gainOf(const std::function<void()>& act) {
    data.upgradestone = 0;
    data.soulstone = 0;
    data.treasurekey = 0;
    act();
    return {data.upgradestone(), static_cast<float>(data.treasurekey()), data.soulstone()};
  }
};

TEST_F(Rest, PaysByTheTimeAndTheStageAndAnAdDoublesItOnce) {
  data.mystage = 3;
  data.gold = 0;
  EXPECT_THAT(gainOf([&] { RestReward::Instance().changerestrewardpanel(500); }),
              testing::ElementsAre(100, 1, 0));
  settle();
  EXPECT_TRUE(shows("8분 20초 / 최대 20시간"));
  // Keys are paid whole, and shown as paid: 1.5 of them are 1.
  EXPECT_EQ(RestReward::Instance().restpaneltreasurekey->get(), "1");
  EXPECT_THAT(problems(), IsEmpty());
  EXPECT_NEAR(data.gold() / (500 * 219.7f * data.mytotaladdgold()), 1, 0.21);
  EXPECT_THAT(gainOf([&] { tap(kClaim); }), testing::Each(0));

  EXPECT_THAT(gainOf([&] {
                RestReward::Instance().changerestrewardpanel(1000);
                tap(kAd);
                ASSERT_TRUE(waitUntil([&] { return !RestReward::Instance().showadrestbtn->shown(); }, 40));
                tap("AdScreen.close");
                RestReward::Instance().changerestrewardad();
                settle();
                tap(kClaim);
              }),
              testing::ElementsAre(400, 6, 2));

  data.adskipindex = 1;
  EXPECT_THAT(gainOf([&] { RestReward::Instance().changerestrewardpanel(1e6f); }),
              testing::ElementsAre(28800, 432, 200));
  EXPECT_FALSE(offers(kAd));
  EXPECT_THAT(gainOf([&] {
                tap(kClaim);
                restart();
              }),
              testing::Each(0));
}

// A gold reward past the largest float is Infinity, and is paid in full as it is offered: the ad that doubles
// it has nothing left to pay, and the balance stays a number.
TEST_F(Rest, AnEndlessRewardDoubledLeavesEndlessGold) {
  data.gold = 8.888888e35f;
  data.mytotaladdgold = 1e37f;
  reenter(3600);
  EXPECT_EQ(data.gold(), INFINITY);
  tap(kAd);
  ASSERT_TRUE(waitUntil([&] { return !RestReward::Instance().showadrestbtn->shown(); }, 40));
  tap("AdScreen.close");
  tap(kClaim);
  EXPECT_EQ(data.gold(), INFINITY);
  reenter();
  EXPECT_EQ(data.gold(), INFINITY);
}

// The reward is paid as it is offered, so that closing the game, or killing it, while the panel shows loses
// nothing and pays nothing twice. (tests/app/programs_test.sh kills a real game.)
TEST_F(Rest, IsPaidAsItIsOfferedAndOnlyOnce) {
  EXPECT_THAT(gainOf([&] { reenter(3 * kDay); }), testing::ElementsAre(3600, 216, 100));
  ASSERT_TRUE(offers(kClaim));
  EXPECT_THAT(gainOf([&] { reenter(); }), testing::Each(0));
  EXPECT_FALSE(offers(kClaim));
}

}  // namespace
}  // namespace torimel
