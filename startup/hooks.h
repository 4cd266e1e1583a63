#pragma once
#include <functional>

#include "platform/instance.h"

namespace startup {

// Calls from start-up into subsystems built above it, registered when they
// start. An unset hook does nothing.
struct Hooks {
  // The battle's tables, built in their places of the start-up order.
  std::function<void()> skills_load;
  std::function<void()> monsters_load;
  std::function<void()> type_matrix_create;
  // Starts the room-template capture, which ends in the warnings screen.
  std::function<void()> start_capture;
  // Makes a Zorlet figure of a kind for the owner (the introduction's starters); the new figure's id.
  std::function<plat::InstanceId(plat::InstanceId owner, double x, double y, int kind, int stage, int version)> pet_create_bykind;
};
Hooks& hooks();

}  // namespace startup
