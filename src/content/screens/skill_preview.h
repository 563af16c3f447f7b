// A small scene in which the hero casts one skill over and over at a few monsters. It is only a look, and
// touches no saved value.
#pragma once

#include <vector>

#include "platform/skeleton.h"
#include "platform/widgets/widget.h"

namespace torimel {

class SkillPreview final : public Component {
 public:
  // Adds the scene, in its frame, to `parent`, which owns it.
  static SkillPreview& addTo(Widget& parent);

  // Goes on undisturbed if that skill is already playing.
  void play(int skill);

 private:
  Routine cast();
  Object& spawn(const std::string& effect, Vec2 at);
  void drop(Ref<Object> meteor);

  Ref<Skeleton> hero_;
  std::vector<Ref<Skeleton>> targets_;
  Ref<Object> effects_;
  int skill_ = 0;
  Timer casting_;
};

}  // namespace torimel
