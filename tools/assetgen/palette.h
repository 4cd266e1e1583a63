#pragma once
#include "tools/assetgen/canvas.h"

namespace assetgen {

// The interface palette every picture is drawn in.
namespace pal {
inline constexpr Rgba orange{255, 201, 71};
inline constexpr Rgba back{17, 40, 51};
inline constexpr Rgba back_new{87, 136, 174};
inline constexpr Rgba back_green{17, 51, 40};
inline constexpr Rgba back_red{51, 17, 40};
inline constexpr Rgba blue_border{179, 246, 255};
inline constexpr Rgba error{253, 115, 161};
inline constexpr Rgba info_green{181, 244, 107};
inline constexpr Rgba yellow{255, 217, 114};
inline constexpr Rgba pink{255, 62, 103};
inline constexpr Rgba green_header{194, 246, 120};
inline constexpr Rgba getitem{255, 106, 106};
inline constexpr Rgba crystal_pink{255, 43, 153};
inline constexpr Rgba crystal_orange{255, 133, 43};
inline constexpr Rgba white{255, 255, 255};
inline constexpr Rgba ink{16, 30, 40};  // outlines
inline constexpr Rgba grey{150, 160, 168};
inline constexpr Rgba dark_grey{84, 94, 104};
inline constexpr Rgba clear{0, 0, 0, 0};
}  // namespace pal

// The same colour with another opacity.
constexpr Rgba with_alpha(Rgba c, uint8_t a) { return Rgba{c.r, c.g, c.b, a}; }
// Mixes two colours; t = 0 gives a, 1 gives b.
Rgba mix(Rgba a, Rgba b, double t);
// A lighter (t > 0, towards white) or darker (t < 0, towards the ink) shade.
Rgba shade(Rgba c, double t);
// The colour of an elemental type 0..13 (13: eggs and the unknown).
Rgba type_colour(int type);

}  // namespace assetgen
