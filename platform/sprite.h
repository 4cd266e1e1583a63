#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// An image with one or more frames of equal size laid side by side in one
// PNG, an origin, a bounding box and, for precise sprites, per-frame masks
// of opaque pixels used by hit tests and placement checks.
struct Sprite {
  std::string name;
  std::string file;  // full path of the PNG; empty for sprites made in code
  int frames = 1;
  int width = 0, height = 0;  // one frame
  double xorigin = 0, yorigin = 0;
  int bbox_left = 0, bbox_top = 0, bbox_right = -1, bbox_bottom = -1;  // inclusive; right < left: whole frame
  bool precise = false;

  // Opaque-pixel masks, one per frame (width * height bytes, 1 = opaque).
  // Filled from the PNG on first use, or given directly for code sprites.
  mutable std::vector<std::vector<uint8_t>> masks;
  mutable bool masks_loaded = false;

  int frame_of(double image_index) const;
  // True when the pixel (px, py) of the frame is opaque (precise) or inside
  // the bounding box (not precise).
  bool hit(int frame, int px, int py) const;
  int box_left() const { return bbox_right < bbox_left ? 0 : bbox_left; }
  int box_top() const { return bbox_bottom < bbox_top ? 0 : bbox_top; }
  int box_right() const { return bbox_right < bbox_left ? width - 1 : bbox_right; }
  int box_bottom() const { return bbox_bottom < bbox_top ? height - 1 : bbox_bottom; }
};

}  // namespace plat
