// Living figures inside the interface. Their parents own them.
#pragma once

#include "content/kit/kit.h"
#include "platform/skeleton.h"

namespace torimel {

inline constexpr std::array kCostumeNames{"견습 마법사", "화염의 대마법사", "별의 현자"};

// The hero standing still in one of his costumes, as one picture, for where a figure cannot move.
Picture costumePicture(int costume);

// Stands a figure, with its shadow, on a stage.
Skeleton& standFigure(Object& stage, std::string_view figure, Vec2 at = {});
// The hero in one of his costumes.
Skeleton& heroIn(Object& stage, int costume, Vec2 at = {});
// The hero in whatever he wears at the time that he is shown.
Skeleton& wornHero(Object& stage, Vec2 at = {});

// Shows no more of its children than lies within it.
Widget& viewport(Widget& parent, Layout layout = {});

}  // namespace torimel
