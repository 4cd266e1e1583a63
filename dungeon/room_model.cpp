/*
 * Rebuilds template rooms from the flat keyed record and keeps one dungeon's set in the shared
 * state. A ModelReader adds the template's prefix to each key, and the read functions take a count
 * and then that many numbered entries. captured_room_models reads again only when the map id or
 * the dungeon differs. Rewriting the same map changes neither, so a writer must call
 * forget_captured_room_models.
 */
#include "dungeon/room_model.h"

#include <string>

#include "dungeon/room_model_record.h"
#include "dungeon/state.h"
#include "frame/keyed_map.h"
#include "gamedata/room_templates.h"
#include "gamedata/state.h"

namespace dungeon {

namespace {

// The record stems of the candidate kinds, in Spot order.
constexpr const char* kSpotStems[kSpotKinds] = {"chest", "monster", "egg", "chroma", "npc", "rock", "charapos", "coin"};
// Indexed by Spot together with the stems above. The keys must match those in kMarkerKinds: a
// misspelt count reads as 0 and the markers vanish without an error.
constexpr const char* kSpotCounts[kSpotKinds] = {"chests_n", "monsters_n", "eggs_n", "chroma_n",
                                                 "npc_n",    "rock_n",     "charapos_n", "coins_n"};
// The exit stems by direction code.
constexpr const char* kExitStems[kSides] = {"exit_right", "exit_up", "exit_left", "exit_down"};

class ModelReader {
 public:
  ModelReader(int dungeon, int tpl) : map_(gamedata::state().room_model_map), prefix_(room_model_prefix(dungeon, tpl)) {}

  int integer(const std::string& key) const { return frame::zl_map_find_whole(map_, prefix_ + key, 0); }
  // Used for tile depth, which may have a fraction; the other fields are read as whole numbers.
  double real(const std::string& key) const { return frame::zl_map_find(map_, prefix_ + key, 0).number(); }

  std::vector<Cell> cells(const std::string& count_key, const std::string& stem) const {
    // A negative count would become a huge size, so it is held at 0. For dungeon 2, template 5,
    // the first chest is then read from "2_5_chest_x_0" and "2_5_chest_y_0".
    std::vector<Cell> out(std::max(0, integer(count_key)));
    for (size_t k = 0; k < out.size(); ++k) {
      const std::string n = std::to_string(k);
      out[k] = {integer(stem + "_x_" + n), integer(stem + "_y_" + n)};
    }
    return out;
  }

 private:
  int map_;
  std::string prefix_;
};

std::vector<ModelTile> read_tiles(const ModelReader& r) {
  std::vector<ModelTile> out(std::max(0, r.integer("tile_n")));
  for (size_t k = 0; k < out.size(); ++k) {
    const std::string n = std::to_string(k);
    out[k] = {{r.integer("tile_x_" + n), r.integer("tile_y_" + n)},
              r.integer("tile_left_" + n),
              r.integer("tile_top_" + n),
              r.integer("tile_width_" + n),
              r.integer("tile_height_" + n),
              r.integer("tile_set_" + n),
              r.real("tile_depth_" + n)};
  }
  return out;
}

std::vector<ModelDecor> read_decors(const ModelReader& r) {
  std::vector<ModelDecor> out(std::max(0, r.integer("decor_n")));
  for (size_t k = 0; k < out.size(); ++k) {
    const std::string n = std::to_string(k);
    out[k] = {r.integer("decor_x_" + n), r.integer("decor_y_" + n), r.integer("decor_obj_" + n)};
  }
  return out;
}

}  // namespace

RoomModel room_model_read(int dungeon, int tpl) {
  const ModelReader r(dungeon, tpl);
  RoomModel m;
  m.tpl = tpl;
  m.tiles = read_tiles(r);
  for (int s = 0; s < kSpotKinds; ++s) m.spots[s] = r.cells(kSpotCounts[s], kSpotStems[s]);
  m.decors = read_decors(r);
  for (int d = 0; d < kSides; ++d) m.exits[d] = r.cells(std::string(kExitStems[d]) + "_n", kExitStems[d]);
  return m;
}

const std::vector<RoomModel>& captured_room_models(int dungeon) {
  State& s = state();
  const int map = gamedata::state().room_model_map;
  if (s.kept_models_map != map || s.kept_models_dungeon != dungeon) {
    // One vector serves every dungeon, so a call for another dungeon invalidates references into
    // the models returned earlier.
    s.kept_models.clear();
    const int total = gamedata::level_room_get_total_rooms(dungeon);
    for (int tpl = 0; tpl < total; ++tpl) s.kept_models.push_back(room_model_read(dungeon, tpl));
    s.kept_models_map = map;
    s.kept_models_dungeon = dungeon;
  }
  return s.kept_models;
}

// Only the id is reset; the old models stay in memory until the next read replaces them.
void forget_captured_room_models() { state().kept_models_map = -1; }

// Returns copies, which outlive a refill of the kept set. Positions in the result are not template
// numbers: if templates 0, 3 and 4 are admitted, position 1 is template 3, so use tpl to identify
// a model.
std::vector<RoomModel> admitted_room_models(int dungeon, int floor) {
  std::vector<RoomModel> out;
  for (const RoomModel& m : captured_room_models(dungeon))
    if (gamedata::level_room_allowed_on_floor(dungeon, m.tpl, floor)) out.push_back(m);
  return out;
}

}  // namespace dungeon
