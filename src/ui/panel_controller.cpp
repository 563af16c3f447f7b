/*
 * Slides the HUD's parts in and out through their animators and decides what the back key does.
 * The key serves the first thing that applies: a visible back button, then an open chat with no
 * panel open, then the open panel or, with none, the quit dialog.
 */
#include "ui/panel_controller.h"

#include "platform/input.h"
#include "platform/platform.h"
#include "ui/enter_controller.h"
#include "ui/sound_controller.h"

namespace torimel {

void PanelController::alloff() const {
  // Closed before showHud(), which copies this state to the hub.
  submenupanel->setBool("state", false);
  showHud(false);
}

void PanelController::allon() const { showHud(true); }

void PanelController::onhpui() const { myinfopanel->setBool("state", true); }

void PanelController::escape() const {
  sound.starttouch();
  for (const auto& button : backButtons) {
    if (button->active()) return button->click();
  }
  if (!aPanelIsOpen() && chatpanel->getInt("state") == kChatOpen)
    return chatpanel->setInt("state", kChatShown);
  if (openPanel() == Panel::None) sureexitgamepanel->show();
  if (aPanelIsOpen()) hub().close(openPanel());
}

void PanelController::update() {
  if (scene().input().backPressed()) escape();
}

// The fight also calls for the HUD when it never left; the sub-menu and the chat then stay open.
void PanelController::showHud(bool shown) const {
  hub().submenupanelindex = submenupanel->getBool("state");
  for (const auto& part : {menupanel, myinfopanel, toppanel}) part->setBool("state", shown);
  // Hiding sends the chat away from either state, but showing changes it only if it was away.
  if (!shown || chatpanel->getInt("state") == kChatAway)
    chatpanel->setInt("state", shown ? kChatShown : kChatAway);
}

void Exit::exitoff() const {
  sound.starttouch();
  obj->hide();
}

void Exit::exitgame() const {
  sound.starttouch();
  platform().quitWanted = true;
}

}  // namespace torimel
