/*
 * Fills in recipe values for the sprite families: one function stores the given fields and sets
 * the origin to half the frame size, and the other builds on it, then replaces that origin.
 */
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

SpriteRecipe centred(std::string name, int frames, int w, int h, Painter paint, Rgba main, Rgba accent, int variant,
                   std::string label) {
  SpriteRecipe s;
  s.name = std::move(name);
  s.frames = frames;
  s.w = w;
  s.h = h;
  s.xorigin = w / 2.0;
  s.yorigin = h / 2.0;
  s.paint = paint;
  s.main = main;
  s.accent = accent;
  s.variant = variant;
  s.label = std::move(label);
  return s;
}

SpriteRecipe anchored(std::string name, int frames, int w, int h, double xorigin, double yorigin, Painter paint,
                    Rgba main, Rgba accent, int variant) {
  // The label is left empty on this path.
  SpriteRecipe s = centred(std::move(name), frames, w, h, paint, main, accent, variant);
  s.xorigin = xorigin;
  s.yorigin = yorigin;
  return s;
}

}  // namespace assetgen
