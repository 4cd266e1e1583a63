/*
 * Drives a pillar from its first image to its last. The light event either starts the rising
 * animation or, for a pillar below the view, jumps straight to the end; when the animation ends,
 * show_lit sets that same final state. Whether the pillar is lit is read from image_index alone,
 * while rising_ marks a running animation, so a second light event changes nothing.
 */
#include "dungeon/sacred_pillar.h"

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_element.h"
#include "frame/music.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace dungeon {

namespace {

int last_image(const plat::Sprite* s) {
  return s && s->frames > 0 ? s->frames - 1 : objSacredPillar::kLitImage;
}

constexpr double kRiseImageSpeed = 0.2;
constexpr int kRiseSound = 37;
// The puffs are the battle's dust (its own kind, drawn among the floor's
// figures); a build without it rises without dust.
constexpr const char* kDustKind = "FX_Dust_Map";
constexpr double kDustSpeed = 5;

}  // namespace

void objSacredPillar::on_create() {
  sprite_index = plat::sprite("spr_sacred_pillar");
  image_index = 0;
  image_speed = 0;
  depth = floor_depth(y);
}

// Recomputed on each step so that a change of sys_speed during the rise takes effect; i_spd keeps
// the unscaled rate.
void objSacredPillar::on_step() { image_speed = i_spd * frame::state().sys_speed; }

void objSacredPillar::on_user_event(int n) {
  if (n != kLightEvent || rising_ || lit()) return;
  const plat::View& v = plat::rt().view();
  // With v.y at 100 and v.h at 200, a pillar at y 300 or more is lit at once, without dust or
  // sound.
  if (y >= v.y + v.h) {
    show_lit();
    return;
  }
  rising_ = true;
  image_index = 0;
  i_spd = kRiseImageSpeed;
  image_speed = i_spd * frame::state().sys_speed;
  throw_dust();
  frame::sfx_play(kRiseSound);
}

void objSacredPillar::on_animation_end() {
  if (!rising_) return;
  rising_ = false;
  show_lit();
  throw_dust();
  frame::sfx_play(kRiseSound);
}

// From the centre of its cell, in random directions.
void objSacredPillar::throw_dust() const {
  if (!plat::kind_known(kDustKind)) return;
  const Cell centre = FloorGrid::cell_centre(cell());
  for (int i = 0; i < kPuffs; ++i) {
    plat::Instance* puff = plat::rt().create_named(kDustKind, centre.x, centre.y);
    if (!puff) return;
    puff->direction = plat::looks_random().real(360);
    puff->speed = kDustSpeed * frame::state().sys_speed;
  }
}

void objSacredPillar::show_lit() {
  rising_ = false;
  i_spd = 0;
  image_speed = 0;
  image_index = last_image(sprite_index);
}

bool objSacredPillar::lit() const { return static_cast<int>(image_index) == last_image(sprite_index); }

Cell objSacredPillar::cell() const { return grid_cell_at(x, y); }

}  // namespace dungeon
