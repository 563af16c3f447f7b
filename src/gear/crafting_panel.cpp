/*
 * Makes goods and accessories, each in two steps: a tap opens a confirmation, and the confirming
 * tap pays. The goods side remembers etcmakeindex_ and makecount_ between the steps, the accessory
 * side acemakeindex_. What the player holds may change while a confirmation is open, so suremake
 * and makesureace decide anew before anything is taken. Afterwards the cards are redrawn from the
 * saved values.
 */
#include "gear/crafting_panel.h"

#include "store/stock.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

// Diamonds beyond the int range are left out, so the total cost is always an int too.
int mostPaidFor(const GoodsRecipe& recipe) {
  const int held = recipe.payment == Currency::Diamond ? toInt(data.diamond()) : data.deongeonkey();
  // Only whole units count: 1,700 diamonds at 500 each pay for 3. A balance below zero pays for
  // none.
  return std::max(0, held / recipe.unitCost);
}

// No more is offered than the player can keep.
int mostAffordable(const GoodsRecipe& recipe) { return stockOf(recipe.product).fits(1, mostPaidFor(recipe)); }

// "held / needed", short enough for a recipe's card.
std::string briefly(double held, float need) {
  // Rounding down comes first, so 9.7 held of 10 needed is passed on as 9 and cannot look like
  // enough.
  return changefloat2(static_cast<float>(std::floor(held))) + " / " + floatText(need);
}

}  // namespace

void makepanel::onCreate() {
  hub().follow(*this, [this] {
    checkcanetc();
    checkcanace();
    // An open confirmation gets only new text. Its slider range and makecount_ stay as they were,
    // and suremake compares the count with the stock.
    if (suremakepanel->shown()) showCount();
  });
}

void makepanel::checkcanetc() const {
  hud().changemoneyinmakepanel();
  deongeon2panel->show(data.heroAtLastLevel());
  questmark->show(data.questindex() == static_cast<int>(QuestStep::CraftDungeonKey) &&
                  data.questcount() == 0);
  // A recipe whose goods are full stays open, so that a tap tells why it makes nothing.
  for (const GoodsCard& card : canmakeetclist) card.can->show(mostPaidFor(kGoodsRecipes[card.recipe]) > 0);
}

void makepanel::suremakebtn(int index) {
  sound.starttouch();
  // chosen() reads this index, so it is set before anything asks about the recipe.
  etcmakeindex_ = index;
  if (mostAffordable(chosen()) == 0) {
    checkcanetc();
    return refuseMaking();
  }
  suremakepanel->show();
  changeuisuremakepanel();
}

// At least one unit must be affordable, which suremakebtn has checked; otherwise the slider's
// range would end below its start of 1. The slider starts at the most that can be made.
void makepanel::changeuisuremakepanel() {
  itemname->set(std::string(chosen().name));
  itemimg->picture = iconOf_(chosen().product);
  needcounttt->setIcon(iconOf_(chosen().payment));
  makecount_ = mostAffordable(chosen());
  sld->setRange(1, static_cast<float>(makecount_));
  sld->set(sld->maximum());
  showCount();
}

// The slider holds a float, which may round a large count upwards.
void makepanel::changesld() {
  // As a float, 16,777,219 becomes 16,777,220, and the inner min takes it back to what is
  // affordable. If the stock has meanwhile fallen to nothing, the count stays at 1 and suremake
  // refuses it.
  makecount_ = std::max(1, std::min(toInt(sld->value()), mostAffordable(chosen())));
  showCount();
}

void makepanel::showCount() const {
  makecounttt->set(fmt::format("X {}", makecount_));
  const std::string held = chosen().payment == Currency::Diamond ? floatText(std::nearbyint(data.diamond()))
                                                                 : std::to_string(data.deongeonkey());
  needcounttt->set(fmt::format("{} / {}", held, makecount_ * chosen().unitCost));
}

void makepanel::suremake() const {
  const GoodsRecipe& recipe = chosen();
  suremakepanel->hide();
  // This covers both the payment and the room for the product, so the two changes to the stocks
  // below are made in full or not at all.
  if (makecount_ > mostAffordable(recipe)) {
    refuseMaking();
  } else {
    sound.startmake();
    if (recipe.product == Currency::DeongeonKey) hud().completeQuest(QuestStep::CraftDungeonKey);
    toast(fmt::format("{} {}개 제작 완료", recipe.name, makecount_));
    // Four pirate ship tickets at 3 keys each take 12 keys and add 4 tickets.
    stockOf(recipe.payment).add(-makecount_ * recipe.unitCost);
    stockOf(recipe.product).add(makecount_);
  }
  checkcanetc();
}

void makepanel::exitsuremakepanel() const {
  sound.starttouch();
  suremakepanel->hide();
  checkcanetc();
}

void makepanel::nodia() const { toast("제작에 필요한 '재료'가 부족합니다"); }

void makepanel::refuseMaking() const {
  // The payment is asked about first, so a player who lacks both payment and room is told about
  // the payment.
  if (mostPaidFor(chosen()) == 0) return nodia();
  toast("더 이상 보유할 수 없습니다");
}

void makepanel::checkcanace() const {
  for (int n = 0; n < kCraftableAccessories; ++n) {
    const AccessoryPrice price = craftingPrice(n);
    accessories[n].acemakeokaypanel->show(ownsAccessory(n));
    accessories[n].canmakeac->show(!ownsAccessory(n) && price.affordable());
    accessories[n].stones->set(briefly(data.acechdnjfstone(), price.stones));
    accessories[n].material->set(briefly(price.material.held(), price.need));
  }
  hud().changemoneyinmakepanel();
}

// This opens whether or not the price can be paid; the answer comes from pay() in makesureace, for
// the accessory remembered here.
void makepanel::suremakeacepanel(int index) {
  sound.starttouch();
  sureacemakepanel->reshow();
  acemakeindex_ = index;
  const AccessoryPrice price = craftingPrice(index);
  acemakepanelname->set(look(index).name);
  acemakepanelaceimg->picture = look(index).picture;
  acechdnjfstonecount->set(price.stonesText());
  needname->set(look(index).materialName);
  needcount->setIcon(look(index).materialIcon);
  needcount->set(price.materialText());
}

void makepanel::makesureace() const {
  sureacemakepanel->hide();
  // Crafting an owned accessory again would take it back to level 1.
  if (ownsAccessory(acemakeindex_)) return checkcanace();
  if (craftingPrice(acemakeindex_).pay()) {
    sound.startmake();
    // Ownership and level are written only after pay() succeeds, and before setacestat and the
    // total power, so that those already find the new accessory.
    data.ace[acemakeindex_].index = 1;
    data.ace[acemakeindex_].level = 1;
    setacestat();
    notices().changemytotalpower();
    toast(fmt::format("'{}'를 제작하였습니다", look(acemakeindex_).name));
  } else {
    noneed();
  }
  checkcanace();
}

void makepanel::exitacemakepanel() const {
  sureacemakepanel->hide();
  checkcanace();
}

void makepanel::noneed() const { toast("장신구 제작에 필요한 '재료'가 부족합니다"); }

// Nothing is paid. The remembered choices stay, but the next tap on a card replaces them.
void makepanel::hideConfirmations() const {
  suremakepanel->hide();
  sureacemakepanel->hide();
}

}  // namespace torimel
