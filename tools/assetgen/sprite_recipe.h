#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

struct SpriteRecipe;

// Draws one frame of a sprite into a canvas of the frame's size.
using Painter = void (*)(Canvas& c, const SpriteRecipe& recipe, int frame);

// One picture the game ships: its manifest entry and how to draw it. The
// painter is a family's shape routine; colours, label and variant pick
// what it draws.
struct SpriteRecipe {
  std::string name;
  int frames = 1;
  int w = 0, h = 0;
  double xorigin = 0, yorigin = 0;
  bool precise = false;
  Painter paint = nullptr;
  Rgba main{};
  Rgba accent{};
  std::string label;
  int variant = 0;
  int variant2 = 0;
};

// A frame-centred recipe: origin in the middle of the frame.
SpriteRecipe centred(std::string name, int frames, int w, int h, Painter paint, Rgba main = {}, Rgba accent = {},
                   int variant = 0, std::string label = {});

// A recipe with its origin at (xorigin, yorigin).
SpriteRecipe anchored(std::string name, int frames, int w, int h, double xorigin, double yorigin, Painter paint,
                    Rgba main = {}, Rgba accent = {}, int variant = 0);

// The families, one file each.
void add_ui_sprites(std::vector<SpriteRecipe>& out);
void add_icon_sprites(std::vector<SpriteRecipe>& out);
void add_creature_sprites(std::vector<SpriteRecipe>& out);
void add_item_sprites(std::vector<SpriteRecipe>& out);
void add_decor_sprites(std::vector<SpriteRecipe>& out);
void add_dungeon_sprites(std::vector<SpriteRecipe>& out);
void add_shrine_tile_sprites(std::vector<SpriteRecipe>& out);
void add_world_map_sprites(std::vector<SpriteRecipe>& out);
void add_battle_sprites(std::vector<SpriteRecipe>& out);
void add_effect_sprites(std::vector<SpriteRecipe>& out);
void add_screen_sprites(std::vector<SpriteRecipe>& out);

}  // namespace assetgen
