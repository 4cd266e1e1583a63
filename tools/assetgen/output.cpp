/*
 * Turns sprite recipes into image strips and describes them as text. render paints a recipe's
 * frames one by one, joins them left to right and gathers one bounding box; sprite_manifest and
 * write_contact_sheet then read the recipes and the drawn results as parallel lists, so both must
 * have the same order and length. The manifest functions return strings, which write_text can put
 * on disk.
 */
#include "tools/assetgen/output.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "frame/asset_registry.h"
#include "platform/image_io.h"
#include "tools/assetgen/palette.h"

namespace assetgen {

namespace {

// Coordinates are local to one frame, so calling this for each frame in turn gives one box that
// covers them all. Any alpha above 0 counts, even a faint edge pixel.
void grow_box(RenderedSprite& r, const std::vector<uint8_t>& frame, int w, int h) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (frame[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] == 0) continue;
      if (r.right < r.left) {
        // The first visible pixel sets all four sides; taking the minimum with the initial left of
        // 0 would keep the box stuck at the canvas corner.
        r.left = r.right = x, r.top = r.bottom = y;
      } else {
        r.left = std::min(r.left, x), r.right = std::max(r.right, x);
        r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y);
      }
    }
  }
}

std::string number(double v) {
  std::ostringstream o;
  // Whole values avoid the stream's six significant digits: 1000000 prints in full, not as 1e+06,
  // while 12.5 stays 12.5.
  if (v == std::floor(v)) {
    o << static_cast<long long>(v);
  } else {
    o << v;
  }
  return o.str();
}

}  // namespace

RenderedSprite render(const SpriteRecipe& recipe) {
  RenderedSprite r;
  r.w = recipe.w * recipe.frames;
  r.h = recipe.h;
  Canvas strip(r.w, r.h);
  for (int f = 0; f < recipe.frames; ++f) {
    Canvas c(recipe.w, recipe.h);
    if (recipe.paint) recipe.paint(c, recipe, f);
    auto px = c.rgba();
    grow_box(r, px, recipe.w, recipe.h);
    strip.blit(px, recipe.w, recipe.h, f * recipe.w, 0);
  }
  r.rgba = strip.rgba();
  return r;
}

std::string sprite_manifest(const std::vector<SpriteRecipe>& recipes, const std::vector<RenderedSprite>& drawn) {
  std::ostringstream o;
  o << "{\n";
  for (size_t i = 0; i < recipes.size(); ++i) {
    const auto& s = recipes[i];
    const auto& d = drawn[i];
    o << "  \"" << s.name << "\": {\"file\": \"" << s.name << ".png\", \"frames\": " << s.frames
      << ", \"width\": " << s.w << ", \"height\": " << s.h << ", \"xorigin\": " << number(s.xorigin)
      << ", \"yorigin\": " << number(s.yorigin);
    // A sprite with no visible pixel still has right = -1 below left = 0, and its entry leaves the
    // box out.
    if (d.right >= d.left) {
      o << ", \"bbox\": [" << d.left << ", " << d.top << ", " << d.right << ", " << d.bottom << "]";
    }
    o << ", \"precise\": " << (s.precise ? "true" : "false") << "}" << (i + 1 < recipes.size() ? "," : "") << "\n";
  }
  o << "}\n";
  return o.str();
}

std::string font_manifest() {
  // Text is drawn at half the font size, so sizes are twice the GUI height wanted.
  struct Face {
    int number;
    bool bold;
    int size;
  };
  static constexpr Face faces[] = {{0, true, 30},  {1, false, 32}, {2, true, 34}, {3, false, 24}, {4, true, 22},
                                   {5, true, 44},  {6, true, 36},  {7, true, 72}, {8, false, 30}};
  std::ostringstream o;
  o << "{\n  \"default\": {\"file\": \"DejaVuSans-Bold.ttf\", \"size\": 30}";
  for (const auto& f : faces) {
    o << ",\n  \"" << frame::font_name(f.number) << "\": {\"file\": \""
      << (f.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf") << "\", \"size\": " << f.size << "}";
  }
  o << "\n}\n";
  return o.str();
}

bool write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool write_contact_sheet(const std::string& path, const std::vector<SpriteRecipe>& recipes,
                         const std::vector<RenderedSprite>& drawn) {
  constexpr int kCell = 128;
  // At least one column keeps the divisions below from dividing by zero for an empty list. Twenty
  // recipes give 16 columns and (20 + 15) / 16 = 2 rows.
  const int kCols = std::max(1, std::min(16, static_cast<int>(recipes.size())));
  int rows = static_cast<int>((recipes.size() + kCols - 1) / kCols);
  Canvas sheet(kCols * kCell, rows * kCell);
  sheet.gradient(mix(pal::back_new, pal::white, 0.2), mix(pal::back_new, pal::white, 0.35));
  for (size_t i = 0; i < recipes.size(); ++i) {
    const auto& s = recipes[i];
    const auto& d = drawn[i];
    int cx = static_cast<int>(i % kCols) * kCell, cy = static_cast<int>(i / kCols) * kCell;
    // Sprites shrink to fit 108 pixels but are not enlarged: 216 by 108 gives k = 0.5 and a 108 by
    // 54 picture.
    double k = std::min({1.0, (kCell - 20.0) / s.w, (kCell - 20.0) / s.h});
    int tw = std::max(1, static_cast<int>(s.w * k)), th = std::max(1, static_cast<int>(s.h * k));
    std::vector<uint8_t> small(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
    for (int y = 0; y < th; ++y) {
      for (int x = 0; x < tw; ++x) {
        int sx = std::min(s.w - 1, static_cast<int>(x / k)), sy = std::min(s.h - 1, static_cast<int>(y / k));
        // The row stride is the strip's width while sx stays below one frame's width, which is
        // what limits the copy to frame 0.
        const uint8_t* p = &d.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(d.w) + static_cast<size_t>(sx)) * 4];
        std::copy(p, p + 4, &small[(static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(x)) * 4]);
      }
    }
    sheet.blit(small, tw, th, cx + (kCell - tw) / 2, cy + 2);
    // Without an underscore find returns npos, and adding 1 wraps to 0, so the whole name is the
    // label.
    sheet.text(s.name.substr(s.name.find('_') + 1), cx + kCell / 2.0, cy + kCell - 8, 9, pal::white, false, 1);
  }
  return plat::image_write_png(path, sheet.rgba(), sheet.width(), sheet.height());
}

}  // namespace assetgen
