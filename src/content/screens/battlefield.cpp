// The stage battle: its world, and what is shown over it.

#include "battle/boss_gate.h"
#include "battle/character.h"
#include "battle/field.h"
#include "battle/pools.h"
#include "battle/spawner.h"
#include "battle/world.h"
#include "content/kit/kit.h"
#include "content/screens/builders.h"
#include "content/screens/stage_view.h"
#include "platform/tween.h"
#include "ui/notice_controller.h"

namespace torimel {
namespace {

using namespace theme;

// Fills its bar over the wait for the revival.
class RevivalProgress final : public Component {
 public:
  explicit RevivalProgress(Slider& bar) : bar_(bar) {}

 private:
  // Runs each time the panel that holds it is shown, so a second fall starts the bar at 0 again.
  // The tween lasts as long as the hero's own revival time, so a change of that constant carries
  // over to the bar.
  void onEnable() override {
    bar_->set(0);
    start(tween(Character::kReviveSeconds, ease::linear, [this](float share) { bar_->set(share); }));
  }

  Ref<Slider> bar_;
};

HpsliderController& addSmallBar(Widget& parent) {
  auto& track = parent.addChild<Slider>(Layout{.w = 104, .h = 18, .anchor = anchor::kTopLeft},
                                        SliderStyle{.track = kTrack, .fill = {.fill = kRed, .radius = 99}});
  track.roams = true;
  track.hide();
  auto& controller = track.add<HpsliderController>();
  controller.sld = track;
  return controller;
}

// Unlike the small bar it has a fixed place and also gives the controller a title and a number;
// the small one leaves both unset.
HpsliderController& addBossBar(Widget& parent) {
  auto& frame = plate(parent, kHud,
                      {.w = 860,
                       .h = 64,
                       .anchor = anchor::kTop,
                       .offset = {0, 162},
                       .flow = Flow::Row,
                       .padding = {16, 11},
                       .gap = 10});
  frame.entrance = Motion::Rise;
  frame.hide();
  auto& controller = frame.add<HpsliderController>();
  image(frame, icon("crowned-skull", kRed), {.w = 44});
  controller.title = label(frame, "", {.w = 260}, {.size = 26, .color = kGold});
  const BarView hp = bar(frame, {.h = 38}, kRed);
  controller.sld = hp.slider;
  controller.number = hp.text;
  return controller;
}

PassingText& addDamageNumber(Widget& parent, TextStyle style) {
  auto& number = label(parent, "", {.w = 520, .h = 80, .anchor = anchor::kTopLeft}, style);
  number.roams = true;
  number.entrance = Motion::Float;
  number.hide();
  // The component gets the very label it sits on, whereas a feed line gives it a label inside a
  // plate.
  return number.add<PassingText>(number);
}

void buildBarsAndNumbers(Widget& field, SliderPool& pool) {
  // The bars lie on top, so that no flood of numbers hides how a boss stands.
  const Ref<Widget> numbers = field.stack(), criticals = field.stack(), bars = field.stack();
  pool.hpslidercanvas = bars;
  pool.stagesld.make = [bars]() -> auto& { return addSmallBar(*bars); };
  pool.bosssld.make = [bars]() -> auto& { return addBossBar(*bars); };
  pool.damagetext.make = [numbers]() -> auto& { return addDamageNumber(*numbers, {.size = 36}); };
  pool.cridamagetext.make = [criticals]() -> auto& {
    return addDamageNumber(*criticals, {.size = 42, .color = kGold});
  };
}

void buildFeed(Widget& feed) {
  notices().systemnotice.make = [feed = Ref(feed)]() -> PassingText& {
    auto& line = plate(*feed, kShade, {.h = 42});
    line.roams = true;
    line.entrance = Motion::Fade;
    line.hide();
    return line.add<PassingText>(label(line, "", {.margin = {14, 0}}, {.size = 24, .align = Align::Left}));
  };
  auto& icons = notices().lootIcons;
  // Currency values must run from 0 to kCurrencies - 1 without a gap. The same map also takes
  // equipment kinds as keys, and those share one icon.
  for (int n = 0; n < kCurrencies; ++n) icons[static_cast<Currency>(n)] = iconOf(static_cast<Currency>(n));
  for (const EquipmentKind kind : kEquipmentKinds) icons[kind] = iconOf(Panel::Equipment);
}

void buildStageSign(Widget& parent, BackGroundController& scenery) {
  PlateStyle capsule = kHud;
  capsule.radius = 99;
  auto& sign = plate(parent, capsule, {.w = 390, .h = 56, .anchor = anchor::kTop, .offset = {0, 14}});
  scenery.stageSign = sign;
  scenery.stageName = label(sign, "", {.margin = {20, 0}}, {.size = 28});
}

// It leaves the HUD within reach, so that the wait can be spent on getting stronger.
Widget& buildRevivePanel(Widget& parent) {
  auto& panel = card(parent, {.w = 720, .h = 400, .offset = {0, 50}, .gap = 10});
  panel.entrance = Motion::Pop;
  panel.blocks = true;
  panel.hide();
  image(panel, icon("angel-wings", kElementFills[4]));
  label(panel, "영웅이 쓰러졌습니다", {.h = 58}, {.size = 44, .color = kBad});
  label(panel, "영웅과 장비를 강화하면 더 오래 버틸 수 있습니다", {.h = 44}, {.size = 28, .color = kSoft});
  const BarView progress = bar(panel, {.h = 48}, kGreen);
  progress.text->set("부활하는 중");
  // Sits on the panel itself, so that showing the panel is what starts the bar. The panel is
  // hidden before this, so nothing runs yet.
  panel.add<RevivalProgress>(*progress.slider);
  return panel;
}

Curtain& buildCurtain(Widget& parent) {
  auto& cloth = parent.addChild<Fill>(Layout{}, kPanelGround);
  image(cloth, Picture::file("interface/summoning_circle"), {.w = 900, .h = 900});
  return cloth.add<Curtain>();
}

}  // namespace

void buildBattlefield(const MainLayers& layers, const HudSlots& slots) {
  Object& world = layers.world;
  layLines(world);
  // Exists before buildStageSign runs, because that hands its sign and label to the scenery.
  auto& scenery = world.addChild().add<BackGroundController>();
  scenery.stagebglist = stageBackdrop;
  world.addChild().add<StageMonsterSpwan>();
  Object& pools = world.addChild();
  pools.add<ObjectPool>();
  pools.add<MonsterPool>();
  buildBarsAndNumbers(layers.field, pools.add<SliderPool>());
  buildFeed(slots.feed);
  buildStageSign(layers.field, scenery);

  auto& hero = world.addChild().add<Character>();
  // The bar and the portrait stand in the HUD, so buildHud must have made the slots before this.
  hero.hpsld = slots.heroHp;
  hero.portrait = slots.heroPortrait;
  hero.revivepanel = buildRevivePanel(layers.battle);
  buildBossScreens(layers, slots, world.addChild().add<BossGate>());
  // Comes after buildBossScreens, which puts the warning and the retry dialog into the same layer:
  // added last, the curtain covers them and the revival panel.
  hero.nextstagepanel = buildCurtain(layers.battle);
}

}  // namespace torimel
