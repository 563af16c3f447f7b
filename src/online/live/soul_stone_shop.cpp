#include "online/live/soul_stone_shop.h"

#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

constexpr int kKeysADay = 10;
// Beyond this the slider's float cannot tell one count from the next.
constexpr double kMostUnitsAtOnce = 1 << 24;

Good topItem(EquipmentKind kind) { return EquipmentGood{kind, kItemsPerKind - 1}; }

bool anItemIsChosen() {
  return data.eventsoulstoneshopindex() >= 0 && data.eventsoulstoneshopindex() < kSoulStoneItems;
}

// As many as the soul stones and the daily limit allow.
int mostPaidFor(int item) {
  const double affordable = double{data.soulstone()} / kSoulStoneExchanges[item].cost;
  const double allowed = item == kSoulStoneKeyItem ? double{kKeysADay} - data.eventsoulstonedeongeonkeycount()
                                                   : kMostUnitsAtOnce;
  return toInt(static_cast<float>(std::floor(std::min({affordable, allowed, kMostUnitsAtOnce}))));
}

// No more is offered than the player can keep.
int mostUnits(int item) { return timesThatFit({kSoulStoneExchanges[item].good}, mostPaidFor(item)); }

std::int64_t priceOf(const SoulStoneItem& item, int units) { return std::int64_t{item.cost} * units; }

std::int64_t piecesIn(const SoulStoneItem& item, int units) {
  const auto* good = std::get_if<CurrencyGood>(&item.good);
  return std::int64_t{good ? toInt(good->amount) : 1} * units;
}

}  // namespace

const std::array<SoulStoneItem, kSoulStoneItems> kSoulStoneExchanges{{
    {10, diamonds(3000), "다이아", "다이아 "},
    {1, dungeonKeys(1), "던전입장권조각", "던전 입장권 조각 "},
    {200, topItem(EquipmentKind::Orb), "전설 5차 오브", "전설 5차 오브 "},
    {200, topItem(EquipmentKind::Glove), "전설 5차 장갑", "전설 5차 장갑 "},
    {200, topItem(EquipmentKind::Armor), "전설 5차 로브", "전설 5차 로브 "},
    {200, topItem(EquipmentKind::Boot), "전설 5차 신발", "전설 5차 신발 "},
    {200, transcendenceStones(1), "장신구 초월석", "장신구 초월석 "},
}};

// Kills drop soul stones while the exchange is open, and while it asks how many to exchange.
void eventsoulstoneshoppanel::onCreate() {
  hub().follow(*this, [this] {
    check();
    if (surebuypanel->shown()) changesld();
  });
}

void eventsoulstoneshoppanel::onDisable() {
  if (surebuypanel) surebuypanel->hide();
}

void eventsoulstoneshoppanel::check() const {
  hud().changemoneyineventsoulstonepanel();
  deongeonkeycount->set(fmt::format("({}/{})", data.eventsoulstonedeongeonkeycount(), kKeysADay));
  // An item whose goods are full stays open, so that a tap tells why it sells nothing.
  for (int item = 0; item < kSoulStoneItems; ++item) canbtn[item]->show(mostPaidFor(item) > 0);
}

void eventsoulstoneshoppanel::buy(int item) {
  if (mostUnits(item) <= 0) {
    mostPaidFor(item) > 0 ? refuse("더 이상 보유할 수 없습니다") : nosoulstone();
    return check();
  }
  sound.starttouch();
  data.eventsoulstoneshopindex = item;
  surebuypanel->show();
  changesure();
}

void eventsoulstoneshoppanel::changesure() {
  const int item = data.eventsoulstoneshopindex();
  surename->set(std::string(kSoulStoneExchanges[item].name));
  showOnly(itemimg, item);
  suresld->setRange(1, static_cast<float>(mostUnits(item)));
  suresld->set(suresld->maximum());
  changesld();
}

void eventsoulstoneshoppanel::changesld() {
  if (!anItemIsChosen()) return;
  const SoulStoneItem& item = kSoulStoneExchanges[data.eventsoulstoneshopindex()];
  buycount = toInt(suresld->value());
  surebuycount->set(fmt::format("X {}", piecesIn(item, buycount)));
  // Both in digits, "12345/12340", so that the two can be told apart to the last stone.
  sureneedcount->set(fmt::format("{}/{}", floatText(std::floor(data.soulstone())), priceOf(item, buycount)));
}

void eventsoulstoneshoppanel::surebuy() const {
  surebuypanel->hide();
  if (!anItemIsChosen()) return hub().online.savedata();
  const int chosen = data.eventsoulstoneshopindex();
  const SoulStoneItem& item = kSoulStoneExchanges[chosen];
  if (buycount <= mostUnits(chosen) &&
      spend(Currency::SoulStone, static_cast<float>(priceOf(item, buycount)))) {
    sound.startget();
    if (chosen == kSoulStoneKeyItem) data.eventsoulstonedeongeonkeycount += buycount;
    give({item.good}, buycount);
    toast(fmt::format("{}{}개 제작 완료", item.toastLabel, piecesIn(item, buycount)));
    hub().online.savedata();
  } else {
    nosoulstone();
  }
  check();
}

void eventsoulstoneshoppanel::exitbuypanel() const {
  sound.starttouch();
  surebuypanel->hide();
  check();
}

void eventsoulstoneshoppanel::nosoulstone() const { refuse("구매에 필요한 '영혼석'이 부족합니다"); }

}  // namespace torimel
