#include "dungeon/floor_element.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_grid.h"
#include "dungeon/floor_monster.h"
#include "frame/state.h"
#include "platform/draw.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace dungeon {

double floor_depth(double y) {
  const int h = plat::rt().room_height();
  return h > 0 ? -y / h : -y;
}

namespace {

// The side of a floor figure's shape, in room pixels.
constexpr double kShapeSide = 24;

struct Spot {
  double x, y;
};

// Where the floor's monsters stand, gathered once a frame of one floor
// (every element asks; a floor is known by its controller, whose id is
// never reused); between frames, as in tests, it is gathered on every call.
const std::vector<Spot>& monster_spots() {
  static std::vector<Spot> spots;
  static plat::InstanceId floor = plat::kNoone;
  static int64_t frame = -1;
  plat::Runtime& rt = plat::rt();
  const CTRL_Dungeon* ctrl = dungeon_controller();
  const plat::InstanceId now = ctrl ? ctrl->id : plat::kNoone;
  const bool in_frame = rt.current_frame() == static_cast<int64_t>(rt.frame_number());
  if (in_frame && now != plat::kNoone && floor == now && frame == rt.current_frame()) return spots;
  floor = now;
  frame = in_frame ? rt.current_frame() : -1;
  spots.clear();
  rt.each<DO_Monster>([](DO_Monster& m) { spots.push_back({m.x, m.y}); });
  return spots;
}

}  // namespace

bool floor_shapes_overlap(double ax, double ay, double bx, double by) {
  return std::abs(ax - bx) < kShapeSide && std::abs(ay - by) < kShapeSide;
}

bool DO_DungeonElement::fades_under_figures() const { return dynamic_cast<const DO_Monster*>(this) == nullptr; }

void DO_DungeonElement::on_create() {
  depth = floor_depth(y);
  image_speed = 0;
}

void DO_DungeonElement::on_step() {
  on_user_event(kFadeInEvent);
  objDungeonChara* walker = dungeon_walker();
  const bool walker_over = walker && floor_shapes_overlap(x, y, walker->x, walker->y);
  if (fades_under_figures()) {
    bool covered = walker_over;
    for (const Spot& m : monster_spots()) covered = covered || floor_shapes_overlap(x, y, m.x, m.y);
    if (covered) on_user_event(kFadeOutEvent);
  }
  if (walker_over) on_walker_contact(*walker);
}

void DO_DungeonElement::on_user_event(int n) {
  if (n == kFadeOutEvent) fade_dir_ = -1;
  if (n == kFadeInEvent && !toDie) fade_dir_ = 1;
}

void DO_DungeonElement::on_end_step() {
  image_alpha = std::clamp(image_alpha + fade_dir_ * kFadeSpeed * frame::state().sys_speed, 0.0, 1.0);
  // Steps of a tenth leave a rounding crumb where the fade meets zero.
  if (image_alpha < 1e-9) image_alpha = 0;
  if (toDie && image_alpha <= 0) plat::rt().destroy(this);
}

void DO_DungeonElement::draw_on_cell() const {
  constexpr double half = kCellPixels / 2.0;
  plat::draw::sprite(sprite_index, image_index, plat::round_half_even(x) - half, plat::round_half_even(y) - half,
                     image_xscale, image_yscale, 0, image_blend, image_alpha);
}

}  // namespace dungeon
