/*
 * Blends colours and looks up the element colours. shade picks a target and leaves the arithmetic
 * to mix, which works on each channel alone; type_colour is a plain table read with a fallback.
 */
#include "tools/assetgen/palette.h"

#include <array>
#include <cmath>

namespace assetgen {

Rgba mix(Rgba a, Rgba b, double t) {
  // The bytes are promoted to int, so y - x may be negative: 200 to 100 at t = 0.5 gives 150. A t
  // outside 0..1 can leave the byte range.
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba shade(Rgba c, double t) {
  Rgba target = t >= 0 ? pal::white : pal::ink;
  Rgba out = mix(c, target, std::abs(t));
  // mix blends opacity as well, so the original alpha is put back to keep translucent colours
  // translucent.
  out.a = c.a;
  return out;
}

Rgba type_colour(int type) {
  // water, fire, earth, wind, grass, plasma, steam, cosmos, crystal, numen,
  // necros, dragon, basic, unknown
  static constexpr std::array<Rgba, 14> colours{{{72, 168, 255},
                                                 {255, 112, 64},
                                                 {196, 142, 84},
                                                 {150, 226, 206},
                                                 {122, 206, 88},
                                                 {255, 222, 72},
                                                 {196, 204, 222},
                                                 {124, 96, 214},
                                                 {132, 232, 255},
                                                 {255, 238, 178},
                                                 {150, 88, 170},
                                                 {232, 72, 92},
                                                 {222, 200, 168},
                                                 {190, 190, 190}}};
  if (type < 0 || type >= static_cast<int>(colours.size())) return colours.back();
  return colours[static_cast<size_t>(type)];
}

}  // namespace assetgen
