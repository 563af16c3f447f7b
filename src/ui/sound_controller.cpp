/*
 * Carries the saved volumes to the audio channels and plays the one-shots. A panel mutes only the
 * effects channel, so music and touch sounds go on.
 */
#include "ui/sound_controller.h"

#include "platform/platform.h"
#include "store/data_controller.h"

namespace torimel {

// Until the first daily reset, every start goes back to full volume.
void SoundController::start() {
  if (data.eventcnfcprcount() == 0) data.setVolumes(kFullVolume);
  startbgm();
  changesound();
}

void SoundController::startbgm() { platform().audio.loopMusic("bgm"); }

void SoundController::changesound() {
  platform().audio.setVolume(Channel::Music, data.bgmsound());
  platform().audio.setVolume(Channel::Interface, data.uisound());
  // Sets the effects volume too, which also ends a silence made by goui().
  gostage();
}

void SoundController::goui() { platform().audio.setVolume(Channel::Effects, 0); }

void SoundController::gostage() { platform().audio.setVolume(Channel::Effects, data.effectsound()); }

void SoundController::play(std::string_view name, Channel channel, std::string_view clip) const {
  platform().audio.playOnce(channel, clip);
  // The listener gets the calling method's name, such as "starttouch", not the clip's.
  if (listener) listener(name);
}

}  // namespace torimel
