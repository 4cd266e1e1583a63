#pragma once
#include <initializer_list>

#include "dungeon/floor_grid.h"
#include "platform/instance.h"

namespace dungeon {

// The story scene triggers the walker looks for on the cell it steps
// into: it lands there exactly and then runs their custom event 15.
inline constexpr std::initializer_list<const char*> kSceneTriggerKinds = {"Scene_Bell_Launch"};
inline constexpr int kSceneTriggerEvent = 15;

// The first active instance of one of these kinds standing on a grid
// cell, or nullptr. Kinds are matched by name, so the lookup needs none of
// their classes.
plat::Instance* floor_object_at(std::initializer_list<const char*> kinds, Cell cell);

}  // namespace dungeon
