/*
 * Builds the zooming, fading button over a map place and keeps it there as the camera moves.
 * boton_map_new copies the place's data, lets user event 0 turn it into a command and an icon, and
 * only then starts the fade-in. The room position is what the button keeps; camera_twin_update
 * derives the GUI position from it each time the hit area is placed.
 */
#include "dungeon/boton_map.h"

#include <algorithm>
#include <array>
#include <string>

#include "dungeon/map_place.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr double kStartScale = 0.75;
constexpr double kShownScale = 0.5;
// Going from 0.75 to 0.5 takes 0.25 / 0.0125 = 20 units, the same 20 that kFadeIn needs from 0 to
// 1.
constexpr double kScaleStep = 0.0125;
constexpr double kFadeIn = 0.05;
constexpr double kFadeOut = 0.1;
constexpr double kIconRise = 44;
constexpr double kIconScale = 0.6;

struct KindIcon {
  int kind;
  const char* icon;
};
constexpr std::array<KindIcon, 6> kKindIcons = {{{gamedata::kAreaShop, "spr_icon_shop"},
                                                 {gamedata::kAreaDungeon, "spr_icon_area_dungeon"},
                                                 {gamedata::kAreaPuzzle, "spr_icon_area_puzzle"},
                                                 {gamedata::kAreaBoss, "spr_icon_area_boss"},
                                                 {gamedata::kAreaZorletEvent, "spr_icon_area_zorlet_event"},
                                                 {gamedata::kAreaMinigame, "spr_icon_area_minigame"}}};

}  // namespace

const char* boton_map_icon(int area_kind, bool locked) {
  if (locked) return "spr_icon_lock";
  for (const KindIcon& k : kKindIcons)
    if (k.kind == area_kind) return k.icon;
  return "spr_icon_area_lair";
}

BotonMap* boton_map_new(MapPlaceDisplay& place) {
  const double rx = place.x, ry = place.y - place.diff_button();
  BotonMap* b = plat::rt().create<BotonMap>(rx, ry);
  b->room_x = rx;
  b->room_y = ry;
  b->sp = plat::sprite("spr_map_button");
  b->mask_index = b->sp;
  b->myCTRL = place.myCTRL;
  b->zone_thumbnail = place.id;
  b->myArea = place.myArea;
  b->b_scale = kStartScale;
  b->opacity = 0;
  // Event 0 reads zone_thumbnail and myArea, and the hit area needs the room position and b_scale,
  // so all of them are set above.
  b->on_user_event(0);
  b->place_hit_area();
  b->begin_fade_in();
  return b;
}

void BotonMap::on_user_event(int n) {
  if (n != 0) {
    Boton::on_user_event(n);
    return;
  }
  valueReturn = plat::Value("lv" + std::to_string(myArea));
  // If the place is not found the button counts as unlocked and shows the area's kind.
  const MapPlaceDisplay* place = plat::rt().get<MapPlaceDisplay>(zone_thumbnail);
  const int world = gamedata::state().current_world;
  ico = plat::sprite(boton_map_icon(gamedata::world_area_get_kind(world, myArea, gamedata::kAreaShop),
                                    place && place->display_locked == 1));
}

bool BotonMap::controller_moves() const {
  const frame::Owner* owner = frame::owner_of(myCTRL);
  return owner && owner->p_move == 1;
}

void BotonMap::on_press() {
  if (controller_moves()) Boton::on_press();
}

void BotonMap::on_global_release() {
  // Without the controller's p_move the release sends nothing.
  if (!controller_moves()) current_in = 0;
  // Called in both cases: the cleared current_in, not a skipped call, holds the command back.
  Boton::on_global_release();
}

void BotonMap::appear_step() {
  const double f = frame::state().sys_speed;
  opacity = std::min(1.0, opacity + kFadeIn * f);
  b_scale -= kScaleStep * f;
  // The 1e-9 absorbs the rounding of repeated subtraction, which could otherwise cost an extra
  // step. The snap below also corrects a long step that overshoots.
  if (b_scale <= kShownScale + 1e-9) {
    b_scale = kShownScale;
    opacity = 1;
    finish_appearing();
  }
  place_hit_area();
}

// From full opacity the button is gone after 10 units, its scale grown back from 0.5 to 0.625.
void BotonMap::vanish_step() {
  const double f = frame::state().sys_speed;
  opacity -= kFadeOut * f;
  b_scale += kScaleStep * f;
  place_hit_area();
  if (opacity <= 0) plat::rt().destroy(this);
}

void BotonMap::place_hit_area() { camera_twin_update(frame::camera_frame()); }

void BotonMap::camera_twin_update(const frame::CameraFrame& cam) {
  x = room_x;
  y = room_y;
  // With view_x 100, room_x 300 and an inverted ratio of 0.5 the button lies at GUI x 100.
  gui_x = orig_x = (room_x - cam.view_x) * cam.gui_ratio_inverted;
  gui_y = (room_y - cam.view_y) * cam.gui_ratio_inverted;
  gui_x_diff = gui_y_diff = 0;
  image_xscale = image_yscale = b_scale * cam.gui_ratio;
}

void BotonMap::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  plat::draw::sprite(sp, image_index, gui_x, gui_y, b_scale, b_scale, 0, 0xFFFFFF, a);
  if (ico) {
    // The icon shrinks with the button, to 0.6 x 0.5 = 0.3 once shown, but its rise of 44 is not
    // scaled, so it keeps its height during the zoom.
    const double s = kIconScale * b_scale;
    plat::draw::sprite(ico, 0, gui_x, gui_y - kIconRise, s, s, 0, 0xFFFFFF, a);
  }
}

}  // namespace dungeon
