// The four events, and the badges that announce the live services' rewards.

#include "online/live/reward_events.h"
#include "platform/markup.h"
#include "platform/scene.h"
#include "platform/widgets/text.h"
#include "support/live_test.h"
#include "ui/enter_controller.h"

namespace torimel {
namespace {

// These are the tab numbers that openTab takes for the event panel.
constexpr int kUpgradePage = 0, kAttendancePage = 1, kExchangePage = 2, kPackagePage = 3;
constexpr auto kConfirm = "eventsoulstoneshoppanel.surebuy";

class EventTest : public LiveTest {
 protected:
  // Choosing pays nothing yet: the amount is then set on the slider, and a tap on kConfirm makes
  // the exchange.
  void choose(int item) { tap(nth("eventsoulstoneshoppanel.buy", item)); }

  // A claimed reward's stamp stands in its button's place, and leaves the reward's name in sight.
  static void expectTheStampBesideItsReward(const Widget& stamp, std::string_view name) {
    // The boxes compared below are only as fresh as the last layout, and a claim has just changed
    // what is shown.
    scene().layOut();
    const Text* stampText = textReading(stamp, "완료");
    const Text* nameText = textReading(*stamp.parentWidget(), name);
    ASSERT_TRUE(stampText && nameText);
    // The stamp is measured by the box of the widget around its text, but the name by its inked
    // letters alone, so the empty margin of the name's own box may lie under the stamp.
    EXPECT_FALSE(stampText->parentWidget()->box().overlaps(nameText->inkedArea()));
  }

  static const Text* textReading(const Widget& root, std::string_view words) {
    // The whole text must match once its markup is taken off; a text that merely contains the
    // words is passed over.
    if (const auto* text = dynamic_cast<const Text*>(&root); text && plainText(text->get()) == words)
      return text;
    const Text* found = nullptr;
    root.forEachShownChild([&](const Widget& child) {
      // The walk over the children cannot be stopped early, so this check keeps the first match,
      // depth first, from being replaced by a later one. Hidden branches are not searched, and
      // null means that nothing shown reads so.
      if (!found) found = textReading(child, words);
    });
    return found;
  }

  // A new player has 50 points, and each level of the class book is one more.
  static void setUpgradePoints(int points) { data.evloupgradelevel = points - 50; }
};

TEST_F(EventTest, EachDailyResetOpensOneDayOfAttendance) {
  const Changes kDays[] = {{{"diamond", 5000}},  {{"deongeonkey", 10}}, {{"treasurekey", 100}},
                           {{"diamond", 10000}}, {{"deongeonkey", 20}}, {{"treasurekey", 200}},
                           {{"diamond", 15000}}};
  for (int day = 0; Changes expected : kDays) {
    openTab("event", kAttendancePage);
    // The days still to come keep their claim buttons grey, not only covered.
    const eventcnfcprpanel& attendance = eventcnfcprpanel::Instance();
    // On the third day, for example, day is 2: buttons 0 to 2 are shown and 3 to 6 are not.
    for (int other = 0; other < kAttendanceDays; ++other) {
      EXPECT_EQ(attendance.bagicrewardbtnlist[other]->shown(), other <= day) << other;
      EXPECT_EQ(attendance.adrewardbtnlist[other]->shown(), other <= day) << other;
    }
    expected[fmt::format("eventcnfcpr{}index", day)] = 1;
    // The day goes up within this statement, so from here on it counts the days claimed. The check
    // for day == 1 below therefore looks at the first day's stamp, number 0, whose reward is the
    // 5000 diamonds.
    EXPECT_EQ(changesByTap(nth("eventcnfcprpanel.getreward", day++)), expected);
    EXPECT_THAT(controls(), Not(Contains(HasSubstr("eventcnfcprpanel."))));
    if (day == 1) expectTheStampBesideItsReward(*attendance.bagicrewardokaypanellist[0], "다이아 5000");
    comeBack(kDay);
  }

  // The page is drawn while the seventh day is unclaimed, and the day is marked as claimed only
  // afterwards. The button is thus still there to tap, and the claim itself has to refuse.
  data.eventcnfcprindex[6] = 0;
  openTab("event", kAttendancePage);
  data.eventcnfcprindex[6] = 1;
  EXPECT_EQ(changesByTap("eventcnfcprpanel.getreward(6)"), Changes{});
  EXPECT_TRUE(shows("이미 출석보상을 획득하였습니다"));
}

TEST_F(EventTest, EachExchangePaysTheUnitsOnTheSlider) {
  // Two units cost 400 stones, so one costs 200. The key is built from the kind: "orb" gives
  // orb24count and orb24index.
  const auto item = [](const std::string& kind) {
    return Changes{{"soulstone", -400}, {kind + "24count", 2}, {kind + "24index", 1}};
  };
  const std::pair<Changes, std::string> kItems[] = {
      {{{"soulstone", -20}, {"diamond", 6000}}, "다이아 6000"},
      {{{"soulstone", -2}, {"deongeonkey", 2}, {"eventsoulstonedeongeonkeycount", 2}}, "던전 입장권 조각 2"},
      {item("orb"), "전설 5차 오브 2"},
      {item("glove"), "전설 5차 장갑 2"},
      {item("armor"), "전설 5차 로브 2"},
      {item("boot"), "전설 5차 신발 2"},
      {{{"soulstone", -400}, {"acechdnjfstone", 2}}, "장신구 초월석 2"}};
  // Enough for the whole round, which spends 20 + 2 + 5 × 400 = 2022 stones.
  data.soulstone = 5000;
  openTab("event", kExchangePage);
  for (int i = 0; const auto& [expected, toast] : kItems) {
    choose(i++);
    slide("eventsoulstoneshoppanel.changesld", 2);
    EXPECT_EQ(changesByTap(kConfirm), expected);
    EXPECT_TRUE(shows(toast + "개 제작 완료"));
  }
}

TEST_F(EventTest, TheExchangeKeepsToTheBalanceAndTheDailyKeys) {
  // A key costs one stone and ten may be had a day. With 4 already had, the offer is 6, though 35
  // stones would pay for more.
  data.soulstone = 35.5f;
  data.eventsoulstonedeongeonkeycount = 4;
  openTab("event", kExchangePage);
  EXPECT_FALSE(offers("eventsoulstoneshoppanel.buy(2)"));
  choose(1);
  EXPECT_TRUE(shows("X 6") && shows("35/6"));
  // The count rises while the offer of 6 stands open; 5 + 6 would pass ten, so the confirmation
  // must pay nothing. Chosen anew, the offer is 5.
  data.eventsoulstonedeongeonkeycount = 5;
  EXPECT_EQ(changesByTap(kConfirm), Changes{});
  choose(1);
  EXPECT_EQ(changesByTap(kConfirm)["deongeonkey"], 5);
  EXPECT_TRUE(shows("(10/10)"));
  EXPECT_FALSE(offers("eventsoulstoneshoppanel.buy(1)"));

  // The keys took 5 stones and left 30.5, which buys three units of 3000 diamonds at 10 stones
  // each.
  choose(0);
  EXPECT_TRUE(shows("X 9000") && shows("30/30"));
  // One stone fewer than the open offer's price of 30: the balance is checked again at the
  // confirmation.
  data.soulstone = 29;
  EXPECT_EQ(changesByTap(kConfirm), Changes{});
  // An offer left open must not outlast a fresh opening of the page.
  choose(0);
  openTab("event", kExchangePage);
  EXPECT_FALSE(offers(kConfirm));

  // The next day brings back all ten keys, and the 29 stones left are enough for them.
  comeBack(kDay);
  openTab("event", kExchangePage);
  choose(1);
  EXPECT_EQ(changesByTap(kConfirm)["deongeonkey"], 10);
}

// The held stones are written as a float is, in digits below ten million; the price is a whole number.
TEST_F(EventTest, TheExchangeWritesTheHeldAndNeededStonesInDigits) {
  // The price is ten stones for each whole unit: 12345 held buys 1234 units for 12340. The last
  // case is capped, since 3e9 stones would pay for far more than the 16777216 units priced there.
  const std::pair<float, std::string> kHeld[] = {
      {35.5f, "35/30"}, {12345, "12345/12340"}, {1234567, "1234567/1234560"}, {3e9f, "3E+09/167772160"}};
  for (const auto& [stones, shown] : kHeld) {
    data.soulstone = stones;
    openTab("event", kExchangePage);
    choose(0);
    EXPECT_TRUE(shows(shown)) << stones;
  }
  // The offer from the last round is still open and is not chosen again, so one frame must rewrite
  // the held stones while the price stays as it was.
  data.soulstone = 40.5f;
  frames(1);
  EXPECT_TRUE(shows("40/167772160")) << "the stones that the fight brings meanwhile";
}

TEST_F(EventTest, EachPackageTierOpensAtItsCountAndComesBackNextMonth) {
  const std::pair<int, Changes> kTiers[] = {
      {2, {{"diamond", 5000}}},
      {4, {{"diamond", 10000}, {"treasurekey", 100}}},
      {8, {{"diamond", 15000}, {"treasurekey", 300}, {"acechdnjfstone", 1}}},
      {14, {{"diamond", 25000}, {"treasurekey", 500}, {"acechdnjfstone", 2}}},
      {20, {{"diamond", 35000}, {"treasurekey", 700}, {"acechdnjfstone", 3}}},
      {26, {{"diamond", 50000}, {"treasurekey", 1000}, {"acechdnjfstone", 5}}}};
  for (int tier = 0; auto [packages, expected] : kTiers) {
    // One package short of the tier, no claim is offered at all: this tier is still closed and the
    // earlier ones were claimed in the rounds before.
    data.eventtreasuretotalcount = packages - 1;
    openTab("event", kPackagePage);
    EXPECT_THAT(controls(), Not(Contains(HasSubstr("eventtreasurepanel."))));
    data.eventtreasuretotalcount = packages;
    openTab("event", kPackagePage);
    expected[fmt::format("eventtreasure{}index", tier)] = 1;
    EXPECT_EQ(changesByTap(nth("eventtreasurepanel.getreward", tier++)), expected);
  }
  comeBack(22 * kDay);
  // The count stood at 26, so showing 2 proves that it began again from zero, and the first tier
  // on offer proves that its claim was forgotten too.
  data.eventtreasuretotalcount += 2;
  openTab("event", kPackagePage);
  EXPECT_TRUE(shows("구매한 패키지 수 : 2 회") && offers("eventtreasurepanel.getreward(0)"));
}

TEST_F(EventTest, EachUpgradeTierPaysOnceWhileItsPointsAreHeld) {
  setUpgradePoints(100000);
  openTab("event", kUpgradePage);
  EXPECT_TRUE(shows("100000 p") && shows("50 p") && shows("( 100000 p / 10000 p )"));
  // The page was drawn with enough points, so the last tier's button can still be tapped; one
  // point short of 100000, the claim must refuse.
  setUpgradePoints(99999);
  EXPECT_EQ(changesByTap("eventupgradepointpanel.getreward(9)"), Changes{});
  EXPECT_TRUE(shows("강화포인트가 부족합니다"));
  setUpgradePoints(100000);
  for (int tier = 0; tier < 10; ++tier) {
    // The changes hold no loss of points, so the same 100000 serve all ten tiers.
    EXPECT_EQ(changesByTap(nth("eventupgradepointpanel.getreward", tier)),
              (Changes{{"diamond", 15000}, {fmt::format("eventupgradepoint{}index", tier), 1}}));
  }
  EXPECT_THAT(controls(), Not(Contains(HasSubstr("eventupgradepointpanel."))));
}

TEST_F(EventTest, EveryBadgeLightsAtItsThresholdAndClearsWithTheClaim) {
  const Badges& badges = hub().badges;
  // Each case must end with its badge dark, because the submenu's badge is shared by all of them
  // and would stay lit into the next case.
  const struct {
    Ref<Widget> badge;
    std::string panel;
    int tab;
    // Comes up to the threshold, or falls short of it by one.
    std::function<void(int shortBy)> approach;
    std::vector<std::string> claim;
  } kCases[] = {
      {badges.event1notice,
       "event",
       kAttendancePage,
       [](int by) { data.eventcnfcprcount = 1 - by; },
       {"eventcnfcprpanel.getreward(0)"}},
      {badges.event0notice,
       "event",
       kUpgradePage,
       [](int by) { setUpgradePoints(10000 - by); },
       {"eventupgradepointpanel.getreward(0)"}},
      {badges.noticeeventsoulstonepanel,
       "event",
       kExchangePage,
       [](int by) { data.soulstone = static_cast<float>(100 - by); },
       {"eventsoulstoneshoppanel.buy(0)", kConfirm}},
      {badges.noticeeventtreasure,
       "event",
       kPackagePage,
       [](int by) { data.eventtreasuretotalcount = 2 - by; },
       {"eventtreasurepanel.getreward(0)"}},
      {badges.noticemission,
       "mission",
       0,
       [](int by) { data.dailymission[1].mycount = static_cast<float>(100 - by); },
       {"missionpanel.dailymissiongetreward(1)"}},
      {badges.noticemission,
       "mission",
       1,
       [](int by) { data.againmission[2].mycount = static_cast<float>(10 - by); },
       {"missionpanel.againmissiongetreward(2)"}},
      {badges.noticepass,
       "pass",
       0,
       [](int by) { data.pass[0].count = 100 - by; },
       {"passpanel.pass0freegetreward(0)"}},
      {badges.noticetreasruebox,
       "treasure",
       -1,
       [](int by) { data.treasurekey = 10 - by; },
       {"treasurepanel.box1"}},
  };
  for (const auto& badge : kCases) {
    SCOPED_TRACE(badge.claim.front());
    const auto visit = [&](const std::vector<std::string>& taps, bool litAfterwards) {
      // A tab of -1 marks a panel without tabs, which is opened from the menu by a name built
      // here: "treasure" gives showtreasurepanel.
      badge.tab < 0 ? openMenu("show" + badge.panel + "panel") : openTab(badge.panel, badge.tab);
      for (const std::string& control : taps) tap(control);
      back();
      // The badges are read after going back, once the panel has been left. The submenu's must
      // agree in every case, the event button's only for the event panel.
      EXPECT_EQ(badge.badge->shown(), litAfterwards);
      EXPECT_EQ(badges.submenu->shown(), litAfterwards);
      EXPECT_EQ(badges.noticeevent->shown(), litAfterwards && badge.panel == "event");
    };
    // One short stays dark, the exact threshold lights, and the claim clears: 9 treasure keys,
    // then 10, then the box that is opened with them.
    badge.approach(1);
    visit({}, false);
    badge.approach(0);
    visit({}, true);
    visit(badge.claim, false);
  }
}

TEST_F(EventTest, OddSavedValuesBreakNoScreen) {
  // A write of NaN is refused, so that the values stay infinite through the last round.
  for (const float odd : {-5.0f, 3e38f, INFINITY, NAN}) {
    // NaN counts as positive because its refused write leaves the infinity of the round before in
    // place.
    const bool positive = odd > 0 || std::isnan(odd);
    for (Saved<float>* value :
         {&data.soulstone, &data.specialpoint, &data.addiacooltime, &data.againmission[0].mycount}) {
      *value = odd;
    }
    for (Saved<int>* value :
         {&data.package1index, &data.eventcnfcprcount, &data.eventsoulstonedeongeonkeycount,
          &data.eventsoulstoneshopindex, &data.pass[0].count}) {
      *value = toInt(odd);
    }
    // The event panel comes last and its tabs are opened up to number 2, the exchange page, which
    // the check and the purchase below rely on being open.
    for (const auto& [panel, tabs] : {std::pair{"shop", 3}, {"pass", 1}, {"mission", 2}, {"event", 3}}) {
      for (int tab = 0; tab < tabs; ++tab) openTab(panel, tab);
    }
    ASSERT_EQ(offers("eventsoulstoneshoppanel.buy(0)"), positive);
    if (positive) {
      choose(0);
      // Only a gain is asked for, not an amount, since balances this large have no sensible exact
      // figure to expect.
      EXPECT_GT(changesByTap(kConfirm)["diamond"], 0);
    }
  }
}

}  // namespace
}  // namespace torimel
