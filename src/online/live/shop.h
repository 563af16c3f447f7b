// The shop: diamond packs, packages and the mileage exchange. A paid slot calls its grant once for each
// purchase that the store's client has seen through.
#pragma once

#include <array>

#include "online/live/goods.h"
#include "platform/singleton.h"
#include "platform/widgets/text.h"
#include "store/online_keys.h"

namespace torimel {

inline constexpr int kGrowthSteps = 5, kMileageItems = 10;
// The packages by their index; those from kFirstPeriodicPackage on come back every week or month.
inline constexpr int kAdRemovalPackage = 0, kGrowthPackage = 1, kFirstPeriodicPackage = 2, kPackages = 6;

struct PeriodicPackage {
  Offer offer;
  // Purchases in one period.
  int limit;
  bool needsTopLevel;
};

struct MileageItem {
  float cost;
  Good good;
  std::string_view toast;
};

extern const std::array<Offer, kDiamondPacks> kDiamondOffers;
extern const Offer kAdRemovalOffer;
extern const std::array<Offer, kGrowthSteps> kGrowthOffers;
extern const std::array<MileageItem, kMileageItems> kMileageExchanges;
const PeriodicPackage& periodicPackage(int index);

class shoppanel final : public Singleton<shoppanel> {
 public:
  Ref<Widget> thankpanel;
  // Lies over the ad diamonds while they cool down.
  Ref<Widget> adokaybtn;
  Ref<Text> adcooltime;
  // By package: the sold-out overlay, and for the periodic ones the slot and its count.
  std::array<Ref<Widget>, kPackages> okaybtn, packslot;
  std::array<Ref<Text>, kPackages> packcounttt;
  // The growth package's steps, each lying over the one before.
  std::array<Ref<Widget>, kGrowthSteps> pack1list;
  std::array<Ref<Widget>, kMileageItems> specialcanbuy;

  // Slot 0 is the ad diamonds; the packs follow.
  void buydia(int index) const;
  void buypackage(int index) const;
  void buyspecial(int index) const;
  void nospecial() const;
  void exitthankpanel() const;

  void checkdiashop() const;
  void checkpackage() const;
  void checkspecialpointshop() const;

 private:
  void onCreate() override;
};

}  // namespace torimel
