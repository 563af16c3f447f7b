/*
 * Grants what the shop sells and redraws its pages from the counters in `data`. Diamond packs and
 * packages raise their counter where they have one and then pass an Offer to deliverPurchase,
 * while the mileage exchange pays with SpecialPoint and gives its good directly. The offer tables
 * are read by position, so their order has to match the slot and package indexes that the buy
 * methods receive.
 */
#include "online/live/shop.h"

#include "online/live/ad_controller.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

Good mileage(float amount) { return CurrencyGood{Currency::SpecialPoint, amount}; }
Good accessoryStones(float amount) { return CurrencyGood{Currency::AceUpgradeStone, amount}; }
// The 300 is written out again in the toasts of kMileageExchanges, so the two have to change
// together.
Good shards(int element) { return CurrencyGood{shardOf(element), 300}; }

// `goods`, and with them that item of every kind.
Goods withOutfit(int item, Goods goods) {
  // `goods` is a by-value copy, so appending here touches no other offer.
  for (const EquipmentKind kind : kEquipmentKinds) goods.push_back(EquipmentGood{kind, item});
  return goods;
}

// Entry 0 is package 2 and entry 3 is package 5, because periodicPackage() subtracts
// kFirstPeriodicPackage. After each offer come the limit for one period and needsTopLevel.
const PeriodicPackage kPeriodicPackages[] = {
    {{33000, {diamonds(33000), mileage(300), dungeonKeys(40)}}, 3, false},
    {{33000, {diamonds(33000), mileage(300), transcendenceStones(1), accessoryStones(2000)}}, 3, true},
    {{110000, {diamonds(150000), mileage(1000), dungeonKeys(200)}}, 1, false},
    {{110000, {diamonds(150000), mileage(1000), transcendenceStones(5), accessoryStones(10000)}}, 1, true},
};

// A negative stored index counts as no step bought. The top is not clamped: 5 means that all steps
// are bought, and is no valid index into kGrowthOffers.
int growthStep() { return std::max(0, data.package1index()); }

bool isOffered(int package) {
  // The index test has to come first, since packages 0 and 1 have no entry in the periodic table
  // and looking them up would read before its start.
  return package < kFirstPeriodicPackage || !periodicPackage(package).needsTopLevel || data.heroAtLastLevel();
}

bool isSoldOut(int package) {
  // The two packages that are not periodic must return before the last line, which looks the
  // package up in the periodic table.
  if (package == kAdRemovalPackage) return adsRemoved();
  if (package == kGrowthPackage) return growthStep() >= kGrowthSteps;
  return data.packagecount[package]() >= periodicPackage(package).limit;
}

void buyGrowthStep() {
  // Read before the index moves: growthStep() would afterwards name the next step, and after the
  // last purchase a place past the end of kGrowthOffers.
  const int step = growthStep();
  data.package1index = step + 1;
  deliverPurchase(kGrowthOffers[step]);
  if (step + 1 < kGrowthSteps) notices().changemytotalpower();
}

void buyPeriodicPackage(int package) {
  // This is the count that isSoldOut() holds against the limit; the two tallies below play no part
  // in that test.
  data.packagecount[package] += 1;
  data.mypackagecount[package] += 1;
  data.eventtreasuretotalcount += 1;
  deliverPurchase(periodicPackage(package).offer);
}

}  // namespace

const std::array<Offer, kDiamondPacks> kDiamondOffers{{
    {11000, {diamonds(10000), mileage(100)}},
    {33000, {diamonds(33000), mileage(300)}},
    {55000, {diamonds(65000), mileage(500)}},
    {110000, {diamonds(150000), mileage(1000)}},
}};

const Offer kAdRemovalOffer{5500, {AdRemovalGood{}}};

const std::array<Offer, kGrowthSteps> kGrowthOffers{{
    {5500, withOutfit(17, {diamonds(5000), dungeonKeys(10), mileage(100)})},
    {11000, withOutfit(18, {diamonds(10000), dungeonKeys(20), mileage(100)})},
    {33000, withOutfit(19, {diamonds(33000), dungeonKeys(40), mileage(300)})},
    {55000, withOutfit(20, {diamonds(65000), dungeonKeys(80), mileage(500)})},
    {110000, withOutfit(21, {diamonds(150000), dungeonKeys(160), mileage(1000)})},
}};

const std::array<MileageItem, kMileageItems> kMileageExchanges{{
    {100, diamonds(3000), "다이아 3000개 교환 완료"},
    {1000, diamonds(30000), "다이아 30000개 교환 완료"},
    {100, CurrencyGood{Currency::UpgradeStone, 100000}, "장비강화석 10만개 교환 완료"},
    {100, accessoryStones(3000), "장신구강화석 3000개 교환 완료"},
    {1000, transcendenceStones(1), "장신구초월석 1개 교환 완료"},
    {500, shards(0), "불의 원소 300개 교환 완료"},
    {500, shards(1), "물의 원소 300개 교환 완료"},
    {500, shards(2), "전기의 원소 300개 교환 완료"},
    {500, shards(3), "어둠의 원소 300개 교환 완료"},
    {500, shards(4), "빛의 원소 300개 교환 완료"},
}};

// Takes 2 to 5 only, and does not check it.
const PeriodicPackage& periodicPackage(int index) { return kPeriodicPackages[index - kFirstPeriodicPackage]; }

void shoppanel::buydia(int index) const {
  // Slot 0 has to leave here, as the lines below use index - 1. Slot 1 sells entry 0, the 10000
  // diamonds for 11000.
  if (index == 0) {
    AdController::Instance().showdiaad();
    return sound.startget();
  }
  data.diapackcount[index - 1] += 1;
  deliverPurchase(kDiamondOffers[index - 1]);
  thankpanel->show();
}

void shoppanel::buypackage(int index) const {
  // This also protects the growth table: once five steps are bought the package is sold out, so
  // buyGrowthStep() is not reached with step 5.
  if (!isOffered(index) || isSoldOut(index)) {
    refuse("지금은 구매할 수 없는 상품입니다");
    return checkpackage();
  }
  switch (index) {
    case kAdRemovalPackage: deliverPurchase(kAdRemovalOffer); break;
    case kGrowthPackage: buyGrowthStep(); break;
    default: buyPeriodicPackage(index);
  }
  checkpackage();
  thankpanel->show();
}

void shoppanel::buyspecial(int index) const {
  const MileageItem& item = kMileageExchanges[index];
  // Room is tested before the mileage is spent, so nobody pays for a good that cannot be kept.
  if (timesThatFit({item.good}, 1) == 0) {
    refuse("더 이상 보유할 수 없습니다");
  } else if (spend(Currency::SpecialPoint, item.cost)) {
    give({item.good});
    toast(std::string(item.toast));
    sound.startget();
    hub().online.savedata();
  } else {
    nospecial();
  }
  checkspecialpointshop();
}

void shoppanel::onCreate() {
  hub().follow(*this, [this] { checkspecialpointshop(); });
}

void shoppanel::nospecial() const { refuse("교환에 필요한 마일리지가 부족합니다"); }

void shoppanel::exitthankpanel() const {
  sound.starttouch();
  thankpanel->hide();
}

void shoppanel::checkdiashop() const {
  adokaybtn->show(data.addiacooltime() > 0);
  adcooltime->set(changetime(data.addiacooltime()));
}

void shoppanel::checkpackage() const {
  // With two steps bought, slots 0, 1 and 2 show, and slot 2 on top is the one to buy next. Step 0
  // always shows, because growthStep() is never negative.
  for (int step = 0; step < kGrowthSteps; ++step) pack1list[step]->show(step <= growthStep());
  for (int package = 0; package < kPackages; ++package) {
    okaybtn[package]->show(isSoldOut(package));
    // The first two places of packslot and packcounttt are not touched, as those packages have
    // neither a period nor a limit.
    if (package < kFirstPeriodicPackage) continue;
    packslot[package]->show(isOffered(package));
    packcounttt[package]->set(
        fmt::format("( {} / {} )", data.packagecount[package](), periodicPackage(package).limit));
  }
}

void shoppanel::checkspecialpointshop() const {
  for (int i = 0; i < kMileageItems; ++i) {
    // Looks at the mileage alone. A good that has no room still shows as buyable, and buyspecial()
    // gives the reason on a tap.
    specialcanbuy[i]->show(canAfford(Currency::SpecialPoint, kMileageExchanges[i].cost));
  }
}

}  // namespace torimel
