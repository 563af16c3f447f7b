#include "content/main_scene.h"

#include "content/names.h"
#include "content/screens/builders.h"
#include "content/screens/system_screens.h"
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

  // Within a layer, what is built later lies on top.
  const HudSlots slots = buildHud(layers);
  buildNotices(layers);
  buildOptions(layers);
  buildPowerSaving(layers);

  // The fights.
  buildBattlefield(layers, slots);
  buildWorldSelect(layers);
  buildDungeonMenu(layers);
  buildDungeonRuns(layers);

  // The hero's growth.
  buildHeroPanel(layers);
  buildElementPanel(layers);
  buildSkills(layers);
  buildLegacies(layers);

  // His gear.

  buildEquipmentPanel(layers);
  buildDrawPanel(layers);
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
  buildAds(layers, slots);

  PanelController::Instance().sureexitgamepanel = buildQuitDialog(layers.dialogs);
}

}  // namespace torimel
