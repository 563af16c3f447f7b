#include "battle/hp_bar.h"

#include "platform/scene.h"
#include "ui/formats.h"

namespace torimel {

void easeHpBar(Slider& bar, float now, float full) {
  const float share = now >= full ? 1 : clamp01(now / full);
  // The last hair is skipped, so that an emptied bar does not creep on through ever tinier floats.
  bar.set(std::abs(share - bar.value()) < 1e-4f ? share : mix(bar.value(), share, 10 * kFrameTime));
}

void HpsliderController::showFor(Object& target, float fullHp, const std::string& name) {
  targetpos = target;
  maxhp = fullHp;
  setHp(fullHp);
  sld->set(1);
  if (title) title->set(name);
  object().show();
  lateUpdate();
}

void HpsliderController::setHp(float hp) {
  nowhp = hp;
  if (number) number->set(changefloat(std::max(hp, 0.0f)));
}

void HpsliderController::lateUpdate() {
  constexpr float kBelowFeet = 22;
  if (title || !targetpos) return;
  Widget& bar = *object().asWidget();
  bar.layout.offset =
      scene().camera.toCanvas(targetpos->position) - bar.wantedSize() / 2 + Vec2{0, kBelowFeet};
}

}  // namespace torimel
