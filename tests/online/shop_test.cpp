/*
 * Checks that the shop grants exactly what each row promises, takes its price once, and refuses
 * what is sold out, too dear or impossible to keep. Most tests open a tab, tap a control and
 * compare the whole set of changed values, so an unexpected extra change fails as surely as a
 * missing one. Purchases with money pass through a confirmation sheet and end on a thanks panel,
 * while mileage exchanges act on the tap itself. Some tests also watch the requests to the server,
 * to check what a purchase logs and what is already on file by then.
 */
#include "online/cloud_save.h"
#include "online/service.h"
#include "store/smart_security.h"
#include "support/live_test.h"

namespace torimel {
namespace {

class ShopTest : public LiveTest {
 protected:
  // The thanks panel is closed after the changes are collected, so that the next purchase can
  // start from the shop.
  Changes buy(std::string_view grant, int index) {
    const Changes changes = changesByPurchase(nth(fmt::format("shoppanel.{}", grant), index));
    tap("shoppanel.exitthankpanel");
    return changes;
  }

  bool sells(int package) { return offers(nth("shoppanel.buypackage", package)); }
};

TEST_F(ShopTest, EachDiamondPackPaysItsRowAndReachesTheLogAndTheCloud) {
  // Shared with the hook, which holds its own copy of the pointer, so the string lives as long as
  // either needs it.
  const auto logged = std::make_shared<std::string>();
  clients().connection.interfere([logged](const wire::Request& request, wire::Reply&) {
    // Each matching log overwrites the one before, so the last purchase's total is what remains:
    // 11000 + 33000 + 55000 + 110000 = 209000.
    if (request.body.find("총 결제금액") != std::string::npos) *logged = request.body;
  });
  openTab("shop", 0);
  constexpr double kRows[][3] = {
      {11000, 10000, 100}, {33000, 33000, 300}, {55000, 65000, 500}, {110000, 150000, 1000}};
  for (int pack = 0; const auto& [cash, diamonds, mileage] : kRows) {
    const Changes expected{{"mycash", cash},
                           {"diamond", diamonds},
                           {"specialpoint", mileage},
                           {fmt::format("diapack{}count", pack), 1}};
    // The buttons count from 1 and the saved counts from 0: buydia(1) raises diapack0count. The
    // increment has to come after the key above is built.
    EXPECT_EQ(buy("buydia", ++pack), expected);
  }
  EXPECT_THAT(*logged, HasSubstr("209000"));
  // Both values are cleared on the device, so the 258000 diamonds, the sum of the four rows, and
  // the last pack's count can only come from the cloud copy.
  data.diamond = 0;
  data.diapackcount[3] = 0;
  ASSERT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Restored);
  EXPECT_EQ(data.diamond(), 258000);
  EXPECT_EQ(data.diapackcount[3](), 1);
}

// The goods are on file before the log and the cloud save wait on the network, so that a game killed during a
// slow reply keeps them; a log whose answer never came is owed, and sent as the game starts again.
TEST_F(ShopTest, APurchaseIsOnFileBeforeItWaitsOnTheNetwork) {
  const auto onFile = std::make_shared<std::vector<bool>>();
  clients().connection.interfere([onFile](const wire::Request& request, wire::Reply& reply) {
    // The log, and the cloud copy, which go before any other call.
    const bool copy =
        request.path == wire::kInsertRow && request.body.find("privatedata") != std::string::npos;
    if (request.path != wire::kInsertLog && !copy) return;
    // Records at the moment of each request whether anything was still unsaved. The list must end
    // as two trues, one for the log and one for the copy.
    onFile->push_back(!SmartSecurity::hasChanges());
    // The log gets no answer, which is what leaves it owed.
    if (request.path == wire::kInsertLog) reply = {0, ""};
  });
  openTab("shop", 0);
  EXPECT_EQ(buy("buydia", 1)["diamond"], 10000);
  // With the hook gone, the owed log can be answered when the game starts again.
  clients().connection.interfere({});
  EXPECT_THAT(*onFile, testing::ElementsAre(true, true));
  EXPECT_TRUE(BackEndGameInfo::logIsOwed());
  reenter();
  EXPECT_FALSE(BackEndGameInfo::logIsOwed());
}

// A kill while the purchase's log or cloud save waits on a slow reply leaves on file exactly what the folder
// holds at that moment: here a copy of it, in which the game starts again with the goods.
TEST(Purchase, AKillWhileItsLogOrSaveWaitsKeepsTheGoods) {
  for (const std::string_view path : {wire::kInsertLog, wire::kInsertRow}) {
    SCOPED_TRACE(path);
    TemporaryFolder folder, killed;
    // Both folders outlive the first game. That game has to end before the second starts, because
    // the two share the global data.
    const LocalTime opened = parseLocalTime("2026-03-10T09:00:00");
    {
      Playtest game({.dataFolder = folder.path(), .clock = opened});
      game.enter();
      game.tap("EnterController.showshoppanel");
      game.tap("shoppanel.buydia(1)");
      bool copied = false;
      clients().connection.interfere([&](const wire::Request& request, wire::Reply&) {
        // The exchange lets only the first request on this path make a copy. The copy is taken
        // while the request is still unanswered, as a kill at that point would leave the folder.
        if (request.path == path && !std::exchange(copied, true))
          std::filesystem::copy(folder.path(), killed.path(), std::filesystem::copy_options::recursive);
      });
      game.tap("PurchaseSheet.confirm");
      ASSERT_TRUE(copied);
    }
    Playtest game({.dataFolder = killed.path(), .clock = opened + std::chrono::minutes(1)});
    game.enter();
    EXPECT_EQ(data.diapackcount[0](), 1);
    EXPECT_EQ(data.diamond(), 10000);
    EXPECT_FALSE(BackEndGameInfo::logIsOwed());
  }
}

TEST_F(ShopTest, TheSheetGrantsNothingWhenCancelledOrBackedOutOf) {
  openTab("shop", 0);
  // Both ways out of the sheet are tried in one go, the cancel button and the back button, and
  // together they must change nothing.
  EXPECT_EQ(changesBy([&] {
              tap("shoppanel.buydia(1)");
              EXPECT_THAT(controls(),
                          testing::UnorderedElementsAre("PurchaseSheet.cancel", "PurchaseSheet.confirm"));
              tap("PurchaseSheet.cancel");
              tap("shoppanel.buydia(2)");
              back();
            }),
            Changes{});
  // A sheet left earlier must not affect the next one: this purchase pays the third pack's row.
  EXPECT_EQ(buy("buydia", 3)["diamond"], 65000);
}

TEST_F(ShopTest, TheSheetAndTheThanksListWhatIsBoughtAndNothingLookedAtBefore) {
  openTab("shop", 0);
  // Pack 4 is looked at first because its mileage of 1000 does not belong to pack 2, so it would
  // show up if the old rows were left in the list.
  tap("shoppanel.buydia(4)");
  tap("PurchaseSheet.cancel");
  // The first tap brings up the sheet and the second the thanks panel, and both must list the same
  // goods.
  for (const char* control : {"shoppanel.buydia(2)", "PurchaseSheet.confirm"}) {
    tap(control);
    EXPECT_THAT(texts(), testing::IsSupersetOf({"다이아 주머니", "3만3000", "300"})) << control;
    EXPECT_THAT(texts(), testing::Not(testing::Contains("1000"))) << control;
  }
}

TEST_F(ShopTest, TheGrowthPackageGoesThroughItsFiveSteps) {
  openTab("shop", 1);
  constexpr double kSteps[][4] = {{5500, 5000, 10, 100},
                                  {11000, 10000, 20, 100},
                                  {33000, 33000, 40, 300},
                                  {55000, 65000, 80, 500},
                                  {110000, 150000, 160, 1000}};
  // Each step grants one piece of four kinds of equipment, all with the same number: 17 at the
  // first step and 21 at the fifth.
  for (int item = 17; const auto& [cash, diamonds, keys, mileage] : kSteps) {
    Changes expected{{"package1index", 1},
                     {"mycash", cash},
                     {"diamond", diamonds},
                     {"deongeonkey", keys},
                     {"specialpoint", mileage}};
    for (const auto* kind : {"orb", "glove", "armor", "boot"}) {
      // A new piece raises both its count and its index from 0 to 1.
      expected[fmt::format("{}{}count", kind, item)] = expected[fmt::format("{}{}index", kind, item)] = 1;
    }
    const float power = data.eqtotalpower();
    EXPECT_EQ(buy("buypackage", 1), expected);
    EXPECT_GT(data.eqtotalpower(), power);
    ++item;
  }
  // After the fifth step there is nothing further to sell.
  EXPECT_FALSE(sells(1));
}

TEST_F(ShopTest, ThePeriodicPackagesSellOutAndComeBackAtTheirResets) {
  openTab("shop", 1);
  // Packages 3 and 5 also need a hero level, which the 1000 set below satisfies.
  EXPECT_FALSE(sells(3) || sells(5));
  data.herolevel = 1000;
  openTab("shop", 1);
  const Changes weekly{{"mycash", 33000}, {"diamond", 33000}, {"specialpoint", 300}},
      monthly{{"mycash", 110000}, {"diamond", 150000}, {"specialpoint", 1000}};
  const Changes extras[] = {{{"deongeonkey", 40}},
                            {{"acechdnjfstone", 1}, {"aceupgradestone", 2000}},
                            {{"deongeonkey", 200}},
                            {{"acechdnjfstone", 5}, {"aceupgradestone", 10000}}};
  for (int package = 2; package <= 5; ++package) {
    Changes expected = package < 4 ? weekly : monthly;
    // merge takes entries out of its argument, so it is given a temporary copy of the constant
    // row.
    expected.merge(Changes(extras[package - 2]));
    expected["eventtreasuretotalcount"] = expected[fmt::format("package{}count", package)] =
        expected[fmt::format("mypackage{}count", package)] = 1;
    // Packages 2 and 3 sell three times in a period, and 4 and 5 once.
    for (int left = package < 4 ? 3 : 1; left > 0; --left) EXPECT_EQ(buy("buypackage", package), expected);
    EXPECT_FALSE(sells(package));
  }
  EXPECT_TRUE(shows("( 3 / 3 )") && shows("( 1 / 1 )"));

  // Five days away reach the weekly reset but not the monthly one, which the absence of 17 days
  // then reaches.
  comeBack(5 * kDay);
  openTab("shop", 1);
  EXPECT_TRUE(sells(2) && sells(3));
  EXPECT_FALSE(sells(4) || sells(5));
  comeBack(17 * kDay);
  openTab("shop", 1);
  EXPECT_TRUE(sells(4) && sells(5));
}

TEST_F(ShopTest, EachMileageExchangeOpensAtItsCostAndPaysItsRow) {
  const struct {
    float cost;
    std::string key;
    double amount;
  } kRows[] = {{100, "diamond", 3000},         {1000, "diamond", 30000},    {100, "upgradestone", 100000},
               {100, "aceupgradestone", 3000}, {1000, "acechdnjfstone", 1}, {500, "ele0count", 300},
               {500, "ele1count", 300},        {500, "ele2count", 300},     {500, "ele3count", 300},
               {500, "ele4count", 300}};
  openTab("shop", 2);
  for (int i = 0; const auto& [cost, key, amount] : kRows) {
    const std::string exchange = nth("shoppanel.buyspecial", i++);
    // One point short must hide the exchange and the exact cost must offer it. The loop ends on
    // the exact cost, so the exchange below can be paid for.
    for (const float held : {cost - 1, cost}) {
      data.specialpoint = held;
      // Entering the tab again makes it show the new balance.
      tap("EnterController.entershopsubpanel(2)");
      EXPECT_EQ(offers(exchange), held == cost) << exchange;
    }
    EXPECT_EQ(changesByTap(exchange), (Changes{{"specialpoint", -cost}, {key, amount}}));
  }
  EXPECT_TRUE(shows("빛의 원소 300개 교환 완료"));
  tap("shoppanel.nospecial");
  EXPECT_TRUE(shows("교환에 필요한 마일리지가 부족합니다"));
}

// A count stops at the largest int. The exchanges, the soul-stone shop and the treasure boxes take no price
// for goods that could not be kept.
TEST_F(ShopTest, NothingIsPaidForGoodsThatCannotBeKept) {
  constexpr int kMost = std::numeric_limits<int>::max();
  data.specialpoint = 500;
  // 300 more would pass the largest int by one, so the exchange is refused and the mileage kept.
  // At kMost - 300 the same goods fit exactly.
  data.ele[4].count = kMost - 299;
  openTab("shop", 2);
  EXPECT_EQ(changesByTap("shoppanel.buyspecial(9)"), Changes{});
  EXPECT_TRUE(shows("더 이상 보유할 수 없습니다"));
  data.ele[4].count = kMost - 300;
  EXPECT_EQ(changesByTap("shoppanel.buyspecial(9)"), (Changes{{"specialpoint", -500}, {"ele4count", 300}}));
  back();

  data.soulstone = 100;
  // There is room for three more keys, so the offer stops at 3 although 100 soul stones are held.
  // Once those three are bought, the next tap changes nothing.
  data.deongeonkey = kMost - 3;
  openTab("event", 2);
  tap("eventsoulstoneshoppanel.buy(1)");
  EXPECT_TRUE(shows("X 3"));
  EXPECT_EQ(changesByTap("eventsoulstoneshoppanel.surebuy"),
            (Changes{{"soulstone", -3}, {"deongeonkey", 3}, {"eventsoulstonedeongeonkeycount", 3}}));
  EXPECT_EQ(changesByTap("eventsoulstoneshoppanel.buy(1)"), Changes{});
  back();

  data.treasurekey = 100;
  // Nine more keys fit. A box pays at most one key, so a single box can be opened, while a batch
  // of ten could overflow and is refused before its prizes are known.
  data.deongeonkey = kMost - 9;
  openMenu("showtreasurepanel");
  EXPECT_EQ(changesByTap("treasurepanel.box10"), Changes{}) << "ten boxes might hold ten keys";
  EXPECT_EQ(changesByTap("treasurepanel.box1")["treasurekey"], -10);
}

TEST_F(ShopTest, StaleSlotsRefuse) {
  data.specialpoint = 100;
  openTab("shop", 2);
  // The exchange was offered at its cost of 100, and the balance then falls one short behind the
  // drawn button.
  data.specialpoint = 99;
  EXPECT_EQ(changesByTap("shoppanel.buyspecial(0)"), Changes{});

  openTab("shop", 0);
  // A running cooldown must stop slot 0 even though its button was drawn before it began.
  data.addiacooltime = 100;
  EXPECT_EQ(changesByTap("shoppanel.buydia(0)"), Changes{});

  // Each row names a package and the saved value that closes it: all five steps taken for package
  // 1, the full count of three for package 2, and a level one below 1000 for package 3.
  const struct {
    int package;
    Saved<int>& value;
    int stale;
  } kCases[] = {{0, data.adskipindex, 1},
                {1, data.package1index, 5},
                {2, data.packagecount[2], 3},
                {3, data.herolevel, 999}};
  // The level is raised before the tab opens, so that package 3 is on offer until its row lowers
  // it again.
  data.herolevel = 1000;
  openTab("shop", 1);
  for (const auto& [package, value, stale] : kCases) {
    value = stale;
    // The value changes after the tab was drawn, so the refusal has to come from the purchase
    // itself and not from a missing button.
    EXPECT_EQ(changesByPurchase(nth("shoppanel.buypackage", package)), Changes{}) << package;
    EXPECT_FALSE(sells(package));
  }
}

}  // namespace
}  // namespace torimel
