#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

// A drawn sprite: the strip of all frames side by side and the union of
// the frames' opaque pixels as an inclusive box (right < left when empty).
struct RenderedSprite {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  int left = 0, top = 0, right = -1, bottom = -1;
};

RenderedSprite render(const SpriteRecipe& recipe);

// The manifest text the game's sprite loader reads.
std::string sprite_manifest(const std::vector<SpriteRecipe>& recipes, const std::vector<RenderedSprite>& drawn);

// The font manifest: the numbered fonts plus the default one.
std::string font_manifest();

// Writes a text file; false when it cannot be written.
bool write_text(const std::string& path, const std::string& text);

// Lays the first frame of every sprite on one sheet for review.
bool write_contact_sheet(const std::string& path, const std::vector<SpriteRecipe>& recipes,
                         const std::vector<RenderedSprite>& drawn);

}  // namespace assetgen
