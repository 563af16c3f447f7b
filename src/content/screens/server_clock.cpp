// The clock and the cloud save, with the rest reward and the service's panels.

#include "content/kit/figures.h"
#include "content/screens/builders.h"
#include "content/screens/service_dialogs.h"
#include "content/screens/system_screens.h"
#include "online/cloud_save.h"
#include "online/live/ad_controller.h"
#include "online/rest_reward.h"
#include "online/time_controller.h"
#include "ui/enter_controller.h"

namespace torimel {
namespace {

using namespace theme;

// Builds the dialog once and leaves its texts in `rest`, which fills them in when there is a
// reward to show. The time and the four amounts have no value yet.
void buildRestPanel(Widget& layer, RestReward& rest) {
  const Dialog panel = dialog(layer, "휴식 보상", {1240, 710});
  // It opens together with the scene, whose first toast would lie over its title.
  panel.frame->layout.margin.top = 270;
  rest.restrewardpanel = panel.root;
  auto& halves = panel.body->row({.gap = kGap});

  auto& night = plate(halves, kWindow, {.w = 440});
  image(night, icon("night-sleep", kAmber), {.w = 110, .h = 110, .anchor = anchor::kTopRight, .margin = 22});
  wornHero(night.addChild<Stage>(Layout{}, Vec2{0.46f, 0.9f}, 1.1f));

  auto& gains = halves.column({.gap = 12});
  label(gains, "자리를 비운 동안 모인 보상입니다", {}, {.size = 28, .color = kSoft});
  rest.restpaneltime = label(gains, "", {.h = 60}, {.size = 40});
  rest.restpaneltime->setIcon(iconOf(Icon::Clock));
  // Captures `gains` by reference, which is fine only because the lambda is used up within this
  // function.
  const auto gain = [&](Currency currency) -> Text& {
    return statRow(gains, iconOf(currency), std::string(nameOf(currency)), 76);
  };
  rest.restpanelgold = gain(Currency::Gold);
  rest.restpanelupgradestone = gain(Currency::UpgradeStone);
  rest.restpaneltreasurekey = gain(Currency::TreasureKey);
  rest.restpanelsoulstone = gain(Currency::SoulStone);

  auto& buttons = panel.buttons();
  // The root of this button is kept in `rest`, so that the doubled reward can be offered
  // separately from the plain one. `AdController` is looked up at the press, not while the panel
  // is built.
  rest.showadrestbtn = button(buttons, {.w = 440}, {"광고 보고 2배", kAmber, iconOf(Icon::Ad)},
                              {"AdController.showrestad", [] { AdController::Instance().showrestad(); }})
                           .root;
  button(buttons, {.w = 440}, {"받기", kGreen},
         action("EnterController.getrestreward", rest, &RestReward::getrestreward));
}

}  // namespace

// Puts the three controllers on one object of the world, then builds the panels that they drive.
// The controllers come first because the builders write references straight into them.
void buildServerClock(const MainLayers& layers) {
  Object& controllers = layers.world.addChild();
  controllers.add<BackEndGameInfo>().alert = showAlert;
  auto& clock = controllers.add<TimeController>();
  // These hooks let other code ask for a save through the hub alone. `saveall` passes on the
  // result of the cloud's call, so its `return` has to stay.
  hub().online.savedata = [] { TimeController::Instance().savedata(); };
  hub().online.saveall = [] { return cloud().saveall(); };
  hub().online.saveSoon = [] { cloud().saveSoon(); };

  // Fills two fields of the clock: the panel by its return value and the title through the
  // reference argument.
  clock.nointernetpanel = buildNoInternetPanel(layers.dialogs, clock.nointernettitle);
  buildRestPanel(layers.dialogs, controllers.add<RestReward>());
  // The clock itself is passed as the `ServicePanels`, so the maintenance, update and ban panels
  // land in its own fields.
  buildServicePanels(layers.dialogs, clock,
                     action("TimeController.checkStatus", clock, &TimeController::checkStatus));
}

}  // namespace torimel
