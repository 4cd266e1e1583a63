#include "platform/blend_effect.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

bool g_supported = true;

uint8_t to_byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
double from_byte(uint8_t v) { return v / 255.0; }

// A code holds the blend colour's red, green and blue in its low three
// bytes; bit 31 marks the crystal look, and the white blend keeps its
// amount in bits 24 to 30.
constexpr uint32_t kCrystalBit = 0x80000000u;

int mix(int from, int to, int amount) { return from + ((to - from) * amount + (to > from ? 127 : -127)) / 255; }

// The colour's light, 0 to 255.
int light_of(Rgba in) { return (77 * in.r + 150 * in.g + 29 * in.b + 128) >> 8; }

// The crystal's shade of one channel: the blend colour scaled by the
// pixel's light (a third of it in the darkest parts, a little above it in
// the brightest), its brightest quarter turning towards white.
int crystal_channel(int tint, int light) {
  const int shade = std::min(255, tint * (85 + light * 190 / 255) / 255);
  constexpr int kFacet = 192;
  if (light <= kFacet) return shade;
  const int glint = (light - kFacet) * 255 / (255 - kFacet) * 3 / 4;
  return mix(shade, 255, glint);
}

}  // namespace

BlendEffect white_blend(uint32_t rgb, double amount) {
  BlendEffect e;
  e.shader = BlendShader::White;
  e.blend_color = {from_byte((rgb >> 16) & 0xFF), from_byte((rgb >> 8) & 0xFF), from_byte(rgb & 0xFF), 1};
  e.alpha_draw = amount;
  return e;
}

BlendEffect crystal_blend(uint32_t rgb, double opacity) {
  BlendEffect e = white_blend(rgb, opacity);
  e.shader = BlendShader::Crystal;
  return e;
}

uint32_t blend_effect_code(const BlendEffect& e) {
  const uint32_t rgb = static_cast<uint32_t>(to_byte(e.blend_color[0])) << 16 |
                       static_cast<uint32_t>(to_byte(e.blend_color[1])) << 8 | to_byte(e.blend_color[2]);
  if (e.shader == BlendShader::Crystal) return kCrystalBit | rgb;
  return static_cast<uint32_t>(to_byte(e.alpha_draw) >> 1) << 24 | rgb;
}

double blend_effect_opacity(const BlendEffect& e) {
  const double a = std::clamp(e.blend_color[3], 0.0, 1.0);
  return e.shader == BlendShader::Crystal ? a * std::clamp(e.alpha_draw, 0.0, 1.0) : a;
}

Rgba blend_effect_pixel(uint32_t code, Rgba in) {
  const int r = (code >> 16) & 0xFF, g = (code >> 8) & 0xFF, b = code & 0xFF;
  if (code & kCrystalBit) {
    const int light = light_of(in);
    return Rgba{static_cast<uint8_t>(crystal_channel(r, light)), static_cast<uint8_t>(crystal_channel(g, light)),
                static_cast<uint8_t>(crystal_channel(b, light)), in.a};
  }
  // The amount is kept in seven bits: 0 to 127 for 0 to 1.
  const int amount = static_cast<int>((code >> 24) & 0x7F) * 255 / 127;
  return Rgba{static_cast<uint8_t>(mix(in.r, r, amount)), static_cast<uint8_t>(mix(in.g, g, amount)),
              static_cast<uint8_t>(mix(in.b, b, amount)), in.a};
}

void blend_effect_apply(uint32_t code, std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const Rgba out = blend_effect_pixel(code, Rgba{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    rgba[i] = out.r;
    rgba[i + 1] = out.g;
    rgba[i + 2] = out.b;
  }
}

bool blend_effect_supported() { return g_supported; }
void set_blend_effect_supported(bool on) { g_supported = on; }

}  // namespace plat
