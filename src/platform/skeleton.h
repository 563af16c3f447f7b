// A cut-out figure that plays clips, with its feet on its object. It owns only its place in the clip; the
// limbs and clips belong to the rig library. Stepping moves time and reports events, and drawing poses.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace torimel {

struct Clip;
struct Pose;
struct Rig;

class Skeleton final : public Visual {
 public:
  // A figure of assets/figures/figures.toml, in its first skin and looping "Idle". Here and below, an unknown
  // name or a bad file throws.
  explicit Skeleton(std::string_view figure);

  // Clip seconds to a second of game time.
  float speed = 1;
  // Multiplies the figure's colours.
  Color color;
  // How red a hit has made the figure, from 0 to 1.
  float flash = 0;
  // Hears each event of the clip once, in order, however many a step passes. It may play another clip, or
  // hide or destroy the object; it then hears no more in that step.
  std::function<void(std::string_view event)> onEvent;

  // The clip goes on where it was.
  void setSkin(std::string_view skin);
  // Starts the clip from its beginning, even if it is the one playing.
  void play(std::string_view clip, bool loop);
  const std::string& clip() const;
  // Whether a clip that does not loop has reached its end, whose pose it then holds.
  bool finished() const;

  // The body at rest, without what it wears: world units from the feet, y up, before the object's scale.
  Rect bounds() const;
  // The name that a boss goes by; empty for other figures.
  const std::string& title() const;

  void draw(Painter& painter) const override;

 private:
  struct Playhead {
    const Clip* clip = nullptr;
    double time = 0;
  };

  void animate() override;
  bool reportDueEvents();
  std::vector<Pose> posesAt(Playhead playhead) const;

  const Rig* rig_;
  Playhead now_, before_;
  // The share of the pose that still comes from the clip before.
  float fade_ = 0;
  std::size_t nextEvent_ = 0;
  unsigned plays_ = 0;
  bool loop_ = true;
};

}  // namespace torimel
