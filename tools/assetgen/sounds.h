#pragma once
#include <vector>

#include "tools/assetgen/synth.h"

namespace assetgen {

// Every sound effect and music track the game ships.
std::vector<SoundRecipe> sound_specs();

}  // namespace assetgen
