/*
 * Builds the pixels of a sprite's strip, with its frames side by side in one image. A sprite with
 * a file is read from disk; one without is painted from its masks.
 */
#include "platform/sprite_image.h"

#include <set>
#include <string>

#include "platform/assets.h"
#include "platform/log.h"

namespace plat {

namespace {

bool from_masks(const Sprite& spr, std::vector<uint8_t>& rgba, int& w, int& h) {
  if (spr.masks.empty() || spr.width <= 0 || spr.height <= 0 || spr.frames <= 0) return false;
  w = spr.width * spr.frames;
  h = spr.height;
  rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  for (int f = 0; f < spr.frames; ++f) {
    // Masks are reused in turn when there are fewer than frames: with 2 masks, frame 2 takes mask
    // 0.
    const auto& m = spr.masks[static_cast<size_t>(f) % spr.masks.size()];
    for (int y = 0; y < spr.height; ++y)
      for (int x = 0; x < spr.width; ++x) {
        const size_t at = static_cast<size_t>(y * spr.width + x);
        if (at >= m.size() || !m[at]) continue;
        // With two frames 16 wide, pixel (3, 2) of frame 1 starts at byte (2 * 32 + 19) * 4 = 332.
        uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(f * spr.width + x)) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
      }
  }
  return true;
}

}  // namespace

bool sprite_strip_rgba(const Sprite& spr, std::vector<uint8_t>& rgba, int& w, int& h) {
  const bool ok = spr.file.empty() ? from_masks(spr, rgba, w, h) : image_read_rgba(spr.file, rgba, w, h);
  if (!ok) {
    static std::set<std::string> reported;
    if (reported.insert(spr.name).second) log_line("cannot make an image of sprite " + spr.name);
  }
  return ok && w > 0 && h > 0;
}

}  // namespace plat
