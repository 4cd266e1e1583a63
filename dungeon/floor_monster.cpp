#include "dungeon/floor_monster.h"

#include <string>

#include "dungeon/floor_figures.h"
#include "frame/asset_registry.h"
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

int DO_Monster::look_sprite() const {
  return frame::zorlet_pose_sprite(valueKind[0], valueVersion[0], valueStage[0], frame::ZorletPose::Normal);
}

void DO_Monster::on_draw() {
  const double px = plat::round_half_even(x);
  const double feet = plat::round_half_even(y) + kFeetBelowCentre;
  if (const plat::Sprite* look = frame::sprite_by_number(look_sprite())) {
    const plat::Sprite* shadow = frame::sprite_by_number(
        frame::zorlet_shadow_sprite(valueKind[0], valueVersion[0], valueStage[0]));
    plat::draw::sprite(shadow, 0, px, feet, kLookScale, kLookScale, 0, 0xFFFFFF, image_alpha);
    plat::draw::sprite(look, image_index, px, feet, kLookScale, kLookScale, 0, 0xFFFFFF, image_alpha);
    return;
  }
  plat::draw::sprite(plat::sprite(kFigureNames[main_facing(direction) / 90]), image_index, px, feet, 1, 1, 0,
                     0xFFFFFF, image_alpha);
}

}  // namespace dungeon
