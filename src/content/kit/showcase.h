// A starry card that shows off one thing which grows, such as the hero, and the little shows that go with it.
// The parent owns the widgets; the callbacks do nothing once those are gone.
#pragma once

#include "content/kit/kit.h"
#include "platform/sprite.h"

namespace torimel {

struct Showcase {
  // Three parts from the top down. The head and the foot are columns as tall as what is put into them.
  Ref<Widget> head, middle, foot;
};

Showcase showcase(Widget& parent, Layout layout = {});

// Puts a shrine into the middle of `view`, and returns a spot on top of its pedestal.
Object& shrine(const Showcase& view);
// The same spot on a stage of its own, which can be shown and hidden with `parent`.
Object& pedestalSpot(Widget& parent);

// Lettering for the plaque on the pedestal; `parent` fills the middle of the showcase.
Text& plaque(Widget& parent, std::string markup = {});
// A ribbon in the head of `view`; returns its lettering.
Text& ribbon(const Showcase& view, float textSize);

// An emblem on a round shield rimmed with `fill`. The layout gives its size.
Widget& medallion(Widget& parent, Picture emblem, Gradient fill, Layout layout);
// The place of number `n` of `count` on a ring of radius 1, clockwise from the top.
Vec2 onRing(int n, int count);

// A picture that bobs gently around `at`.
Sprite& hoveringSprite(Object& parent, Picture picture, Vec2 at = {});

// A particle effect in the middle of `parent`, which plays whenever that is shown.
void effect(Widget& parent, std::string_view name, float zoom = 1);
// Returns a callback that plays the effect on `parent`. Called every frame, it plays a few times a second.
std::function<void()> burstOn(Object& parent, std::string effect, float scale = 1);
// The same over the centre of a widget.
std::function<void()> burstOver(Widget& parent, std::string effect, float scale = 1);

// Lies over, and blocks, the button of something that has reached its last level.
Widget& maxMark(Widget& parent);

// A heading with a remark at its right; returns the heading.
Text& heading(Widget& parent, std::string markup, std::string remark);

}  // namespace torimel
