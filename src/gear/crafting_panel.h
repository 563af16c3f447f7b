// The crafting panel: goods from keys and diamonds, any number at a time, and each accessory once. The canvas
// owns the widgets.
#pragma once

#include "gear/accessories.h"
#include "store/currency.h"
#include "ui/views.h"

namespace torimel {

struct GoodsRecipe {
  std::string_view name;
  Currency product, payment;
  int unitCost;
};

inline constexpr std::array<GoodsRecipe, 7> kGoodsRecipes{{
    {"지하실 입장권", Currency::BasementTicket, Currency::DeongeonKey, 1},
    {"원소의 성지 입장권", Currency::SanctuaryTicket, Currency::DeongeonKey, 2},
    {"해적선 입장권", Currency::PirateShipTicket, Currency::DeongeonKey, 3},
    {"드래곤의 둥지 입장권", Currency::DragonNestTicket, Currency::DeongeonKey, 2},
    {"장신구 보호석", Currency::AceSafeStone, Currency::Diamond, 10},
    {"주사위", Currency::Dice, Currency::Diamond, 10},
    {"던전 열쇠", Currency::DeongeonKey, Currency::Diamond, 500},
}};

class makepanel final : public Component {
 public:
  struct GoodsCard {
    int recipe;
    Ref<Widget> can;
  };
  struct AccessoryCard {
    Ref<Widget> acemakeokaypanel, canmakeac;
    Ref<Text> stones, material;
  };

  makepanel(AccessoryLooks looks, std::function<Picture(Currency)> iconOf)
      : looks_(std::move(looks)), iconOf_(std::move(iconOf)) {}

  std::vector<GoodsCard> canmakeetclist;
  // The pirate ship's card, and the mark on the card that the beginner quest asks for.
  Ref<Widget> deongeon2panel, questmark;
  Ref<Widget> suremakepanel;
  Ref<Image> itemimg;
  Ref<Text> itemname, makecounttt, needcounttt;
  Ref<Slider> sld;

  std::array<AccessoryCard, kCraftableAccessories> accessories;
  Ref<Widget> sureacemakepanel;
  Ref<Image> acemakepanelaceimg;
  Ref<Text> acemakepanelname, acechdnjfstonecount, needname, needcount;

  const AccessoryLook& look(int accessory) const { return looks_.at(accessory); }

  void checkcanetc() const;
  void suremakebtn(int index);
  void changesld();
  void suremake() const;
  void exitsuremakepanel() const;
  void nodia() const;

  void checkcanace() const;
  void suremakeacepanel(int index);
  void makesureace() const;
  void exitacemakepanel() const;
  void noneed() const;

  void hideConfirmations() const;

 private:
  void onCreate() override;
  const GoodsRecipe& chosen() const { return kGoodsRecipes.at(etcmakeindex_); }
  void changeuisuremakepanel();
  // Says why nothing can be made: too little to pay with, or no room for more.
  void refuseMaking() const;
  void showCount() const;

  AccessoryLooks looks_;
  std::function<Picture(Currency)> iconOf_;
  int etcmakeindex_ = 0, makecount_ = 0, acemakeindex_ = 0;
};

}  // namespace torimel
