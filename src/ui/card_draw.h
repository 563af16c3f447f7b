// Lays out the cards of a draw, one a frame. It only shows them: the caller rolls and credits every card in
// the step that takes the price, so nothing paid for depends on the panel, or the game, staying open.
#pragma once

#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/widgets/widget.h"

namespace torimel {

struct Card {
  Picture picture;
  // Chooses the frame; the two top grades shine.
  int grade = 0;
  std::string corner, caption;
};

// Sits on the widget that the cards are laid out in.
class CardDraw final : public Component {
 public:
  // Makes the area ready for so many cards, and adds one card to it.
  std::function<void(int count)> arrange;
  std::function<void(const Card&)> addCard;

  // Replaces the last draw's cards. `finish` runs once: after the last card, or as soon as the area is
  // hidden.
  void deal(std::vector<Card> cards, std::function<void()> finish);
  bool busy() const { return static_cast<bool>(finish_); }

 private:
  void onDisable() override { finishNow(); }
  Routine layOut(std::vector<Card> cards);
  void finishNow();

  std::function<void()> finish_;
};

}  // namespace torimel
