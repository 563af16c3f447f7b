// The ground that the battle is fought on: its measures, its lines and the order in which it is drawn.
#pragma once

#include <string_view>

#include "platform/object.h"
#include "store/data_controller.h"

namespace torimel {

// The layers of the world's visuals. A backdrop may use the four from kBackdropLayer upwards.
inline constexpr int kBackdropLayer = -10, kShadowLayer = -2, kBehindFiguresLayer = -1, kFigureLayer = 0,
                     kEffectLayer = 1;

// The tags of the triggers. Those of the skills are in skill_objects.h.
inline constexpr std::string_view kFightLine = "wall", kItemFloor = "wall2", kReleaseLine = "wall3",
                                  kFlightEdge = "wall4", kNextStageEdge = "wall5", kOrbTag = "orb";

// The values of backgroundmoveindex and charactermoveindex.
inline constexpr int kWorldScrolls = 0, kWorldStill = 1;
inline constexpr int kWalkRight = 0, kStand = 1, kWalkLeft = 2;

inline constexpr int kWorlds = 21;
// Monsters and backdrops come round again after so many stages.
inline constexpr int kStagesPerCycle = 70;

// The remainder that is never negative, so that any saved number names an entry of a table.
constexpr int wrapped(int number, int count) { return (number % count + count) % count; }

// Every place, size and speed of the battle is multiplied by this.
inline float screenFactor() { return data.changescreenrate(); }
inline bool worldScrolls() { return data.backgroundmoveindex() == kWorldScrolls; }
inline bool inDungeon() { return data.backgroundindex() != 0; }

// The hero's move speed times the screen factor and the length of a step. Always finite.
float stride();
// Carries something that lies on the ground along, if the world scrolls.
void driftWithWorld(Object& object);

Vec2 stageStartPoint();
// Where the hero stands to fight.
float fightLineX();
// The middle of the ground on which the monsters gather.
Vec2 monsterAreaCentre();
// No step of the hero is longer than this, before the screen factor, and no line is thinner.
inline constexpr float kLongestStep = 2;

// Adds the lines' triggers to `world`.
void layLines(Object& world);
// Adds a ground shadow so many units wide beneath a figure.
Object& addShadow(Object& figure, float width);

}  // namespace torimel
