#include "online/live/goods.h"

#include "gear/equipment.h"
#include "online/cloud_save.h"
#include "online/live/ad_controller.h"
#include "store/smart_security.h"
#include "store/stock.h"
#include "ui/enter_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

struct Giver {
  int times;

  void operator()(CurrencyGood good) const { grant(good.currency, good.amount * static_cast<float>(times)); }
  void operator()(EquipmentGood good) const { grantItem(good.kind, good.item, times); }
  void operator()(CostumeGood good) const { data.costume[good.costume].index = 1; }
  void operator()(AdRemovalGood) const {
    data.adskipindex = 1;
    AdController::Instance().startbufcooltimecor();
    hud().checkquest();
  }
};

struct Room {
  int wanted;

  int operator()(CurrencyGood good) const { return stockOf(good.currency).fits(good.amount, wanted); }
  int operator()(EquipmentGood good) const {
    return Stock(data.eq(good.kind).item[good.item].count).fits(1, wanted);
  }
  int operator()(auto) const { return wanted; }
};

}  // namespace

int timesThatFit(const Goods& goods, int wanted) {
  for (const Good& good : goods) wanted = std::visit(Room{wanted}, good);
  return wanted;
}

void give(const Goods& goods, int times) {
  for (const Good& good : goods) std::visit(Giver{times}, good);
  hud().changemoney(openPanel());
  hud().changemoneyinstage();
}

// The goods are on file before anything waits on the network, so that a game killed during a slow reply keeps
// them. The purchase log and the cloud save that follow are owed until they are made, and a log still owed as
// the game starts again is sent then.
void deliverPurchase(const Offer& offer) {
  sound.startget();
  data.mycash += offer.price;
  give(offer.goods);
  cloud().oweLog();
  SmartSecurity::commitNow();
  cloud().sendOwedLog();
  hub().online.savedata();
}

}  // namespace torimel
