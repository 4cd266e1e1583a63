/*
 * Turns an area into display texts and shows them on a bar at the bottom of the map.
 * map_area_texts chooses the strings and the icon name from the lock state and the kind,
 * boton_map_action_new copies them onto a new button, and on_draw_gui lays everything out from the
 * bar's centre. The texts are taken once, at creation, so the bar does not follow a later change
 * of the area by itself.
 */
#include "dungeon/boton_map_action.h"


#include "dungeon/boton_map.h"
#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "gamedata/world_graph.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr const char* kBarImage = "spr_map_area_bar";
constexpr const char* kGoIcon = "spr_icon_go";
constexpr double kBarY = 440;
constexpr double kAppearDelay = 1;
constexpr double kFade = 0.05;
// The bar is drawn at half its image's size; positions are from its centre.
constexpr double kScale = 0.5;
// Measured from the centre, the name starts at -130 + 52 = -78 and its 160 units of width end at
// 82, short of the go icon at 130 - 24 = 106.
constexpr double kHalfWidth = 130;
constexpr double kIconInset = 26, kTextInset = 52, kGoInset = 24;
constexpr double kUpperLine = -10, kLowerLine = 9;
constexpr double kIconScale = 0.36;
constexpr double kNameWidth = 160;

std::string zone_label(int world, int area) {
  return frame::replace_all(frame::system_string_get("z_string_zone"), "%LEVELKEY%",
                            gamedata::world_area_label(world, area));
}

}  // namespace

MapAreaTexts map_area_texts(int world, int area) {
  // Only an answer of 1 counts as unlocked. The kind passed to boton_map_icon here has no effect,
  // because the lock is tested first.
  if (gamedata::level_is_unlocked(world, area) != 1)
    return {zone_label(world, area), frame::system_string_get("z_kind_unknown"), frame::system_string_get("s_locked"),
            boton_map_icon(gamedata::kAreaShop, true)};
  const int kind = gamedata::world_area_get_kind(world, area, gamedata::kAreaShop);
  const std::string name = frame::system_string_get(gamedata::world_area_name_key(world, area));
  if (kind == gamedata::kAreaShop)
    return {frame::system_string_get(gamedata::world_area_kind_key(kind)), "", name, boton_map_icon(kind, false)};
  const std::string kind_key = gamedata::world_area_kind_key(kind);
  // An empty key means the kind has no text; it is not looked up and the kind text stays blank.
  return {zone_label(world, area), kind_key.empty() ? "" : frame::system_string_get(kind_key), name,
          boton_map_icon(kind, false)};
}

BotonMapAction* boton_map_action_new(plat::InstanceId owner, const MapAreaTexts& texts, const std::string& command) {
  BotonMapAction* b =
      frame::make_button<BotonMapAction>(owner, plat::rt().gui_width() / 2, kBarY, 1, plat::sprite(kBarImage),
                                         plat::sprite(kGoIcon), 0, command, kAppearDelay, false);
  b->str_zone_level = texts.level;
  b->str_zone_kind = texts.kind;
  b->str_zone_name = texts.name;
  b->icon_zone = plat::sprite(texts.icon);
  return b;
}

// The bar takes 1 / 0.05 = 20 units to go from full opacity, and it neither moves nor scales, so
// the hit area needs no update here.
void BotonMapAction::vanish_step() {
  opacity -= kFade * frame::state().sys_speed;
  if (opacity <= 0) plat::rt().destroy(this);
}

void BotonMapAction::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double cx = gui_x + gui_x_diff, left = cx - kHalfWidth, right = cx + kHalfWidth;
  plat::draw::sprite(sp, image_index, cx, gui_y, kScale, kScale, 0, 0xFFFFFF, a);
  if (icon_zone) plat::draw::sprite(icon_zone, 0, left + kIconInset, gui_y, kIconScale, kIconScale, 0, 0xFFFFFF, a);
  if (ico) plat::draw::sprite(ico, 0, right - kGoInset, gui_y, kIconScale, kIconScale, 0, 0xFFFFFF, a);
  const uint32_t orange = frame::state().palette.color_orange;
  frame::draw_set_alpha(a);
  frame::draw_set_font(frame::font_of(frame::FontRole::Small));
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_color(left + kTextInset, gui_y + kUpperLine, str_zone_level, orange);
  // The kind text is anchored at its right end, 78 right of the centre, and grows towards the
  // level text, which starts 78 left of it; the two share 156 units.
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_onbar_color(right - kTextInset, gui_y + kUpperLine, str_zone_kind, orange);
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_adjust(left + kTextInset, gui_y + kLowerLine, str_zone_name, kNameWidth);
  // The alpha is drawing state that outlasts this call, so it goes back to 1 or later drawing
  // would fade with the bar.
  frame::draw_set_alpha(1);
}

}  // namespace dungeon
