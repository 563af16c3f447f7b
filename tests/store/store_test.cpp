/*
 * Checks the saved values, the formulas on top of them and the currencies, against a real
 * preferences file in a temporary folder. Tests write through the global data or through
 * SmartSecurity, whose state is static and works on the file that was loaded last. Reopening
 * commits, closes and loads again, so what is read afterwards comes from the file. Some tests
 * change the file with SQL in between, to see how damaged or foreign rows are read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/scene.h"
#include "playtest/playtest.h"
#include "store/currency.h"
#include "store/data_controller.h"
#include "store/smart_security.h"
#include "store/stock.h"

namespace torimel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class StoreTest : public testing::Test {
 protected:
  StoreTest() { reopen(); }

  // The first call comes from the constructor, when there is no file to commit. Later calls must
  // commit before the reset, or the latest writes might not be in the file that is loaded again.
  void reopen() {
    if (file_) SmartSecurity::commit(*file_);
    file_.reset();
    SmartSecurity::load(file_.emplace(folder_.path() / "preferences.db"));
  }

  // Changes the file behind the game's back, as a save editor would, and opens it again.
  void editFile(const std::string& sql) {
    // Commits and closes first, so that the editor works on the latest values and no second
    // connection is open beside it.
    SmartSecurity::commit(*file_);
    file_.reset();
    sqlite3* editor = nullptr;
    ASSERT_EQ(sqlite3_open((folder_.path() / "preferences.db").c_str(), &editor), SQLITE_OK);
    // A failed statement is only noted, not fatal, so that the editor is still closed and the file
    // opened again for the rest of the test.
    EXPECT_EQ(sqlite3_exec(editor, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(editor);
    SmartSecurity::load(file_.emplace(folder_.path() / "preferences.db"));
  }

  // Gives int and float keys alike as a float, so that one table of expectations can hold both. An
  // undeclared key or one of text throws here. Ints above 16,777,216 may be rounded.
  static float read(const std::string& key) {
    const auto value = SmartSecurity::read(key).value();
    return std::holds_alternative<int>(value) ? static_cast<float>(std::get<int>(value))
                                              : std::get<float>(value);
  }
  static void expectReads(const std::vector<std::pair<std::string, float>>& expected) {
    for (const auto& [key, value] : expected) EXPECT_FLOAT_EQ(read(key), value) << key;
  }

  // The file is declared after the folder and so is destroyed first, closing the database before
  // its folder is removed.
  TemporaryFolder folder_;
  std::optional<Preferences> file_;
};

TEST_F(StoreTest, DeclaresExactlyTheKeysThatCloudCopiesCarry) {
  // The counts catch a key that is added or lost anywhere, and the names below catch one that is
  // spelt differently.
  EXPECT_EQ(SmartSecurity::declaredCount<int>(), 742);
  EXPECT_EQ(SmartSecurity::declaredCount<float>(), 752);
  EXPECT_EQ(SmartSecurity::declaredCount<std::string>(), 7);
  for (const char* key :
       {"armor24upgradecost", "mybootweareffect", "gloveinfopanelindex", "costume2rs5skilldamage",
        "costumeskilldamage", "ace10randomstat2grade", "pass2priindex19", "pass0priindex", "mypackage5count",
        "skillbox7rewardindex", "deongeon1ele4reward", "deongeon4nowtotalreward", "eventcnfcprad6index",
        "eventbootupgradepointcount"}) {
    EXPECT_TRUE(SmartSecurity::read(key)) << key;
  }
  // Near misses of declared names, such as an index past the end or one letter too many, must not
  // be found.
  for (const char* key :
       {"orb25level", "costume0rs4lock", "pass1freeindex10", "package1count", "costumeskilldamagee"}) {
    EXPECT_FALSE(SmartSecurity::read(key)) << key;
  }
}

TEST_F(StoreTest, AFreshSaveReadsItsDefaultsAndFormulas) {
  expectReads({{"herolevel", 1},
               {"playernowhp", 100},
               {"mytotalpower2", 10},
               {"skill0level", 1},
               {"skill1level", 0},
               {"orb0index", 1},
               {"mytotaldamage", 20},
               {"mytotalcridamage", 1.5015f},
               {"mytotalcriper", 0.2003f},
               {"mytotalattackspeed", 1.02f},
               {"mytotalhp", 102},
               {"mytotaladdgold", 1.02153f},
               {"mytotalpower", 16.771057f},
               {"heroupgradecost", 100},
               {"evloupgradecost", 4e10f},
               {"elechdnjfcost", 250},
               {"bossarmorbreak", 1000},
               {"ace2upgradeper", 0.97f},
               {"eqboxgoalcount", 300},
               {"deongeon0onereward", 12},
               {"deongeon4hp", 1e15f},
               {"deongeon5diareward", 1000},
               {"eventtotalupgradepointcount", 50},
               {"costume1rscost", 1},
               {"bgmsound", 0.5f}});
  // GetInt and GetFloat tell only what was written. The level reads 1 above by default and the
  // power 16.77 by formula, yet both give 0 here, as nothing is saved.
  EXPECT_EQ(SmartSecurity::GetInt("skill0level"), 0);
  EXPECT_EQ(SmartSecurity::GetFloat("mytotalpower"), 0);
  // Reading defaults and formulas must not write them to the file.
  EXPECT_FALSE(SmartSecurity::hasChanges());
}

TEST_F(StoreTest, TotalsFollowEverySource) {
  data.herolevel = 100;
  data.evloupgradelevel = 20;
  data.evlorkrtjdlevel = 1;
  // Each pattern and each legacy gets a level of its own, so that a total which takes one of them
  // twice or leaves one out comes out wrong.
  for (int n = 0; n < kPatterns; ++n) data.patterun[n].level = 10 * (n + 1);
  for (int n = 0; n < kLegacies; ++n) data.legacy[n].level = n + 1;
  data.costume[2].rs[5].magicpower = 0.5f;
  data.costume[0].rs[1].hp = 1;
  data.glove.item[24].havepower = 2;
  data.boot.mywearpower = 3;
  data.ace[10].index = 1;
  // Both stats get an index as well as a power, and so count, unlike the one set below, which has
  // a power alone.
  for (RandomStatKeys* stat : {&data.ace[10].randomstat[1], &data.ace[3].randomstat[0]}) {
    stat->index = 1;
    stat->power = 1;
  }
  data.ace[4].randomstat[0].power = 9;  // Its slot is locked.
  data.elechdnjflevel = 2;
  data.buffpower = 2;

  // The factors are kept apart to show the sources. Magic is 1.5 * 5100 * 5 * 2 = 76,500 and
  // elements 6.1, which makes the total damage 76,500 * 18 * 6.1 * 4 = 33,598,800.
  const float magic = 1.5f * (1000 + 100 + 100 + 3900) * 5 * 2, elements = 3.05f * 2;
  expectReads({{"mytotalmagicpower", magic},
               {"thrtjdtotalpower", elements},
               {"mytotaldamage", magic * 1.5f * 4 * 3 * elements * 2 * 2},
               {"mytotalhp", 2 * (10000 + 400) * 4.5f * 2 * 1.02f},
               {"mytotalcridamage", (0.15f + 1.5f + 0.03f) * 3.5f},
               {"mytotalattackspeed", 2 + 0.6f + 0.02f + 0.12f},
               {"mytotalmovespeed", 2 + 0.8f + 0.02f},
               {"mytotaladdgold", (0.15f + 1 + 0.1f) * 2 * 7 * 2 * 1.02f},
               {"mytotalskilldamage", 2}});

  // Each call draws anew around the total, by up to a fifth either way; the 0.0001 on top leaves
  // room for rounding.
  const float first = data.damage(), second = data.damage();
  EXPECT_NE(first, second);
  EXPECT_NEAR(first / data.mytotaldamage(), 1, 0.2001);

  // One more source must show at once, without a reopening: the total goes from 6.1 to 20.
  data.ace[10].effectpower = 7;
  expectReads({{"thrtjdtotalpower", 20}});
}

TEST_F(StoreTest, ValuesAndTheOrderOfTheirFirstWritesSurviveReopening) {
  data.orb.item[11].count = 3;
  // A key set by its name alone is saved and listed like those set through data.
  SmartSecurity::SetInt("fromanotherversion", -5);
  data.orb.item[1].count = 0;
  // The second write changes the value to 4 but leaves the key in its first place, ahead of the
  // two written after it.
  data.orb.item[11].count = 4;
  data.gold = INFINITY;
  data.diamond = -INFINITY;
  data.dice = 0.1f;
  data.mynickname = "별빛";
  reopen();

  // The list of int keys is itself saved as a text, each name between brackets. The next check
  // shows that this text is not listed among the string keys.
  EXPECT_EQ(SmartSecurity::GetString("int_smart_name"), "《orb11count》《fromanotherversion》《orb1count》");
  EXPECT_THAT(SmartSecurity::registry<std::string>(), ElementsAre("mynickname"));
  EXPECT_EQ(SmartSecurity::GetInt("orb11count"), 4);
  EXPECT_EQ(SmartSecurity::GetInt("fromanotherversion"), -5);
  EXPECT_EQ(data.gold(), INFINITY);
  EXPECT_EQ(data.diamond(), -INFINITY);
  EXPECT_EQ(data.dice(), 0.1f);
  EXPECT_EQ(data.mynickname(), "별빛");
}

TEST_F(StoreTest, AWipeLeavesOnlyLaterWritesButKeepsACopyOfAPlayersProgress) {
  data.herolevel = 9;
  data.mynickname = "별빛";
  SmartSecurity::SetFloat("stray", 1);
  // Puts the progress into the file before the wipe, while the gold below is still uncommitted
  // when the wipe comes.
  reopen();
  data.gold = 5;
  SmartSecurity::DeleteAll();
  data.maxstage = 2;
  reopen();

  EXPECT_EQ(data.herolevel(), 1);
  // The stage was written after the wipe and is the only int left. The float list is empty, so
  // neither the stray value nor the uncommitted gold came back.
  EXPECT_THAT(SmartSecurity::registry<int>(), ElementsAre("maxstage"));
  EXPECT_THAT(SmartSecurity::registry<float>(), ElementsAre());

  // Loading the copy makes data read from it, so the level is 9 again where the wiped file gave
  // the default of 1.
  Preferences copy(folder_.path() / "preferences.db.replaced-1");
  SmartSecurity::load(copy);
  EXPECT_EQ(data.herolevel(), 9);
}

// A note is the device's own: it outlasts a wipe and a reopening, and no registry lists it, so no cloud copy
// carries it.
TEST_F(StoreTest, ANoteBesideTheValuesOutlastsAWipeAndIsNoValue) {
  SmartSecurity::SetNote("kept", "a");
  SmartSecurity::SetNote("gone", "b");
  reopen();
  SmartSecurity::SetNote("gone", "");
  SmartSecurity::DeleteAll();
  reopen();

  EXPECT_EQ(SmartSecurity::GetNote("kept"), "a");
  EXPECT_EQ(SmartSecurity::GetNote("gone"), "");
  // A note is kept apart from the values, so reading its name as a value finds nothing.
  EXPECT_EQ(SmartSecurity::read("kept"), std::nullopt);
  EXPECT_THAT(SmartSecurity::registry<std::string>(), ElementsAre());
}

TEST_F(StoreTest, BalancesNeitherGoBelowZeroNorWrapAround) {
  data.gold = 10;
  // Refuses a price above the balance, a negative one, which would add gold, and NaN, which no
  // comparison would catch as too high.
  for (const float price : {10.5f, -1.0f, NAN}) EXPECT_FALSE(spend(Currency::Gold, price)) << price;
  EXPECT_TRUE(spend(Currency::Gold, 10));
  data.gold = INFINITY;
  // Refused even with endless gold, since infinity less infinity is NaN.
  EXPECT_FALSE(spend(Currency::Gold, INFINITY));

  // Far more than an int holds, so the balance stops at 2,147,483,647, and the 5 after it must not
  // wrap it to a negative number.
  grant(Currency::TreasureKey, 1e20f);
  grant(Currency::TreasureKey, 5);
  EXPECT_EQ(data.treasurekey(), std::numeric_limits<int>::max());
  // This price is one above the balance, but the balance turned into a float rounds up to the same
  // number. A comparison in floats alone would let it through.
  EXPECT_FALSE(spend(Currency::TreasureKey, 2147483648.0f));
}

// A value edited by hand is read as the nearest that its key's type holds, or else as the key's default, and
// the log names the key; the rest of the file is read as it stands.
TEST_F(StoreTest, AHandEditedValueIsReadAsNearAsItsTypeHoldsAndLosesNothingElse) {
  using Value = Preferences::Value;
  constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
  // Each entry has the key, the edit and the value expected. The type column is 0 for int, 1 for
  // float and 2 for text. Numbers are rounded and held to the range, so 999.5 gives 1000 and
  // 3000000000 gives the largest int, while text that is no number gives the default.
  const std::tuple<std::string, std::string, Value> edits[] = {
      {"herolevel", "UPDATE preferences SET value = 3000000000 WHERE key = 'herolevel'", kMost},
      {"herolevel", "UPDATE preferences SET value = -3000000000 WHERE key = 'herolevel'", kLeast},
      {"herolevel", "UPDATE preferences SET value = 999.5 WHERE key = 'herolevel'", 1000},
      {"herolevel", "UPDATE preferences SET value = '1e99' WHERE key = 'herolevel'", kMost},
      {"herolevel", "UPDATE preferences SET value = 'many' WHERE key = 'herolevel'", 1},
      {"herolevel", "UPDATE preferences SET type = 1, value = 999.5 WHERE key = 'herolevel'", 1000},
      {"gold", "UPDATE preferences SET value = NULL WHERE key = 'gold'", 0.0f},
      {"bgmsound", "UPDATE preferences SET value = NULL WHERE key = 'bgmsound'", kFullVolume},
      {"gold", "UPDATE preferences SET value = '5000' WHERE key = 'gold'", 5000.0f},
      {"gold", "UPDATE preferences SET type = 2, value = '6000' WHERE key = 'gold'", 6000.0f},
      {"gold", "UPDATE preferences SET type = 2, value = 'NaN' WHERE key = 'gold'", 0.0f},
      {"gold", "UPDATE preferences SET value = 1e300 WHERE key = 'gold'", std::numeric_limits<float>::max()},
      {"gold", "UPDATE preferences SET value = '-1e300' WHERE key = 'gold'",
       -std::numeric_limits<float>::max()},
      {"mynickname", "UPDATE preferences SET value = NULL WHERE key = 'mynickname'", std::string()},
      {"mynickname", "UPDATE preferences SET type = 0, value = 5 WHERE key = 'mynickname'", std::string()},
      {"mystery", "INSERT INTO preferences VALUES ('mystery', 7, 1)", Value()},
      {"herolevel", "UPDATE preferences SET type = 7 WHERE key = 'herolevel'", 1},
      {"herolevel", "UPDATE preferences SET type = 'int' WHERE key = 'herolevel'", 1},
  };
  for (const auto& [key, sql, expected] : edits) {
    // Every round starts from the same values, none of which an edit is expected to give, so a
    // change shows.
    data.herolevel = 50;
    data.gold = 1000;
    data.bgmsound = 0.25f;
    data.mynickname = "별빛";
    data.maxstage = 77;
    // Removes what an earlier edit may have left: the foreign key, and rows whose type is not
    // their key's own.
    editFile(
        "DELETE FROM preferences WHERE key = 'mystery' OR (key = 'herolevel' AND type != 0) OR "
        "(key = 'gold' AND type != 1) OR (key = 'mynickname' AND type != 2)");
    // Captures only now, so that anything logged while clearing up is not taken for the report on
    // this edit.
    testing::internal::CaptureStderr();
    editFile(sql);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("saved " + key)) << sql;
    EXPECT_FALSE(file_->setAside()) << sql;
    // No value is expected for this key, as its row has an unknown type; it only has to be logged
    // and do no harm.
    if (key != "mystery") {
      EXPECT_EQ(SmartSecurity::read(key), expected) << sql;
    }
    EXPECT_EQ(data.maxstage(), 77) << sql;
    // Holds in both directions: the level is still 50 when another key was edited, and is not when
    // it was the one.
    EXPECT_EQ(data.herolevel() == 50, key != "herolevel") << sql;
    EXPECT_EQ(data.gold() == 1000, key != "gold") << sql;
  }
}

// A save editor can add a row whose key is the same letters kept as bytes. The game writes to the row of
// text, so that row is read, and every later write survives reopening; a key held only as bytes is read as
// its text.
TEST_F(StoreTest, AKeyHeldTwiceReadsTheRowThatTheGameWrites) {
  data.gold = 1000;
  testing::internal::CaptureStderr();
  // SQLite never takes a blob for equal to a text, so this adds a second row beside the first,
  // with the value 7.
  editFile("INSERT INTO preferences VALUES (CAST('gold' AS BLOB), 1, 7)");
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("saved gold"));
  EXPECT_EQ(data.gold(), 1000);
  data.gold = 2000;
  reopen();
  EXPECT_EQ(data.gold(), 2000);

  // The condition matches only the row of text, so the row of bytes is left and its 7 is read.
  editFile("DELETE FROM preferences WHERE key = 'gold'");
  EXPECT_EQ(data.gold(), 7);
  data.gold = 3000;
  reopen();
  EXPECT_EQ(data.gold(), 3000);

  // Notes have a table of their own and follow the same rule: the row of text wins.
  SmartSecurity::SetNote("calendar", "new");
  editFile("INSERT INTO notes VALUES (CAST('calendar' AS BLOB), 'old')");
  EXPECT_EQ(SmartSecurity::GetNote("calendar"), "new");
  EXPECT_FALSE(file_->setAside());
}

// Two infinities of one sign differ by nothing, where their plain difference is NaN, and a write of NaN is
// refused: no saved value is ever NaN.
TEST_F(StoreTest, NoValueBecomesNaN) {
  // What is held, what is added, and what must be left. Opposite infinities leave 0, and adding
  // NaN changes nothing.
  const std::tuple<float, float, float> sums[] = {{INFINITY, -INFINITY, 0},
                                                  {-INFINITY, INFINITY, 0},
                                                  {INFINITY, INFINITY, INFINITY},
                                                  {7, NAN, 7},
                                                  {INFINITY, NAN, INFINITY}};
  for (const auto& [held, added, left] : sums) {
    data.gold = held;
    data.gold += added;
    EXPECT_EQ(data.gold(), left) << held << " + " << added;
    data.gold = held;
    // Taking away the negative is the same sum, so one table checks both operators.
    data.gold -= -added;
    EXPECT_EQ(data.gold(), left) << held << " - " << -added;
  }
  data.diamond = INFINITY;
  grant(Currency::Diamond, NAN);
  // The grant of NaN before this leaves the balance endless, and this one takes it to exactly 0.
  grant(Currency::Diamond, -INFINITY);
  EXPECT_EQ(data.diamond(), 0);
  data.dice = NAN;
  EXPECT_FALSE(data.dice.written());

  // Room without end takes any number of grants, even endless ones; a grant of NaN fits none.
  EXPECT_EQ(stockOf(Currency::Gold).fits(INFINITY, 3), 3);
  EXPECT_EQ(stockOf(Currency::Gold).fits(NAN, 3), 0);
  // An int balance has an end, so not even one endless grant fits.
  EXPECT_EQ(stockOf(Currency::TreasureKey).fits(INFINITY, 3), 0);
  reopen();
  EXPECT_EQ(data.diamond(), 0);
  EXPECT_EQ(data.dice(), 0);
}

TEST_F(StoreTest, TheScreenFactorFollowsTheScreensShape) {
  // The factor is width over height, divided by 1.7778. As that is not quite 16:9, a 1920 by 1080
  // screen gives 0.9999875 and not 1, and 2340 by 1080 gives 2.16667 / 1.7778 = 1.21873.
  const std::tuple<int, int, float> screens[] = {
      {1920, 1080, 0.9999875f}, {2340, 1080, 1.2187349f}, {2048, 1536, 0.7499906f}};
  for (const auto& [width, height, factor] : screens) {
    Camera camera{width, height};
    data.enterMainScene(camera);
    EXPECT_FLOAT_EQ(data.changescreenrate(), factor);
    // The point at the width and height that data works out must fall on the right edge of the
    // canvas, whatever the shape.
    EXPECT_NEAR(camera.toCanvas({data.width, -data.high}).x, camera.canvasSize().x, 0.01);
  }
}

}  // namespace
}  // namespace torimel
