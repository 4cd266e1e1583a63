/*
 * Gives the map figure its look, path and speeds from room data, then on_step scales its path and
 * picture speeds by sys_speed and on_end_step sets facing and depth.
 */
#include "dungeon/zorlet_map.h"

#include "dungeon/map_figure.h"
#include "dungeon/map_paths.h"
#include "frame/asset_registry.h"
#include "frame/state.h"

namespace dungeon {

namespace {

constexpr double kImageSpeed = 0.1;
constexpr int kDefaultKind = 0;
constexpr double kMapScale = 0.25;

}  // namespace

void set_elevation(ZorletMap& figure, double elevation) { figure.elevation = elevation; }

void ZorletMap::on_create() { look_like(kDefaultKind); }

void ZorletMap::look_like(int kind) {
  const plat::Sprite* look = frame::sprite_by_number(frame::zorlet_pose_sprite(kind, 0, 0, frame::ZorletPose::Normal));
  // A kind with no picture leaves the figure looking as it did.
  if (!look) return;
  // The x scale keeps its sign below, so a mirrored figure stays mirrored: -1 becomes -0.25.
  sprite_index = look;
  // The battle-sized figure, small enough for the map.
  image_xscale = image_xscale < 0 ? -kMapScale : kMapScale;
  image_yscale = kMapScale;
}

void ZorletMap::follow(int path_asset) { path_start(map_path_asset(path_asset), 0, PathEnd::Restart, true); }

void ZorletMap::set_field(const std::string& name, const plat::Value& value) {
  if (name == "elevation") set_elevation(*this, value.real());
  if (name == "speed") df_speed = value.real();
  if (name == "path") follow(static_cast<int>(value.real()));
  if (name == "kind") look_like(static_cast<int>(value.real()));
}

void ZorletMap::on_step() {
  const double f = frame::state().sys_speed;
  // Worked out anew each step, so a changed df_speed takes hold on the next one.
  path_speed = df_speed * f;
  image_speed = kImageSpeed * f;
}

void ZorletMap::on_end_step() { map_figure_face_and_depth(*this, elevation); }

}  // namespace dungeon
