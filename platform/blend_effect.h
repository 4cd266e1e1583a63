#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The blend effect: the two shaded looks a sprite can be drawn with, made
// in software so that every back end gives the same pixels. Each look is
// set by two inputs, the blend colour ("u_BlendColor") and the draw amount
// ("u_AlphaDraw"):
// - the white blend (`shd_blend_draw`) moves each pixel's colour towards
//   the blend colour by the draw amount and keeps its opacity, so drawn
//   over the sprite it lights it up by that much;
// - the crystal look (`shd_blend_draw_crystal`) recolours the sprite in the
//   blend colour, keeping its light and shade and whitening its brightest
//   parts like the facets of a gem, at the draw amount's opacity.
// The draw's own opacity multiplies both.

namespace plat {

// The effect's two shaders: the white blend and the crystal look.
enum class BlendShader { White, Crystal };

// One draw through the effect: the shader and its two inputs.
struct BlendEffect {
  BlendShader shader = BlendShader::White;
  // Red, green, blue and alpha of the blend colour, 0 to 1.
  std::array<double, 4> blend_color{1, 1, 1, 1};
  double alpha_draw = 1;
};

// The white blend of a colour (0xRRGGBB) at a draw amount.
BlendEffect white_blend(uint32_t rgb, double amount);
// The crystal look in a colour (0xRRGGBB) at an opacity.
BlendEffect crystal_blend(uint32_t rgb, double opacity);

// The effect's inputs as bytes, which decide the picture it makes (the
// crystal look's opacity is not among them: it is the draw's).
uint32_t blend_effect_code(const BlendEffect& e);
// The opacity the effect's picture is drawn with, besides the draw's own.
double blend_effect_opacity(const BlendEffect& e);

// A straight RGBA pixel.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// One pixel of the effect's picture, from the sprite's pixel (integer
// arithmetic, so every build gives the same bytes).
Rgba blend_effect_pixel(uint32_t code, Rgba in);
// The effect's picture of a whole strip of straight RGBA bytes, in place.
void blend_effect_apply(uint32_t code, std::vector<uint8_t>& rgba);

// Whether the effect is available (it is, unless turned off: tests and the
// fallbacks they check).
bool blend_effect_supported();
void set_blend_effect_supported(bool on);

// Which effect picture of which sprite a back end keeps.
template <class SpriteRef>
struct EffectImageKey {
  SpriteRef sprite;
  uint32_t code;
  bool operator==(const EffectImageKey&) const = default;
};

template <class SpriteRef>
struct EffectImageKeyHash {
  size_t operator()(const EffectImageKey<SpriteRef>& k) const {
    return std::hash<const void*>()(k.sprite) * 1000003u ^ std::hash<uint32_t>()(k.code);
  }
};

}  // namespace plat
