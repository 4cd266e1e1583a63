#pragma once
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace plat {

// A font of the game: a TrueType file at a point size.
struct Font {
  std::string name;
  std::string file;  // full path
  int size = 16;
  mutable void* handle = nullptr;  // TTF_Font*, opened on first use
};

// Reads the sprite and font manifests of the game folder
// ("assets/sprites/sprites.json", "assets/fonts/fonts.json"). Missing
// manifests leave the tables empty; returns false when one is malformed.
bool assets_load_manifests();

// Named assets; nullptr when unknown (a missing asset draws nothing and is
// logged once).
const Sprite* sprite(const std::string& name);
const Font* font(const std::string& name);
// The font used when a caller names none or an unknown one.
const Font* default_font();

// Adds (or replaces) a sprite made in code: tests and generated images.
const Sprite* sprite_add(Sprite sprite);
const Font* font_add(Font font);

std::vector<std::string> sprite_names();
// Releases every texture and font handle (before the graphics shut down,
// and for the texture-cache flush).
void assets_release_gpu();
// Releases every handle and closes the font library (at exit).
void assets_shutdown();
// Forgets every asset (tests).
void assets_reset();

// Reads a PNG (or any image SDL_image knows) as RGBA bytes, row by row.
bool image_read_rgba(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h);

// Loads the masks of a precise sprite from its PNG (no graphics needed).
bool sprite_load_masks(const Sprite& sprite);

}  // namespace plat
