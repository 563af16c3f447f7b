// A monster's HP bar, on loan from the slider pool. The monster writes to it; it never reads the monster's
// HP.
#pragma once

#include "platform/pool.h"
#include "ui/views.h"

namespace torimel {

// Moves a bar of range 0..1 one step towards `now` out of `full`. Any floats will do.
void easeHpBar(Slider& bar, float now, float full);

class HpsliderController final : public Pooled {
 public:
  Ref<Slider> sld;
  // Only the boss bar has these: the boss's name, and its HP as a number.
  Ref<Text> title, number;

  // A bar without a title stays beneath `target`.
  void showFor(Object& target, float fullHp, const std::string& name);
  void setHp(float hp);

 private:
  void update() override { easeHpBar(*sld, nowhp, maxhp); }
  void lateUpdate() override;

  Ref<Object> targetpos;
  float nowhp = 1, maxhp = 1;
};

}  // namespace torimel
