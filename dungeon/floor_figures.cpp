/*
 * Turns an avatar number and a direction in degrees into a sprite name, and draws the figure with
 * its shadow. Directions pass through main_facing and avatar numbers through figure_avatar, so odd
 * input still names one of the known figures.
 */
#include "dungeon/floor_figures.h"

#include <cmath>
#include <string>

#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace dungeon {

namespace {

// Sprite names by facing index (0 right, 1 up, 2 left, 3 down).
constexpr const char* kFacingNames[4] = {"right", "up", "left", "down"};
// How far below the cell centre the feet stand.
constexpr double kFeetBelowCentre = 12;

// Dividing 0, 90, 180 or 270 by 90 gives 0 to 3, which stays inside kFacingNames.
int facing_index(double degrees) { return main_facing(degrees) / 90; }

}  // namespace

// The bound is inclusive: 0 to 3 gives 0, 90, 180 or 270.
int random_facing() { return static_cast<int>(plat::rules_random().integer(3)) * 90; }

int main_facing(double degrees) {
  // 350 degrees rounds to quarter 4, which wraps to 0. For -90 the quarter is -1 and its remainder
  // stays negative in C++, so 4 is added before the second remainder, giving 3 and thus 270.
  const long quarter = std::lround(degrees / 90.0);
  return static_cast<int>(((quarter % 4) + 4) % 4) * 90;
}

int figure_avatar(int avatar) { return avatar >= 0 && avatar < kAvatars ? avatar : 0; }

const plat::Sprite* avatar_sprite(int avatar, double facing, bool walking) {
  return plat::sprite("spr_walker_" + std::to_string(figure_avatar(avatar)) + "_" + kFacingNames[facing_index(facing)] +
                      (walking ? "_walk" : "_stand"));
}

void draw_figure_on_cell(const plat::Sprite* figure, double frame, double x, double y, double alpha, double scale) {
  const double px = plat::round_half_even(x);
  const double feet = plat::round_half_even(y) + kFeetBelowCentre;
  // Drawn first so that it lies under the figure; `scale` applies to the figure alone.
  plat::draw::sprite(plat::sprite("spr_walker_shadow"), 0, px, feet, 1, 1, 0, 0xFFFFFF, alpha);
  plat::draw::sprite(figure, frame, px, feet, scale, scale, 0, 0xFFFFFF, alpha);
}

}  // namespace dungeon
