/*
 * Fills a keyed map with one group of fields per home style and answers reads from it, with a
 * default for a field that is not there. The map handle lives in the shared game state, so the
 * table must be built before the getters can give real rows. Applying a style goes through the
 * same getters, turns sprite numbers into names and writes them to two background layers of the
 * room.
 */
#include "gamedata/home_styles.h"

#include <array>

#include "frame/asset_registry.h"
#include "frame/graphic_loader.h"
#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "gamedata/home_layout.h"
#include "gamedata/record_maps.h"
#include "gamedata/state.h"
#include "platform/runtime.h"

namespace gamedata {

namespace {

constexpr int kStyleBackLayer = 2;
constexpr int kStyleFrontLayer = 3;
constexpr const char* kStyleIcon = "spr_home_style_icon";

struct StyleRow {
  int price;
  const char* bg_0;
  const char* bg_1;  // nullptr: a single backdrop
  const char* thumbnail;
  int plan_id;
};

constexpr std::array<StyleRow, kRefugeStyles> kStyleRows = {{
    {5000, "spr_home_backdrop_a", nullptr, "spr_home_thumb_a", -1},
    {16000, "spr_home_backdrop_b1", "spr_home_backdrop_b2", "spr_home_thumb_b", 27},
}};

int table() { return state().db_refuge_style_map; }

int read(int style, const char* field, double def) {
  return frame::zl_map_find_whole(table(), key_of(style, field), def);
}

// A null name becomes -1, as for bg_1 of style 0, so the stored field is a number in both cases.
int sprite_or_none(const char* name) { return name ? frame::sprite_id(name) : -1; }

// Layers take their picture by name. A null name from the registry becomes empty text, since a
// std::string cannot be built from a null pointer.
std::string layer_image(int sprite) {
  const char* name = frame::sprite_name(sprite);
  return name ? name : "";
}

}  // namespace

void db_refuge_style_create() {
  renew_map(state().db_refuge_style_map);
  for (int s = 0; s < kRefugeStyles; ++s) {
    const StyleRow& r = kStyleRows[static_cast<size_t>(s)];
    frame::zl_map_add(table(), key_of(s, "_price"), r.price);
    frame::zl_map_add(table(), key_of(s, "_icon"), frame::sprite_id(kStyleIcon));
    frame::zl_map_add(table(), key_of(s, "_bg_0"), sprite_or_none(r.bg_0));
    frame::zl_map_add(table(), key_of(s, "_bg_1"), sprite_or_none(r.bg_1));
    frame::zl_map_add(table(), key_of(s, "_thumbnail"), sprite_or_none(r.thumbnail));
    frame::zl_map_add(table(), key_of(s, "_plan_id"), r.plan_id);
  }
}

void set_refuge_style(int style) {
  if (!plat::Runtime::has_current()) return;
  plat::Runtime& rt = plat::rt();
  plat::BackgroundLayer& back = rt.background(kStyleBackLayer);
  // An id outside the table, say 5, finds no _bg_0 field and so gets the default backdrop.
  back.image = layer_image(refuge_style_get_bg_0(style));
  back.visible = true;
  plat::BackgroundLayer& front = rt.background(kStyleFrontLayer);
  front.image = layer_image(refuge_style_get_bg_1(style));
  front.visible = false;
}

int refuge_style_get_price(int style) { return read(style, "_price", 99999999); }
int refuge_style_get_icon(int style) { return read(style, "_icon", frame::sprite_id(kStyleIcon)); }
int refuge_style_get_plan_id(int style) { return read(style, "_plan_id", -1); }
int refuge_style_get_thumbnail(int style) { return read(style, "_thumbnail", -1); }
int refuge_style_get_bg_0(int style) { return read(style, "_bg_0", frame::sprite_ids::kHomeBackdropA); }
int refuge_style_get_bg_1(int style) { return read(style, "_bg_1", -1); }
std::string refuge_style_get_name(int style) { return frame::system_string_get(key_of("dc_refuge_name_", style)); }
std::string refuge_style_get_desc(int style) { return frame::system_string_get(key_of("dc_refuge_desc_", style)); }

void connect_refuge_style_to_loader() {
  // The lambda reads the state each time it is called and captures nothing, so it follows a later
  // change of the home layout.
  frame::set_home_thumbnail_source(
      [] { return refuge_style_get_thumbnail(home_layout_style(state().refuge_decor_map)); });
}

}  // namespace gamedata
