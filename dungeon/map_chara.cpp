/*
 * Moves the avatar over the world map along a route joined by map_search_path. walk_to starts the
 * path and arms an alarm; the alarm turns on the arrival watch, and on_step then waits for the end
 * of the path before arrive stops the figure and answers the controller. stand_on ends a walk at
 * once and sends no answer. Speeds are kept per unit and scaled by the frame's sys_speed in every
 * step.
 */
#include "dungeon/map_chara.h"

#include <string>

#include "dungeon/map_controller.h"
#include "dungeon/map_figure.h"
#include "dungeon/map_paths.h"
#include "dungeon/state.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "gamedata/world_graph.h"
#include "platform/assets.h"
#include "platform/path.h"
#include "startup/state.h"

namespace dungeon {

namespace {

constexpr double kWalkSpeed = 3;
constexpr double kStandImageSpeed = 0.05;
constexpr double kWalkImageSpeed = 0.15;
// The arrival is watched from the second frame of a walk on.
constexpr int kArrivalTimer = 0;
constexpr int kArrivalDelayFrames = 2;
constexpr int kAvatars = 10;

// The avatar's look: the player's chosen avatar, or the first for a value
// outside the ten.
int avatar_version() {
  const int v = startup::state().chara_version;
  return v >= 0 && v < kAvatars ? v : 0;
}

}  // namespace

void MapChara::on_create() {
  set_look(false);
  myCTRL = map_controller_id();
}

void MapChara::on_room_start() {
  // Looks again for a controller that did not exist yet when the avatar was created.
  if (myCTRL == plat::kNoone) myCTRL = map_controller_id();
}

void MapChara::set_look(bool walk) {
  sprite_index = plat::sprite("spr_map_walker_" + std::to_string(avatar_version()) + (walk ? "_walk" : "_stand"));
  r_image_speed = walk ? kWalkImageSpeed : kStandImageSpeed;
}

void MapChara::stand_on(int world, int area) {
  current_level = area;
  x = gamedata::world_area_get_x(world, area, -1);
  y = gamedata::world_area_get_y(world, area, -1);
  // Ends any walk under way; with the watch and the alarm cleared below, no late arrival can be
  // reported.
  path_end();
  df_speed = 0;
  watching_arrival_ = false;
  alarm[kArrivalTimer] = -1;
  set_look(false);
}

bool MapChara::walk_to(int world, int area) {
  if (area == current_level) return false;
  // Searches from current_level, so that field may be overwritten only once a usable route is
  // known.
  map_search_path(world, current_level, area);
  const plat::Path* route = plat::path_get(state().path_found);
  if (!route || route->points().empty()) return false;
  current_level = area;
  current_path = state().path_found;
  path_start(current_path, 0, PathEnd::Stop, true);
  df_speed = kWalkSpeed;
  set_look(true);
  watching_arrival_ = false;
  alarm[kArrivalTimer] = kArrivalDelayFrames;
  return true;
}

void MapChara::on_alarm(int timer) {
  if (timer == kArrivalTimer && walking()) watching_arrival_ = true;
}

void MapChara::on_step() {
  const double f = frame::state().sys_speed;
  // With sys_speed 0.5 a walk at 3 moves 1.5 a frame.
  path_speed = df_speed * f;
  image_speed = r_image_speed * f;
  if (watching_arrival_ && path_position >= 1) arrive();
}

void MapChara::on_end_step() { map_figure_face_and_depth(*this, 0); }

void MapChara::arrive() {
  // Cleared first, so one walk is answered once.
  watching_arrival_ = false;
  df_speed = 0;
  path_speed = 0;
  set_look(false);
  frame::set_camera_abs(x);
  frame::answer_owner(myCTRL, "displayMap");
}

}  // namespace dungeon
