// The builders of the main scene, each of which has a file of its own in this folder. The scene owns all that
// they make; the references here are for building only.
#pragma once

#include "platform/widgets/widget.h"
#include "ui/views.h"

namespace torimel {

class BossGate;
class PurchaseClient;
class Skeleton;

struct MainLayers {
  Object& world;
  // The layers of the canvas, from the bottom up.
  Widget& field;    // HP bars and damage numbers.
  Widget& hud;      // What frames the battle.
  Widget& battle;   // The fight's own dialogs and its curtain, which a panel hides.
  Widget& panels;   // The menu's panels.
  Widget& dialogs;  // What may come up over a panel.
  Widget& notices;  // The toast and the banner.
};

// The places in the HUD that other builders fill.
struct HudSlots {
  // Slides away with the currencies.
  Widget& top;
  Widget& buffButton;
  // The column for the feed's lines.
  Widget& feed;
  BarView heroHp;
  Skeleton& heroPortrait;
};

HudSlots buildHud(const MainLayers& layers);
void buildNotices(const MainLayers& layers);
void buildOptions(const MainLayers& layers);
void buildPowerSaving(const MainLayers& layers);

void buildBattlefield(const MainLayers& layers, const HudSlots& slots);
void buildBossScreens(const MainLayers& layers, const HudSlots& slots, BossGate& gate);
void buildWorldSelect(const MainLayers& layers);
void buildDungeonMenu(const MainLayers& layers);
void buildDungeonRuns(const MainLayers& layers);

void buildHeroPanel(const MainLayers& layers);
void buildElementPanel(const MainLayers& layers);
void buildSkills(const MainLayers& layers);
void buildLegacies(const MainLayers& layers);

void buildEquipmentPanel(const MainLayers& layers);
void buildDrawPanel(const MainLayers& layers);
void buildAccessories(const MainLayers& layers);
void buildCrafting(const MainLayers& layers);

void buildServerClock(const MainLayers& layers);
void buildRankings(const MainLayers& layers);
void buildChat(const MainLayers& layers);
void buildPostBox(const MainLayers& layers);

PurchaseClient& buildPurchaseSheet(const MainLayers& layers);
void buildShop(const MainLayers& layers, PurchaseClient& store);
void buildPasses(const MainLayers& layers, PurchaseClient& store);
void buildMissions(const MainLayers& layers);
void buildEvents(const MainLayers& layers);
void buildTreasure(const MainLayers& layers);
void buildAds(const MainLayers& layers, const HudSlots& slots);

}  // namespace torimel
