// The boss's two buttons, its two dialogs and its warning.

#include "battle/boss_gate.h"
#include "battle/stage_monster.h"
#include "content/kit/kit.h"
#include "content/screens/builders.h"
#include "content/screens/stage_view.h"
#include "ui/formats.h"

namespace torimel {
namespace {

using namespace theme;

// One box for both buttons, so that running away appears where the challenge stood. They hang on
// different parents: the challenge on slots.top, the other on the HUD layer itself, so it doesn't
// slide away with the currencies.
constexpr Layout kBossButton{.w = 270, .h = 80, .anchor = anchor::kTop, .offset = {0, 76}};

// Shows the next boss on its own ground, afresh each time that its dialog opens.
class BossPortrait final : public Component {
 public:
  Ref<StageView> view;
  Ref<Text> hp;

 private:
  void onEnable() override {
    view->showStage(data.maxstage());
    hp->set(changefloat(stageBossHp(data.maxstage())));
  }
};

struct BossDialog {
  Dialog box;
  Ref<Text> stage;
};

// Builds what both dialogs share and leaves the buttons to the caller. The stage label starts
// empty and is returned, for the gate to keep.
BossDialog bossDialog(Widget& layer, std::string title, std::string question, std::string hint) {
  const Dialog made = dialog(layer, std::move(title), {1100, 640});
  // onEnable uses view and hp at once, so the dialog mustn't be shown before both are set below.
  auto& portrait = made.root->add<BossPortrait>();
  auto& row = made.body->row({.gap = 28});
  portrait.view = row.addChild<StageView>(Layout{.w = 400}, 1.6f);
  auto& lines = row.column({.gap = 12, .justify = 0.5f});
  auto& stage = label(lines, "", {.h = 70}, {.size = 46});
  portrait.hp = statRow(lines, Icon::Heart, "보스 체력");
  label(lines, std::move(question), {.h = 70}, {.size = 34});
  label(lines, std::move(hint), {.h = 76}, {.size = 26, .color = kSoft, .wrap = true});
  return {made, stage};
}

void buildChallengeDialog(Widget& layer, BossGate& gate) {
  const BossDialog made = bossDialog(layer, "보스 도전", "보스에게 도전하시겠습니까?",
                                     "몬스터를 모두 처치하고 이동하는 동안\n도전할 수 있습니다");
  gate.surebosspanel = made.box.root;
  gate.mybosstt = made.stage;
  const Action cancel = action("EnterController.nosureboss", gate, &BossGate::nosureboss);
  const Action go = action("StageMonsterSpwan.goboss", gate, &BossGate::goboss);
  // The bright plate is only a look: the gate may close between a press and its release.
  const KitButton confirm = made.box.ask(cancel, {"도전", kGrey}, go);
  // The button proper is grey, and the red plate on it is kept as gateOpen. A tap runs goboss with
  // either look.
  gate.gateOpen = plate(*confirm.active, buttonPlate(kRed));
}

void buildRetryDialog(Widget& layer, BossGate& gate) {
  const BossDialog made = bossDialog(layer, "보스 재도전", "보스에게 다시 도전하시겠습니까?",
                                     "보스의 공격은 맞을 때마다\n두 배로 강해집니다");
  gate.againbosspanel = made.box.root;
  gate.againbosstext = made.stage;
  // ask takes no label for its cancel button, so this dialog, whose way out reads 사냥 계속, adds its
  // two buttons itself.
  auto& buttons = made.box.buttons();
  button(buttons, {}, {"사냥 계속", kDusk},
         action("Character.surenoagainboss", gate, &BossGate::surenoagainboss));
  button(buttons, {}, {"재도전", kRed}, action("Character.sureagainboss", gate, &BossGate::sureagainboss));
}

void buildWarning(Widget& layer, BossGate& gate) {
  auto& banner = layer.column({.h = 320, .offset = {0, -40}});
  banner.entrance = Motion::Fade;
  banner.hide();
  gate.onbosspanel = banner;
  banner.addChild<Fill>(Layout{.h = 8}, kAmber);
  // The band gets what the rest leaves of 320: without the two stripes of 8, the space of 16 and
  // the button of 76, that is at most 212, while its two lines need 184.
  auto& band = banner.addChild<Fill>(Layout{.flow = Flow::Row, .gap = 40, .justify = 0.5f}, kWarningBand);
  banner.addChild<Fill>(Layout{.h = 8}, kAmber);
  const auto skull = [&] {
    image(band, icon("crowned-skull", kAmber), {.w = 150, .h = 150}).entrance = Motion::Breathe;
  };
  // A row places its pieces in the order of their making, so a skull is made before the words and
  // another after them.
  skull();
  auto& lines = band.column({.w = 620, .justify = 0.5f});
  label(lines, "WARNING", {.h = 120}, {.size = 96, .color = kGold}).entrance = Motion::Breathe;
  gate.onbosstext = label(lines, "", {.h = 64}, {.size = 44});
  skull();
  banner.space(16);
  button(banner, {.w = 240, .h = 76}, {.text = "도전 취소", .fill = kDusk, .textSize = 30},
         action("StageMonsterSpwan.gostage", gate, &BossGate::gostage));
}

}  // namespace

void buildBossScreens(const MainLayers& layers, const HudSlots& slots, BossGate& gate) {
  gate.gobossbtn = button(slots.top, kBossButton, {"보스 도전", kRed, icon("crowned-skull")},
                          action("EnterController.entersureboss", gate, &BossGate::entersureboss))
                       .root;
  gate.runbossbtn = button(layers.hud, kBossButton, {"도망가기", kBlue, icon("run")},
                           action("EnterController.runboss", gate, &BossGate::runboss))
                        .root;
  // The battle starts without a boss, so the way out stays hidden until it is shown through the
  // gate's reference.
  gate.runbossbtn->hide();
  buildWarning(layers.battle, gate);
  // The button stays in reach beside the buff's overlay, so its dialog comes up over the panels.
  buildChallengeDialog(layers.dialogs, gate);
  buildRetryDialog(layers.battle, gate);
}

}  // namespace torimel
