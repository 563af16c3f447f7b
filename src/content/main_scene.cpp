#include "content/main_scene.h"

#include "battle/spawner.h"
#include "content/names.h"
#include "content/screens/accessory_screens.h"
#include "content/screens/battlefield.h"
#include "content/screens/chat.h"
#include "content/screens/draw_panel.h"
#include "content/screens/dungeon_menu.h"
#include "content/screens/dungeon_runs.h"
#include "content/screens/element_panel.h"
#include "content/screens/equipment_panel.h"
#include "content/screens/hero_panel.h"
#include "content/screens/hud.h"
#include "content/screens/legacies.h"
#include "content/screens/live_services.h"
#include "content/screens/options.h"
#include "content/screens/post_box.h"
#include "content/screens/rankings.h"
#include "content/screens/server_clock.h"
#include "content/screens/skills.h"
#include "content/screens/system_screens.h"
#include "content/screens/world_select.h"
#include "gear/equipment.h"
#include "platform/platform.h"
#include "ui/enter_controller.h"
#include "ui/notice_controller.h"
#include "ui/panel_controller.h"
#include "ui/text_controller.h"

namespace torimel {

void buildMainScene() {
  data.enterMainScene(scene().camera);
  platform().keepScreenAwake = true;

  Widget& canvas = scene().canvas();
  const MainLayers layers{scene().world(), canvas.stack(), canvas.stack(), canvas.stack(),
                          canvas.stack(),  canvas.stack(), canvas.stack()};

  // Components start in the order of the tree, and the stored stats must be written before anything reads
  // them.
  Object& controllers = layers.world.addChild();
  controllers.add<TextController>();
  controllers.add<NoticeController>();
  controllers.add<EnterController>();
  controllers.add<PanelController>();
  provideNames();

  const HudSlots slots = buildHud(layers);
  buildNotices(layers);
  buildOptions(layers);
  buildPowerSaving(layers);

  // The stage battle.
  buildBattlefield(layers, slots);
  buildWorldSelect(layers);

  // The dungeons.
  buildDungeonMenu(layers);
  buildDungeonRuns(layers);

  // The hero's growth.
  buildHeroPanel(layers);
  buildElementPanel(layers);

  // Skills and legacies.
  buildSkills(layers);
  buildLegacies(layers);

  // Equipment and the draws.
  hud().runAtStart(StatWriter::Equipment, setAllEquipmentStats);
  spawner().equipmentDropped = setstat;
  buildEquipmentPanel(layers);
  buildDrawPanel(layers);

  // Accessories and crafting.
  buildAccessories(layers);
  buildCrafting(layers);

  // The account and the other players.
  buildServerClock(layers);
  buildRankings(layers);
  buildChat(layers);
  buildPostBox(layers);

  // The live services.
  PurchaseClient& store = buildPurchaseSheet(layers);
  buildShop(layers, store);
  buildPasses(layers, store);
  buildMissions(layers);
  buildEvents(layers);
  buildTreasure(layers);
  buildAds(layers, slots.buffButton);

  PanelController::Instance().sureexitgamepanel = buildQuitDialog(layers.dialogs);
}

}  // namespace torimel
