#pragma once
#include <string>

#include "app/options.h"

namespace app {

// Runs the game (or, with --room, any registered room) with the given
// options: sets up the data folder, clock, language, random numbers and
// network, opens a window or the headless back end, runs the frames,
// takes the screenshots and writes the state dump. Returns the exit code.
int run(const Options& options);

// The room the game starts in.
std::string first_room();

// Registers every object kind and room of the game (idempotent).
void register_game();

}  // namespace app
