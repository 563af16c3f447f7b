// The screens of the live services: ads and the buff, the shop, the passes, the missions, the events and the
// treasure boxes. Each builder has a file of its own.
#pragma once

#include "content/main_scene.h"
#include "platform/purchases.h"

namespace torimel {

// The buff's marker goes on `buffButton`.
void buildAds(const MainLayers& layers, Widget& buffButton);
PurchaseClient& buildPurchaseSheet(const MainLayers& layers);
void buildShop(const MainLayers& layers, PurchaseClient& store);
void buildPasses(const MainLayers& layers, PurchaseClient& store);
void buildMissions(const MainLayers& layers);
void buildEvents(const MainLayers& layers);
void buildTreasure(const MainLayers& layers);

}  // namespace torimel
