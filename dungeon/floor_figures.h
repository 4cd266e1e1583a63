#pragma once
#include "platform/sprite.h"

namespace dungeon {

// The four facings of the floor's figures, in degrees counter-clockwise.
inline constexpr int kFacingRight = 0;
inline constexpr int kFacingUp = 90;
inline constexpr int kFacingLeft = 180;
inline constexpr int kFacingDown = 270;
// How many avatars the figures come in.
inline constexpr int kAvatars = 10;

// One of the four facings, each equally likely (the rules' generator: a
// figure's facing decides where it turns and steps).
int random_facing();
// A facing brought to the nearest of the four, as 0, 90, 180 or 270.
int main_facing(double degrees);
// An avatar number as drawn: 0 to 9, the first for anything else.
int figure_avatar(int avatar);
// The standing or walking figure of an avatar facing a direction.
const plat::Sprite* avatar_sprite(int avatar, double facing, bool walking);
// Draws a figure on its shadow, the feet low in the cell whose centre is
// (x, y), at whole pixels.
void draw_figure_on_cell(const plat::Sprite* figure, double frame, double x, double y, double alpha,
                         double scale = 1);

}  // namespace dungeon
