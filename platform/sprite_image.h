#pragma once
#include <cstdint>
#include <vector>

#include "platform/sprite.h"

namespace plat {

// A sprite's whole strip of frames as straight RGBA bytes, row by row: its
// PNG, or for a sprite made in code white wherever its mask is set. False,
// logged once for each sprite, when there is nothing to draw.
bool sprite_strip_rgba(const Sprite& sprite, std::vector<uint8_t>& rgba, int& w, int& h);

}  // namespace plat
