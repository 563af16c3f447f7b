// Shorthands for the files that declare keys, so that each name is written once. For those files alone.
#pragma once

#include <numeric>

#include "store/family.h"

// A member whose key is its name, with a default if one follows.
#define KEY(name, ...) name(#name __VA_OPT__(, ) __VA_ARGS__)
// A member whose key is its name and whose default is a formula.
#define FORMULA(name, ...) name(#name, [this] { return __VA_ARGS__; })
// The same two for a member of a family's group, whose keys begin with `start`.
#define KEY_IN(start, name, ...) name((start) + #name __VA_OPT__(, ) __VA_ARGS__)
#define FORMULA_IN(start, name, ...) name((start) + #name, [=, this] { return __VA_ARGS__; })

namespace torimel {

// Levels are combined as floats or in 64 bits, so that no saved number can overflow an int.
inline float real(std::int64_t whole) { return static_cast<float>(whole); }

}  // namespace torimel
