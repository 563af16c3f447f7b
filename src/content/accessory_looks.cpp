/*
 * Builds the table of accessory looks in two steps: the name, effect and pictures come from a
 * fixed list, and the material is worked out from the accessory's number. The materials fall into
 * ranges, with equipment first, then element shards, then the guild and PvP stones.
 */
#include "content/accessory_looks.h"

#include "content/equipment_items.h"
#include "content/kit/icons.h"

namespace torimel {

AccessoryLooks accessoryLooks() {
  // The order of the entries is the accessories' numbering. The ranges below rely on it, so a new
  // entry in the middle would shift the materials of those after it.
  struct Entry {
    const char *name, *drawing, *effectName;
    Picture effectIcon;
  };
  // Every name ends in a vowel, since the toasts follow it with "를".
  const Entry entries[kAccessories] = {
      {"질풍의 반지", "gale_ring", "공격속도", iconOf(Icon::AttackSpeed)},
      {"풍요의 팔찌", "coin_bracelet", "골드획득량", iconOf(Icon::GoldGain)},
      {"생명의 귀걸이", "heart_earrings", "체력", iconOf(Icon::Heart)},
      {"바람깃 발찌", "winged_anklet", "이동속도", iconOf(Icon::MoveSpeed)},
      {"불꽃 목걸이", "fire_necklace", "불속성 데미지", elementIcon(0)},
      {"물방울 목걸이", "water_necklace", "물속성 데미지", elementIcon(1)},
      {"번개 목걸이", "lightning_necklace", "전기속성 데미지", elementIcon(2)},
      {"그믐달 목걸이", "dark_necklace", "어둠속성 데미지", elementIcon(3)},
      {"햇살 목걸이", "light_necklace", "빛속성 데미지", elementIcon(4)},
      {"용의 눈 브로치", "dragon_brooch", "보스 데미지", icon("dragon-head", theme::kRed)},
      {"별무리 티아라", "star_tiara", "모든속성 데미지", iconOf(Panel::Element)}};

  AccessoryLooks looks;
  for (int n = 0; n < kAccessories; ++n) {
    AccessoryLook& look = looks[n];
    // This assigns the whole look and resets the fields it does not name, so the material has to
    // be filled in afterwards.
    look = {.name = entries[n].name,
            .effectName = entries[n].effectName,
            .picture = Picture::file(std::string("accessories/") + entries[n].drawing),
            .effectIcon = entries[n].effectIcon};
    if (n < kFirstElementAccessory) {
      // The material is the last item of the equipment kind with the same number.
      look.materialName = itemName(kEquipmentKinds[n], kItemsPerKind - 1);
      look.materialIcon = itemPicture(kEquipmentKinds[n], kItemsPerKind - 1);
    } else {
      // Shards count from 0 at the first element accessory, in step with the elementIcon numbers
      // above.
      const Currency material = n < kBossAccessory    ? shardOf(n - kFirstElementAccessory)
                                : n == kBossAccessory ? Currency::GuildStone
                                                      : Currency::PvpStone;
      look.materialName = nameOf(material);
      look.materialIcon = iconOf(material);
    }
  }
  return looks;
}

}  // namespace torimel
