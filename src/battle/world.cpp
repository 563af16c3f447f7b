#include "battle/world.h"

#include "battle/character.h"
#include "battle/field.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

// In tiles a second, at move speed 1.
constexpr float kLayerSpeeds[] = {0.4f, 0.3f, 0.2f, 0.1f};

}  // namespace

void BackGroundController::onCreate() {
  stagebg = object().addChild();
  for (int i = 0; i < kLayers; ++i) {
    layers_[i] = stagebg->add<ScrollingLayer>(stagebglist(data.mystage(), i));
    layers_[i]->layer = kBackdropLayer + kLayers - 1 - i;
  }
}

void BackGroundController::changebackground() {
  const int stage = data.mystage();
  stagebg->show(!inDungeon());
  stageSign->show(!inDungeon());
  for (int i = 0; i < kLayers; ++i) layers_[i]->picture = stagebglist(stage, i);
  stageName->set(fmt::format("{} {}단계", worldName(stage), wrapped(stage, kStagesPerWorld) + 1));
}

// A challenge made while the hero still walks in sets the world scrolling early; the boss then waits for him.
void BackGroundController::update() {
  if (!worldScrolls() || !stagebg->shown()) return;
  const float step = stride();
  for (int i = 0; i < kLayers; ++i) layers_[i]->offset += kLayerSpeeds[i] * step;
  if (layers_[0]->offset < nextFight_ || data.charactermoveindex() != kStand) return;
  nextFight_ = std::floor(layers_[0]->offset) + 1;
  character().startfight();
}

}  // namespace torimel
