/*
 * Follows crafting from the choice of a recipe to the stored result, for goods bought in numbers
 * and for accessories made once. The fixture opens the right tab, and a test then presses the
 * recipe and its confirmation. Stocks are often changed between those two steps, because the
 * confirmation has to check the price again. Large amounts test the limits of int and float.
 */
#include "store/currency.h"
#include "store/stock.h"
#include "support/game_test.h"

namespace torimel {
namespace {

class Crafting : public GameTest {
 protected:
  void choose(int recipe) {
    if (data.uiindex() == 0) openMenu("showmakepanel");
    tap("EnterController.entermakesubpanel(0)");
    tap(nth("makepanel.suremakebtn", recipe));
  }

  // Opening the tab again redraws it, so a test can add material and call this once more to see
  // the button appear.
  void showAccessoryTab() {
    data.herolevel = 1000;
    if (data.uiindex() == 0) openMenu("showmakepanel");
    tap("EnterController.entermakesubpanel(1)");
  }
};

TEST_F(Crafting, EachGoodsRecipeOpensAtTheMostThatCanBePaid) {
  using enum Currency;
  struct Case {
    int recipe;
    std::string name;
    Currency product, payment;
    float held;
    int made;
    std::string price;
    float left;
  };
  // The number made is what is held divided by the price, rounded down: 7 keys at 2 each make 3
  // tickets and leave 1. Halves held are kept but shown rounded to even, so 19.5 reads as 20 and
  // 1234.5 as 1234.
  const Case cases[] = {{0, "지하실 입장권", BasementTicket, DeongeonKey, 1, 1, "1 / 1", 0},
                        {1, "원소의 성지 입장권", SanctuaryTicket, DeongeonKey, 7, 3, "7 / 6", 1},
                        {2, "해적선 입장권", PirateShipTicket, DeongeonKey, 7, 2, "7 / 6", 1},
                        {4, "장신구 보호석", AceSafeStone, Diamond, 19.5f, 1, "20 / 10", 9.5f},
                        {5, "주사위", Dice, Diamond, 1234.5f, 123, "1234 / 1230", 4.5f},
                        {6, "던전 열쇠", DeongeonKey, Diamond, 1499, 2, "1499 / 1000", 499}};
  // Some recipes stay hidden from a hero of low level.
  data.herolevel = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the balance to exactly the amount held, whatever earlier cases left or produced.
    grant(c.payment, c.held - balance(c.payment));
    const float before = balance(c.product);
    choose(c.recipe);
    EXPECT_THAT(texts(), IsSupersetOf({c.name, fmt::format("X {}", c.made), c.price}));
    tap("makepanel.suremake");
    EXPECT_TRUE(shows(fmt::format("{} {}개 제작 완료", c.name, c.made)));
    EXPECT_EQ(balance(c.product), before + c.made);
    EXPECT_EQ(balance(c.payment), c.left);
    // Every remainder is below the price of one more piece, so the recipe's button is withdrawn.
    EXPECT_FALSE(offers(nth("makepanel.suremakebtn", c.recipe)));
  }
  reenter();
  EXPECT_EQ(data.dice(), 123);
  EXPECT_EQ(data.diamond(), 499);
}

TEST_F(Crafting, ABeginnerSlidesDownToOneKeyForTheQuest) {
  data.questindex = 5;
  data.diamond = 15000;
  choose(6);
  // The slider starts at 15000 / 500 = 30 keys. Position 7.3 counts as 7 whole keys for 3500, and
  // 0 is raised to 1.
  slide("makepanel.changesld", 7.3f);
  EXPECT_TRUE(shows("15000 / 3500"));
  slide("makepanel.changesld", 0);
  tap("makepanel.suremake");
  EXPECT_EQ(data.deongeonkey(), 1);
  EXPECT_EQ(data.diamond(), 14500);
  EXPECT_EQ(data.questcount(), 1);
  EXPECT_FALSE(shows("해적선 입장권"));

  tap("makepanel.nodia");
  EXPECT_TRUE(shows("제작에 필요한 '재료'가 부족합니다"));
}

TEST_F(Crafting, NeverPaysMoreThanIsHeld) {
  data.diamond = 3e9f;
  choose(5);
  // The total price has to fit an int too: at 10 diamonds each the most is 2147483647 / 10,
  // rounded down, although 300000000 could be paid for.
  EXPECT_TRUE(shows("X 214748364"));
  tap("makepanel.suremake");
  EXPECT_FLOAT_EQ(data.diamond(), 3e9f - 2147483640.0f);

  // As a float this many keys would round upwards.
  data.deongeonkey = 16777219;
  choose(0);
  slide("makepanel.changesld", 1);
  // A position beyond the end stops at the number held.
  slide("makepanel.changesld", 1e9f);
  tap("makepanel.suremake");
  EXPECT_EQ(data.deongeonkey(), 0);
  EXPECT_EQ(data.deongeonenter[0](), 16777219);

  data.diamond = 100;
  choose(4);
  // Ten stones for 100 were chosen; one diamond less refuses the whole order instead of making
  // nine.
  data.diamond = 99;
  tap("makepanel.suremake");
  EXPECT_EQ(data.diamond(), 99);
  EXPECT_EQ(data.acesafestone(), 0);
}

// A count stops at the largest int: no more is offered than fits, and only what is made is paid for.
TEST_F(Crafting, MakesNoMoreThanCanBeKept) {
  constexpr int kMost = std::numeric_limits<int>::max();
  data.deongeonkey = kMost;
  data.deongeonenter[0] = 3;
  choose(0);
  // With 3 tickets held there is room for the largest int less 3, and the 3 keys that buy nothing
  // are kept.
  EXPECT_TRUE(shows(fmt::format("X {}", kMost - 3)));
  tap("makepanel.suremake");
  EXPECT_EQ(data.deongeonenter[0](), kMost);
  EXPECT_EQ(data.deongeonkey(), 3);

  wait(3);
  choose(0);
  EXPECT_TRUE(shows("더 이상 보유할 수 없습니다"));
  EXPECT_FALSE(offers("makepanel.suremake"));
  EXPECT_EQ(data.deongeonkey(), 3);
}

TEST_F(Crafting, CancellingOrClosingMakesNothing) {
  data.diamond = 100;
  choose(5);
  tap("makepanel.exitsuremakepanel");
  choose(5);
  // Closing the panel drops the open question, so it must not be waiting after the next opening.
  back();
  openMenu("showmakepanel");
  EXPECT_FALSE(offers("makepanel.suremake"));
  EXPECT_EQ(data.diamond(), 100);
}

TEST_F(Crafting, AnAccessoryIsMadeOnceFromItsGroupsMaterial) {
  const std::tuple<int, Stock, int> cases[] = {{0, data.orb.item[24].count, 2},
                                               {2, data.armor.item[24].count, 2},
                                               {7, data.ele[3].count, 50},
                                               {9, data.guildstone, 200}};
  for (const auto& [accessory, material, need] : cases) {
    SCOPED_TRACE(accessory);
    const std::string craft = nth("makepanel.suremakeacepanel", accessory);
    data.acechdnjfstone = 2;
    material.add(need - 1);
    showAccessoryTab();
    EXPECT_FALSE(offers(craft));

    // Brings the material to twice the need. After crafting there is enough left for a second one,
    // and a stone as well, so the button can only be gone because the accessory is owned.
    material.add(need + 1);
    showAccessoryTab();
    tap(craft);
    tap("makepanel.makesureace");
    EXPECT_EQ(material.held(), need);
    EXPECT_EQ(data.acechdnjfstone(), 1);
    EXPECT_EQ(data.ace[accessory].level.stored(), 1);
    // 3000 + 900 at level 1.
    EXPECT_EQ(data.ace[accessory].magicpower(), 3900);
    EXPECT_FALSE(offers(craft));
  }
  EXPECT_TRUE(shows("'용의 눈 브로치'를 제작하였습니다"));
  EXPECT_THAT(texts(), Contains(HasSubstr("전투력 상승")));
  reenter();
  // Accessory 9 adds 0.3 per level to a base of 1, and the bonus survives the restart.
  EXPECT_FLOAT_EQ(data.bosstotaldamage(), 1.3f);
}

TEST_F(Crafting, AnAccessoryNeedsItsTranscendenceStoneToTheLast) {
  data.guildstone = 200;
  data.acechdnjfstone = 1;
  showAccessoryTab();
  tap("makepanel.suremakeacepanel(9)");
  // Takes the stone away while the question is open: the confirmation must refuse and leave the
  // guild stones alone.
  data.acechdnjfstone = 0;
  tap("makepanel.makesureace");
  EXPECT_TRUE(shows("장신구 제작에 필요한 '재료'가 부족합니다"));
  EXPECT_EQ(data.ace[9].index(), 0);
  EXPECT_EQ(data.guildstone(), 200);
  EXPECT_FALSE(offers("makepanel.suremakeacepanel(9)"));
}

}  // namespace
}  // namespace torimel
