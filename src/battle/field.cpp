/*
 * Fixes where things stand on the battlefield and how fast the world moves past them. Positions
 * follow the screen's size, and the scroll follows the saved movement speed through stride(),
 * which driftWithWorld() applies once per call. layLines() lays tagged trigger strips around the
 * same points, so that crossing them is noticed by contact.
 */
#include "battle/field.h"

#include "platform/sprite.h"
#include "platform/trigger.h"

namespace torimel {
namespace {

constexpr float kGroundY = -3.5f;
constexpr float kTopMoveSpeed = 1000, kScrollSpeed = 9;

}  // namespace

float stride() {
  const float speed = data.mytotalmovespeed();
  // A speed of 1500 counts as 1000 and one of -5 as 0, so the world never runs backwards.
  return (speed > 0 ? std::min(speed, kTopMoveSpeed) : 0) * screenFactor() * kFrameTime;
}

void driftWithWorld(Object& object) {
  if (worldScrolls()) object.position.x -= kScrollSpeed * stride();
}

Vec2 stageStartPoint() { return {-1.5f * data.width, kGroundY * screenFactor()}; }

float fightLineX() { return -0.5f * data.width; }

Vec2 monsterAreaCentre() { return {0.1f * data.width, -2.9f * screenFactor()}; }

void layLines(Object& world) {
  const float thickness = kLongestStep * screenFactor();
  const auto line = [&](std::string_view tag, float left) {
    world.addChild().add<Trigger>(Rect{left, -data.high, thickness, 2 * data.high}, tag);
  };
  line(kFightLine, fightLineX());
  // The strip ends one thickness short of the start point, which leaves a gap between them.
  line(kFlightEdge, stageStartPoint().x - 2 * thickness);
  line(kNextStageEdge, data.width + thickness);
  // The world may scroll by many units in a step, so this line is as thick as the fastest step is long.
  const float longestScroll = kScrollSpeed * kTopMoveSpeed * screenFactor() * kFrameTime;
  world.addChild().add<Trigger>(
      Rect{stageStartPoint().x - longestScroll, -data.high, longestScroll, 2 * data.high}, kReleaseLine);
  world.addChild().add<Trigger>(
      Rect{-2 * data.width, kGroundY * screenFactor() - thickness, 4 * data.width, thickness}, kItemFloor);
}

Object& addShadow(Object& figure, float width) {
  constexpr float kDrawnWidth = 1.4f;
  Object& shadow = figure.addChild();
  // A width of 2.8 doubles the drawn 1.4.
  shadow.scale *= width / kDrawnWidth;
  shadow.add<Sprite>(Picture::file("figures/shadow")).layer = kShadowLayer;
  return shadow;
}

}  // namespace torimel
