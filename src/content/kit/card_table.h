// How the cards of a draw look as they come: each lands face down and turns over, and those of the two top
// grades keep the player waiting a moment, burst and go on shining.
#pragma once

#include "ui/card_draw.h"

namespace torimel {

// Adds the area that the cards are dealt into, which sizes them to their number.
CardDraw& cardTable(Widget& parent);

}  // namespace torimel
