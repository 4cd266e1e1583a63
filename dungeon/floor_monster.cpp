#include "dungeon/floor_monster.h"

#include <string>

#include "dungeon/floor_figures.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/rounding.h"

namespace dungeon {

namespace {

constexpr const char* kFigureNames[4] = {"spr_monster_walk_right", "spr_monster_walk_up", "spr_monster_walk_left",
                                         "spr_monster_walk_down"};
constexpr double kFeetBelowCentre = 12;

}  // namespace

void DO_Monster::on_create() {
  DO_DungeonElement::on_create();
  dest_x_ = x;
  dest_y_ = y;
  direction = random_facing();
}

void DO_Monster::on_step() {
  DO_DungeonElement::on_step();
  depth = floor_depth(y);
  image_speed = kFigureSpeed * frame::state().sys_speed;
}

const char* DO_Monster::figure_name() const { return kFigureNames[main_facing(direction) / 90]; }

void DO_Monster::on_draw() {
  const double px = plat::round_half_even(x);
  const double feet = plat::round_half_even(y) + kFeetBelowCentre;
  plat::draw::sprite(plat::sprite(figure_name()), image_index, px, feet, 1, 1, 0, 0xFFFFFF, image_alpha);
}

}  // namespace dungeon
