/*
 * Ties each currency to its display name and to the saved value that holds it. The public
 * functions all reach both through purseOf, so callers need not know which member of `data` is
 * meant or whether it counts in whole numbers.
 */
#include "store/currency.h"

#include "store/data_controller.h"
#include "store/stock.h"

namespace torimel {
namespace {

// The stock has to write through to the saved value, because grant adds to a temporary one.
struct Purse {
  std::string_view name;
  Stock stock;
};

// A new currency needs a case here. The shard cases must keep the order of the enum, since shardOf
// counts on from FireShard: shardOf(2) is LightningShard, kept in ele[2].
Purse purseOf(Currency currency) {
  switch (currency) {
    case Currency::Gold: return {"골드", data.gold};
    case Currency::Diamond: return {"다이아", data.diamond};
    case Currency::MagicStone: return {"신비의 돌", data.magicstone};
    case Currency::UpgradeStone: return {"강화석", data.upgradestone};
    case Currency::SoulStone: return {"영혼석", data.soulstone};
    case Currency::Dice: return {"주사위", data.dice};
    case Currency::SpecialPoint: return {"마일리지", data.specialpoint};
    case Currency::AceUpgradeStone: return {"장신구강화석", data.aceupgradestone};
    case Currency::AceSafeStone: return {"장신구 보호석", data.acesafestone};
    case Currency::AceChdnjfStone: return {"장신구 초월석", data.acechdnjfstone};
    case Currency::GuildStone: return {"길드석", data.guildstone};
    case Currency::PvpStone: return {"결투석", data.pvpstone};
    case Currency::TreasureKey: return {"보물열쇠", data.treasurekey};
    case Currency::DeongeonKey: return {"던전열쇠", data.deongeonkey};
    case Currency::BasementTicket: return {"지하실 입장권", data.deongeonenter[0]};
    case Currency::SanctuaryTicket: return {"원소의 성지 입장권", data.deongeonenter[1]};
    case Currency::PirateShipTicket: return {"해적선 입장권", data.deongeonenter[2]};
    case Currency::DragonNestTicket: return {"드래곤의 둥지 입장권", data.deongeonenter[3]};
    case Currency::FireShard: return {"불의 원소조각", data.ele[0].count};
    case Currency::WaterShard: return {"물의 원소조각", data.ele[1].count};
    case Currency::LightningShard: return {"전기의 원소조각", data.ele[2].count};
    case Currency::DarkShard: return {"어둠의 원소조각", data.ele[3].count};
    case Currency::LightShard: return {"빛의 원소조각", data.ele[4].count};
  }
  // Reached by a number cast to Currency that names none, such as shardOf(5), one past LightShard.
  throw std::logic_error("there is no such currency");
}

}  // namespace

std::string_view nameOf(Currency currency) { return purseOf(currency).name; }

Stock stockOf(Currency currency) { return purseOf(currency).stock; }

// A float holds every whole number only up to 16,777,216, so a larger balance may come out
// rounded. canAfford asks the stock itself instead of using this figure.
float balance(Currency currency) { return static_cast<float>(stockOf(currency).held()); }

bool canAfford(Currency currency, float price) { return stockOf(currency).covers(price); }

void grant(Currency currency, float amount) { stockOf(currency).add(amount); }

// A price that is not covered leaves the stock untouched, so callers must look at the result
// before they hand anything over.
bool spend(Currency currency, float price) {
  if (!canAfford(currency, price)) return false;
  grant(currency, -price);
  return true;
}

}  // namespace torimel
