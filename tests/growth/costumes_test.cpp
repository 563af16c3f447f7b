/*
 * Checks the costume pages: wearing a costume, locking its runes and rerolling the others for
 * dice. A rune's index holds both grade and kind, and 0 marks an empty slot. The tests write
 * costumes, runes and dice first and then open the page, since what it offers follows from them. A
 * top rune without a lock interrupts rerolling with a question, which some tests answer and the
 * statistical one goes past by calling the roll directly.
 */
#include "growth/costumes.h"

#include "support/find_shown.h"
#include "support/game_test.h"
#include "ui/enter_controller.h"

namespace torimel {
namespace {

constexpr const char* kShortOfDice = "주사위가 부족합니다.";

class CostumeTest : public GameTest {
 protected:
  void open(int costume) {
    openMenu("showheropanel");
    tap("EnterController.enterherosubpanel(2)");
    tap(nth("EnterController.entercostumesubpanel", costume));
  }
};

TEST_F(CostumeTest, ACostumeNotOwnedCanBeSeenButNotUsed) {
  data.dice = 10;
  open(1);
  EXPECT_THAT(controls(), Not(Contains(HasSubstr("Costume1"))));
  EXPECT_THAT(problems(), IsEmpty());

  // Owning the costume is written behind the open page, so the page is entered again to show its
  // button.
  data.costume[1].index = 1;
  tap("EnterController.entercostumesubpanel(1)");
  tap("Costume1.useskin");
  EXPECT_EQ(data.mycostumeindex(), 1);
  EXPECT_FALSE(offers("Costume1.useskin"));
  tap("EnterController.entercostumesubpanel(0)");
  EXPECT_TRUE(offers("Costume0.useskin"));
  tap("EnterController.enterherosubpanel(0)");
  EXPECT_TRUE(shows("화염의 대마법사"));
}

TEST_F(CostumeTest, ALockKeepsItsRuneAndCostsOneMoreDie) {
  CostumeKeys& costume = data.costume[0];
  // Index 17 is the first of the top grade: (17 - 1) / 4 = 4, and the remainder 0 makes it a magic
  // power rune.
  costume.rs[1].index = 17;
  costume.rs[1].magicpower = 2;
  data.dice = 3;
  open(0);
  EXPECT_THAT(texts(), IsSupersetOf({"???", "능력없음", "전설", "마력 200%"}));
  // Slot 0 is empty, so its lock must be refused; only slot 1 gets locked. The reroll then costs
  // one die plus one for the lock, 3 - 2 = 1, and the single die left is too little for the next
  // one.
  tap("Costume0.lockrs(0)");
  tap("Costume0.lockrs(1)");
  EXPECT_EQ(costume.rs[0].lock(), 0);

  tap("Costume0.checkcan2");
  EXPECT_EQ(data.dice(), 1);
  EXPECT_FALSE(shows("능력없음"));
  reenter();
  EXPECT_EQ(costume.rs[1].magicpower(), 2);

  open(0);
  tap("Costume0.nodice");
  EXPECT_TRUE(shows(kShortOfDice));
  // Without the lock the price is back to one die, which is just what is left.
  tap("Costume0.lockrs(1)");
  EXPECT_TRUE(offers("Costume0.checkcan2"));
}

TEST_F(CostumeTest, AFreeTopRuneIsRerolledOnlyWhenConfirmedAndPaid) {
  RuneSlotKeys& rune = data.costume[2].rs[5];
  data.costume[2].index = 1;
  rune.index = 18;
  rune.hp = 1.5f;
  data.dice = 1;
  open(2);
  tap("Costume2.checkcan2");
  EXPECT_TRUE(shows("체력 150%"));
  tap("Costume2.closesrue");
  EXPECT_EQ(data.dice(), 1);

  tap("Costume2.checkcan2");
  // The die disappears while the question is open, so the confirmation must check the price again
  // and leave the rune as it was.
  data.dice = 0;
  tap("Costume2.get");
  EXPECT_TRUE(shows(kShortOfDice));
  EXPECT_EQ(data.dice(), 0);
  EXPECT_EQ(rune.hp(), 1.5f);

  data.dice = 1;
  tap("EnterController.entercostumesubpanel(2)");
  tap("Costume2.checkcan2");
  tap("Costume2.get");
  EXPECT_EQ(data.dice(), 0);
  EXPECT_NE(rune.hp(), 1.5f);
}

TEST_F(CostumeTest, ATopRuneEndsAHeldRerollAndIsKept) {
  data.dice = 1000;
  open(0);
  hold("Costume0.checkcan2", 600);
  // Indexes above 16 are the top grade. The hold has to stop at the first of them and ask,
  // although dice are left.
  EXPECT_TRUE(std::ranges::any_of(data.costume[0].rs, [](auto& slot) { return slot.index() > 16; }));
  EXPECT_TRUE(offers("Costume0.get"));
  EXPECT_THAT(problems(), IsEmpty());
}

TEST_F(CostumeTest, ARerollWithEveryRuneLockedIsRefusedAndCostsNothing) {
  CostumeKeys& costume = data.costume[0];
  for (int slot = 0; slot < costume.rs.size(); ++slot) {
    costume.rs[slot].index = slot + 1;
    costume.rs[slot].lock = 1;
  }
  data.dice = 50;
  open(0);
  tap("Costume0.checkcan2");
  EXPECT_TRUE(shows("잠금되지 않은 능력이 없습니다"));
  // The hold is tried as well as the tap, because repeating must not go past the refusal.
  hold("Costume0.checkcan2", 30);
  EXPECT_EQ(data.dice(), 50);
  for (int slot = 0; slot < costume.rs.size(); ++slot) EXPECT_EQ(costume.rs[slot].index(), slot + 1);
}

TEST_F(CostumeTest, RollsFollowTheOddsPanel) {
  constexpr int kRolls = 40'000;
  // The two slots have odds of their own: the second gives grade 3 less often and the top grade
  // more often, 0.5% against 0.3%.
  constexpr double kChances[2][kGrades] = {{0.6, 0.3, 0.08, 0.017, 0.003}, {0.6, 0.3, 0.08, 0.015, 0.005}};
  constexpr float kBounds[] = {0.1f, 0.2f, 0.3f, 0.5f, 1, 2};
  data.dice = kRolls;
  open(0);
  tap("EnterController.entercostumeinfo");
  EXPECT_THAT(texts(), IsSupersetOf({"60%", "1.7%", "1.5%", "0.3%", "0.5%", "100% ~ 200%"}));
  tap("EnterController.offcostumeinfo");

  Costume& page = *findShown<Costume>(*hub().panel(Panel::Hero).root);
  int grades[2][kGrades] = {}, kinds[kRuneKinds] = {};
  for (int roll = 0; roll < kRolls; ++roll) {
    // Rolls without the question, so a top rune does not stop the series. With no locks each roll
    // costs one die, and the dice last for exactly kRolls.
    page.get();
    for (int n = 0; n < 2; ++n) {
      const RuneSlotKeys& slot = data.costume[0].rs[n];
      // Index 18 gives (18 - 1) / 4 = 4 and 17 % 4 = 1, a top rune for hp. Its value must lie
      // between kBounds[4] and kBounds[5], that is 1 to 2, and the other three values must be 0.
      const int grade = (slot.index() - 1) / 4, kind = (slot.index() - 1) % 4;
      const float values[] = {slot.magicpower(), slot.hp(), slot.addgold(), slot.skilldamage()};
      ASSERT_TRUE(values[kind] >= kBounds[grade] && values[kind] <= kBounds[grade + 1]) << values[kind];
      ASSERT_EQ(std::ranges::count(values, 0.0f), 3);
      ++grades[n][grade];
      ++kinds[kind];
    }
  }
  for (int n = 0; n < 2; ++n) {
    for (int grade = 0; grade < kGrades; ++grade) {
      SCOPED_TRACE(fmt::format("slot {}, grade {}", n, grade));
      expectShare(grades[n][grade], kRolls, kChances[n][grade]);
    }
  }
  // Two slots over 40000 rolls give 80000 runes, or 20000 for each of the four kinds. The margin
  // of 500 is about four standard deviations.
  for (const int count : kinds) EXPECT_NEAR(count, kRolls / 2, 500);
}

TEST_F(CostumeTest, OddSavedValuesBreakNoTab) {
  // Indexes outside the runes must read as empty slots. Comparisons of size with NAN are false, so
  // such dice must count as too few, which is why the nodice button is expected below.
  data.costume[0].rs[0].index = 99;
  data.costume[0].rs[1].index = -7;
  data.costume[0].rs[2].lock = -9;
  data.mycostumeindex = 7;
  data.dice = NAN;
  data.evlorkrtjdlevel = -3;
  data.herolevel = std::numeric_limits<int>::max();
  open(0);
  EXPECT_EQ(std::ranges::count(texts(), "능력없음"), 4);
  tap("Costume0.nodice");
  tap("EnterController.enterherosubpanel(3)");
  EXPECT_FALSE(offers("EvlUpgrade.rkrtjd"));
}

}  // namespace
}  // namespace torimel
