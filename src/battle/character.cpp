/*
 * Moves the hero through the battle by saved indices: data.charactermoveindex says whether he
 * stands or walks and which way, data.bossindex whether the coming fight is a boss's. On the stage
 * he stops at the fight line, the world scrolls, and startfight() brings the monsters; in a
 * dungeon he attacks at once and DungeonHooks pass control to the run. Defeat, flight and a
 * cleared stage all lead to revive(), which goes through restart() so that the fight starts over
 * from the same values.
 */
#include "battle/character.h"

#include "battle/boss_gate.h"
#include "battle/field.h"
#include "battle/pools.h"
#include "battle/skill_objects.h"
#include "battle/spawner.h"
#include "battle/world.h"
#include "platform/random.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using State = HeroFigure::State;

constexpr float kWalkSpeed = 4, kSecondsToRevivePanel = 1.5f;
// The box trails behind him, so that he touches a line just as his feet reach it.
constexpr Rect kBody{-1, 0, 1.01f, 3};

}  // namespace

void Character::onCreate() {
  object().scale *= screenFactor();
  object().position = {-data.width, stageStartPoint().y};
  object().add<Trigger>(kBody);
  addShadow(object(), 1.9f);

  Object& figure = object().addChild();
  skeletonAnimation = figure.add<HeroFigure>();
  skeletonAnimation->skeleton = figure.add<Skeleton>("hero");
  // The blow belongs to the animation: attackcor() only starts the swing, and attack() runs when
  // the skeleton reports the event.
  skeletonAnimation->skeleton->onEvent = [this](std::string_view event) {
    if (event == "attack") attack();
    if (event == "gobackground") gobackground();
    if (event == "clearorb") effects().clearorb();
  };
}

// The saved values still say where the last run left off, which may be anywhere.
void Character::onStart() {
  // restart() moves him to the stage's start, so his place off to the left is kept and put back to
  // let him walk in.
  const Vec2 entrance = object().position;
  restart();
  object().position = entrance;
  changebackground();
  setattackspeed();
  changeskin();
}

void Character::update() {
  walk();
  changehp();
  // takeBlow() only lowers the health; death is noticed here, and the check for Dead keeps die()
  // from running again while he lies there.
  if (data.playernowhp() <= 0 && skeletonAnimation->state != State::Dead) die();
}

// A line counts only for the direction he is walking in, so the fight line does nothing to him in
// flight or standing.
void Character::onContact(Trigger& other) {
  if (data.charactermoveindex() == kWalkLeft) {
    if (other.tag() == kFlightEdge) reachFlightEdge();
  } else if (data.charactermoveindex() == kWalkRight) {
    if (other.tag() == kFightLine) reachFightLine();
    if (other.tag() == kNextStageEdge) {
      nextstagepanel->drop();
      revive();
    }
  }
}

void Character::setattackspeed() { skeletonAnimation->attackspeed = data.mytotalattackspeed(); }

void Character::changeskin() {
  const int costume = data.mycostumeindex();
  for (const auto& figure : {skeletonAnimation->skeleton, portrait})
    figure->setSkin(costume == 0 ? "01" : costume == 1 ? "02" : "03");
}

// Walking and the lines.

void Character::walk() {
  const int way = data.charactermoveindex();
  if (way != kWalkRight && way != kWalkLeft) return;
  const float direction = way == kWalkRight ? 1 : -1;
  skeletonAnimation->object().scale.x = direction;
  object().position.x += direction * std::min(kWalkSpeed * moveadd * stride(), kLongestStep * screenFactor());
  stopAttack();
}

void Character::reachFightLine() {
  object().position.x = fightLineX();
  data.charactermoveindex = kStand;
  if (inDungeon()) {
    startAttack();
    return dungeon.reachedFightLine();
  }
  data.backgroundmoveindex = kWorldScrolls;
  // bossindex is already 1 here after a retry, when returnFromFlight() has set it. The phase check
  // keeps goboss() from being called for a challenge already in its approach.
  if (data.bossindex() == 1 && bossGate().phase() != BossGate::Phase::Approach) bossGate().goboss();
}

void Character::reachFlightEdge() {
  object().position = stageStartPoint();
  data.charactermoveindex = kStand;
  bossGate().showPhase(BossGate::Phase::Fled);
}

void Character::gobackground() {
  if (data.charactermoveindex() == kStand && !inDungeon() && data.bossindex() == 0 &&
      spawner().stagemonstercount == 0) {
    data.backgroundmoveindex = kWorldScrolls;
  }
}

// How a fight begins and ends.

void Character::startfight() {
  data.backgroundmoveindex = kWorldStill;
  data.bossindex() != 0 ? spawner().spwanboss() : spawner().spwanmonster();
  startAttack();
}

void Character::restAfterWave() {
  stopAttack();
  healing();
  data.charactermoveindex = kStand;
  spawner().canenterboss = true;
}

void Character::leaveForNextStage() {
  bossGate().showPhase(BossGate::Phase::None);
  stopAttack();
  moveadd = 2;
  data.charactermoveindex = kWalkRight;
  data.backgroundmoveindex = kWorldStill;
}

void Character::flee() {
  stopFight();
  healing();
  data.charactermoveindex = kWalkLeft;
}

void Character::returnFromFlight(bool againboss) {
  nextstagepanel->drop();
  pendingRestart_ = after(Curtain::kSeconds, [this, againboss] {
    // revive() clears bossindex and allows the boss, so both values are set after it.
    revive();
    data.bossindex = againboss ? 1 : 0;
    spawner().canenterboss = againboss;
  });
}

void Character::celebrate() {
  stopAttack();
  skeletonAnimation->state = State::Cleared;
  data.charactermoveindex = kStand;
  data.backgroundmoveindex = kWorldStill;
}

void Character::stopFight() {
  stopAttack();
  spawner().clearField();
  spawner().stagemonstercount = StageMonsterSpwan::kNoWave;
  data.backgroundmoveindex = kWorldStill;
}

// Restarts.

void Character::restart() {
  pendingRestart_.cancel();
  revivepanel->hide();
  bossGate().showPhase(BossGate::Phase::None);
  stopFight();
  effects().clearorb();
  // Must follow stopFight(), which leaves kNoWave in the count; gobackground() waits for 0.
  spawner().stagemonstercount = 0;
  spawner().canenterboss = true;
  object().position = stageStartPoint();
  moveadd = 1;
  skeletonAnimation->state = State::Idle;
  data.charactermoveindex = kWalkRight;
  data.bossindex = 0;
  data.dieindex = 0;
  sethp();
}

void Character::revive() {
  restart();
  changebackground();
  returnHud();
  toast(stageLabel());
}

void Character::restartForNewOrb() {
  revive();
  setattackspeed();
}

// Leaves out this class's own changebackground(), whose backOnStage hook would end the run that is
// just being entered. The background is the dungeon's number plus one, since 0 is the stage:
// number 5 gives 6.
void Character::godeongeon(int index) {
  nextstagepanel->drop();
  restart();
  bossGate().nosureboss();
  data.backgroundindex = index + 1;
  BackGroundController::Instance().changebackground();
}

void Character::changebackground() {
  data.backgroundindex = 0;
  BackGroundController::Instance().changebackground();
  dungeon.backOnStage();
}

// Health.

void Character::sethp() {
  data.playernowhp = fullHp_ = data.mytotalhp();
  hpsld.slider->set(1);
  changehp();
}

void Character::changehp() {
  const float hp = data.playernowhp();
  easeHpBar(*hpsld.slider, hp, fullHp_);
  // shownHp_ is empty at first, so the first call writes the text; later ones write it only when
  // the health has changed.
  if (std::exchange(shownHp_, hp) != hp) hpsld.text->set(hp <= 0 ? "0" : changefloat(hp));
}

void Character::healing() {
  effects().healingeffect.take().showAt(object().position);
  data.playernowhp = fullHp_ = data.mytotalhp();
  changehp();
}

void Character::takeBlow(float damage) {
  sound.startchahit();
  effects().chahiteffect.take().showAt(object().position +
                                       Vec2{looksRandom.between(-0.5f, 0.5f), looksRandom.between(0, 1.5f)});
  data.playernowhp -= damage;
  changehp();
}

void Character::die() {
  stopFight();
  skeletonAnimation->state = State::Dead;
  spawner().canenterboss = false;
  data.charactermoveindex = kStand;
  // The dungeon's countdown takes a dieindex other than 0 as a loss, so it is raised before the
  // hook is called; restart() clears it.
  data.dieindex += 1;
  if (inDungeon()) return dungeon.heroDied();
  bossGate().showPhase(BossGate::Phase::None);
  returnHud();
  pendingRestart_.cancel();
  pendingRestart_ = start(awaitRevival());
}

// On the stage he is back 1.5 + 3 = 4.5 seconds after his death. In a dungeon this is not started,
// and he lies there until the run is left.
Routine Character::awaitRevival() {
  co_await waitSeconds(kSecondsToRevivePanel);
  revivepanel->show();
  co_await waitSeconds(kReviveSeconds);
  revive();
}

// The attack.

void Character::startAttack() {
  attackLoop_.cancel();
  attackLoop_ = start(attackcor());
}

void Character::stopAttack() {
  attackLoop_.cancel();
  // Dead and Cleared stay as they are; only a swing falls back to Idle.
  if (skeletonAnimation->state == State::Attacking) skeletonAnimation->state = State::Idle;
}

Routine Character::attackcor() {
  constexpr int kSlowestSwing = 34;
  while (true) {
    // The speed is read anew for each swing: at 2 it takes 34 − 4 × 2 = 26 frame times, and no
    // swing takes more than 34 frames.
    const int frames =
        std::min(framesFor(kFrameTime * (kSlowestSwing - 4 * data.mytotalattackspeed())), kSlowestSwing);
    skeletonAnimation->swing(frames);
    co_await waitFrames(frames);
  }
}

void Character::attack() {
  sound.startmonsterhit();
  const Vec2 point =
      object().position + Vec2{-rulesRandom.between(1.5f, 3), rulesRandom.between(1, 2.5f)} * screenFactor();
  effects().magiczone.take().showAt(point);
  effects().orb.take().showAt(point);
  if (spawner().stagemonstercount != 0) start(checkcanskill());
}

// Tries the learnt skills from the highest down, one number a frame, until one is cast.
Routine Character::checkcanskill() {
  for (int index = kSkills - 1; index >= 0; --index) {
    if (data.skill[index].level.stored() > 0) {
      // Monsters may go between frames, and skilluse() takes the first of the list without looking
      // whether there is one.
      if (spawner().monsterpositionlist.empty()) co_return;
      if (rulesRandom.happens(data.skill[index].per.stored())) co_return skilluse(index);
    }
    co_await nextFrame();
  }
}

void Character::skilluse(int index) {
  sound.startfireskill();
  castSkill(effects().object(), index, spawner().monsterpositionlist.front()->object().position);
}

}  // namespace torimel
