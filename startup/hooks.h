#pragma once
#include <functional>

#include "platform/instance.h"

namespace startup {

// Calls from start-up into subsystems built above it, registered when they
// start. An unset hook does nothing.
struct Hooks {
  // Stores the dungeon floor being played and drops its object map, before
  // the room restarts after a language change.
  std::function<void()> store_floor;
  // The battle's tables, built in their places of the start-up order.
  std::function<void()> skills_load;
  std::function<void()> monsters_load;
  std::function<void()> type_matrix_create;
  // Starts the room-template capture, which ends in the warnings screen.
  std::function<void()> start_capture;
  // Makes a Zorlet figure of a kind for the owner (the introduction's starters); the new figure's id.
  std::function<plat::InstanceId(plat::InstanceId owner, double x, double y, int kind, int stage, int version)> pet_create_bykind;
  // Places the sparkle field before a backdrop around a place's x, below the
  // view's top, at that depth (the introduction's 30 sparkle emitters).
  std::function<void(double place_x, double view_top, double depth)> sparkle_field_create;
};
Hooks& hooks();

}  // namespace startup
