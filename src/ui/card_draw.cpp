/*
 * Reveals cards from a coroutine and keeps the caller's callback until the reveal ends, is
 * replaced or is hidden.
 */
#include "ui/card_draw.h"

namespace torimel {

void CardDraw::deal(std::vector<Card> cards, std::function<void()> finish) {
  stopRoutines();
  finishNow();
  finish_ = std::move(finish);
  object().destroyChildren();
  arrange(static_cast<int>(cards.size()));
  if (!start(layOut(std::move(cards))).running()) finishNow();
}

Routine CardDraw::layOut(std::vector<Card> cards) {
  for (const Card& card : cards) {
    addCard(card);
    co_await nextFrame();
  }
  finishNow();
}

void CardDraw::finishNow() {
  // Emptied before the call, so a callback may deal again.
  if (const auto finish = std::exchange(finish_, {})) finish();
}

}  // namespace torimel
