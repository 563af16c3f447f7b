/*
 * Plays the clips of a rig. play starts a clip and keeps the old one for a short fade, animate
 * moves time and reports the events it passes, and draw works out every limb's pose from that time
 * and paints the limbs. Drawing changes nothing, so it may happen any number of times per step.
 */
#include "platform/skeleton.h"

#include <utility>

#include "platform/figures/rig.h"
#include "platform/painter.h"

namespace torimel {
namespace {

constexpr float kFadeSeconds = 0.1f;
// Keeps a step finite whatever the speed.
constexpr float kTopSpeed = 10000;
// Lets twelve steps of 1/60 s reach 0.2 s, whichever way either was rounded.
constexpr double kSlack = 1e-5;
constexpr Color kHitRed{1, 0.36f, 0.32f};

// Moves the painter through the joints from the root down to `limb`.
void follow(Painter& painter, const Rig& rig, const std::vector<Pose>& poses, std::size_t limb) {
  // Parents come first, so that a limb inherits their movement. The chain must end at limb 0.
  if (limb != 0) follow(painter, rig, poses, rig.limbs[limb].parent);
  const Pose& pose = poses[limb];
  const Vec2 pivot = rig.limbs[limb].pivot;
  // Turning and scaling happen about the pivot; the last translate lets the limb keep the
  // coordinates of the artwork.
  painter.translate(pivot + Vec2{pose.x, pose.y});
  painter.rotate(pose.turn);
  painter.scale(Vec2{pose.wide, pose.tall} * pose.size);
  painter.translate(-pivot);
}

}  // namespace

Skeleton::Skeleton(std::string_view figure) : rig_(&rigLibrary().rig(figure)), now_{&rig_->clip("Idle")} {}

void Skeleton::setSkin(std::string_view skin) {
  const Rig& rig = rigLibrary().rig(rig_->figure, skin);
  // Both lookups precede any change, so an unknown skin or clip throws and leaves the figure as it
  // was.
  now_.clip = &rig.clip(clip());
  rig_ = &rig;
  // before_ still points at a clip of the old rig, whose tracks need not fit the new limbs.
  fade_ = 0;
}

void Skeleton::play(std::string_view clip, bool loop) {
  before_ = std::exchange(now_, {&rig_->clip(clip)});
  fade_ = 1;
  nextEvent_ = 0;
  loop_ = loop;
  // Lets reportDueEvents notice a new start even of the same clip.
  ++plays_;
}

const std::string& Skeleton::clip() const { return now_.clip->name; }

bool Skeleton::finished() const { return !loop_ && now_.time + kSlack >= now_.clip->length; }

Rect Skeleton::bounds() const {
  const Rect& art = rig_->bounds;
  // Artwork has y down: a centre at y = -100 comes out 100 pixels' worth above the feet.
  return Rect::around(art.centre() * Vec2{1, -1} / kPixelsPerUnit, art.size() / kPixelsPerUnit);
}

const std::string& Skeleton::title() const { return rig_->title; }

void Skeleton::animate() {
  const float rate = speed > 0 ? std::min(speed, kTopSpeed) : 0;
  // The fade never runs slower than game time, so it ends even at speed 0, after about six steps.
  fade_ = clamp01(fade_ - std::max(rate, 1.0f) * kFrameTime / kFadeSeconds);
  now_.time += rate * kFrameTime;
  // Keeps the remainder: with a length of 0.5, a time of 1.2 becomes 0.7 and then 0.2, and each
  // round reports its events.
  while (reportDueEvents() && loop_ && now_.time >= now_.clip->length) {
    now_.time -= now_.clip->length;
    nextEvent_ = 0;
  }
}

// Returns false once the handler has taken the figure off this clip or out of the scene.
bool Skeleton::reportDueEvents() {
  const unsigned play = plays_;
  const std::vector<Clip::Event>& events = now_.clip->events;
  while (nextEvent_ < events.size() && events[nextEvent_].time <= now_.time + kSlack) {
    // The index moves on before the call, because a handler that plays a clip sets it back to 0.
    const std::string& name = events[nextEvent_++].name;
    // A copy is called, since the handler may replace itself.
    if (const auto handler = onEvent) handler(name);
    if (plays_ != play || !enabled()) return false;
  }
  return true;
}

std::vector<Pose> Skeleton::posesAt(Playhead playhead) const {
  std::vector<Pose> poses(rig_->limbs.size());
  // A channel without a track keeps its value at rest.
  std::ranges::transform(rig_->limbs, poses.begin(), &Limb::rest);
  for (const Track& track : playhead.clip->tracks) {
    poses[track.limb].*track.channel = track.at(static_cast<float>(playhead.time));
  }
  return poses;
}

void Skeleton::draw(Painter& painter) const {
  if (color.a <= 0) return;
  std::vector<Pose> poses = posesAt(now_);
  if (fade_ > 0) {
    const std::vector<Pose> earlier = posesAt(before_);
    for (std::size_t limb = 0; limb < poses.size(); ++limb) {
      for (const auto& [name, value] : kChannels) {
        poses[limb].*value = mix(poses[limb].*value, earlier[limb].*value, fade_);
      }
    }
  }
  const Color tint = color * mix(kWhite, kHitRed, flash);
  // Limb 0 is the root and has no picture drawn. Later limbs cover earlier ones.
  for (std::size_t limb = 1; limb < poses.size(); ++limb) {
    const auto saved = painter.save();
    follow(painter, *rig_, poses, limb);
    painter.pictureIn(rig_->limbs[limb].picture, rig_->sheet,
                      {.tint = tint.withAlpha(tint.a * poses[limb].alpha)});
  }
}

}  // namespace torimel
