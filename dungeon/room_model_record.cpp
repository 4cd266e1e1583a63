/*
 * Writes the current room into the flat record that room_model_read later reads back. It takes the
 * tiles and markers living in the runtime at that moment, so it must run while the template room
 * is the current one. Each group is a count followed by entries numbered from 0 under the
 * template's prefix. Kept models are dropped before the first key is written, so later readers do
 * not get the old ones.
 */
#include "dungeon/room_model_record.h"

#include "dungeon/room_model.h"
#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/rounding.h"

namespace dungeon {

namespace {

// A position halfway between two cells goes to the even one: 2.5 cells give 2 and 3.5 give 4.
double cell_of(double pixels) { return plat::round_half_even(pixels / kCellPixels); }

int record_map() {
  // A reference, so that the id of a newly created map lands in the shared state, where the
  // readers look for it.
  int& map = gamedata::state().room_model_map;
  if (!plat::map_exists(map)) map = plat::map_create();
  return map;
}

void write_tiles(int map, const std::string& prefix) {
  const auto& tiles = plat::rt().tiles();
  frame::zl_map_add(map, prefix + "tile_n", static_cast<double>(tiles.size()));
  for (size_t i = 0; i < tiles.size(); ++i) {
    const plat::Tile& t = tiles[i];
    const std::string k = std::to_string(i);
    const int set = tileset_number(t.image);
    // The tile is still written, with set -1, because leaving it out would break the numbering
    // that tile_n promises.
    if (set < 0) plat::log_line("room model " + prefix + ": tile set " + t.image + " has no number");
    frame::zl_map_add(map, prefix + "tile_x_" + k, cell_of(t.x));
    frame::zl_map_add(map, prefix + "tile_y_" + k, cell_of(t.y));
    frame::zl_map_add(map, prefix + "tile_left_" + k, t.left);
    frame::zl_map_add(map, prefix + "tile_top_" + k, t.top);
    frame::zl_map_add(map, prefix + "tile_width_" + k, t.width);
    frame::zl_map_add(map, prefix + "tile_height_" + k, t.height);
    frame::zl_map_add(map, prefix + "tile_set_" + k, set);
    frame::zl_map_add(map, prefix + "tile_depth_" + k, t.depth);
  }
}

void write_markers(int map, const std::string& prefix, const MarkerKind& kind) {
  const auto markers = kind.markers();
  frame::zl_map_add(map, prefix + kind.count_key, static_cast<double>(markers.size()));
  const std::string stem = prefix + kind.stem;
  for (size_t i = 0; i < markers.size(); ++i) {
    const plat::Instance& m = *markers[i];
    const std::string k = std::to_string(i);
    // Decorations keep whole pixels since they need not sit on the cell grid; other markers are
    // reduced to cells.
    if (kind.layout == MarkerLayout::DecorPixels) {
      frame::zl_map_add(map, stem + "_x_" + k, plat::round_half_even(m.x));
      frame::zl_map_add(map, stem + "_y_" + k, plat::round_half_even(m.y));
      const auto* decor = dynamic_cast<const DM_Decor*>(&m);
      frame::zl_map_add(map, stem + "_obj_" + k, decor ? decor->dungeon_decor_id : -1);
    } else {
      frame::zl_map_add(map, stem + "_x_" + k, cell_of(m.x));
      frame::zl_map_add(map, stem + "_y_" + k, cell_of(m.y));
    }
  }
}

}  // namespace

std::string room_model_prefix(int dungeon, int tpl) {
  return std::to_string(dungeon) + "_" + std::to_string(tpl) + "_";
}

bool room_model_captured(int dungeon, int tpl) {
  const plat::KeyedMap* map = plat::map_get(gamedata::state().room_model_map);
  // Tests that the key is present, not its value: tile_n is written even for a room without tiles,
  // which therefore counts as captured.
  return map && map->contains(room_model_prefix(dungeon, tpl) + "tile_n");
}

int tileset_number(const std::string& image) {
  for (const auto& e : frame::tileset_entries())
    if (image == e.name) return e.number;
  return -1;
}

void room_model_write(const std::string& prefix) {
  forget_captured_room_models();
  const int map = record_map();
  write_tiles(map, prefix);
  for (const MarkerKind& kind : kMarkerKinds) write_markers(map, prefix, kind);
}

}  // namespace dungeon
