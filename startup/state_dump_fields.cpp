#include "startup/state_dump_fields.h"

#include <cstddef>
#include <string>
#include <vector>

#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "gamedata/state.h"
#include "platform/state_dump.h"
#include "platform/value.h"
#include "startup/state.h"

namespace startup {

namespace {

std::string number(double v) { return plat::real_text(v); }

// The team as [{"id", "kind", "stage", "version", "level", "HP", "maxHP"},
// ...] in team order.
std::string team_json() {
  std::string out = "[";
  for (int id : creatures::team_ids()) {
    if (out.size() > 1) out += ",";
    out += "{\"id\":" + number(id) + ",\"kind\":" + number(creatures::zorlet_get_kind(id)) +
           ",\"stage\":" + number(creatures::zorlet_get_stage(id)) +
           ",\"version\":" + number(creatures::zorlet_get_version(id)) +
           ",\"level\":" + number(creatures::zorlet_get_level(id)) +
           ",\"HP\":" + number(creatures::zorlet_get_stat(id, "HP")) +
           ",\"maxHP\":" + number(creatures::zorlet_get_stat(id, "maxHP")) + "}";
  }
  return out + "]";
}

// The player: {"name", "chara_version", "rescuer_id", "hearts"}.
std::string rescuer_json() {
  const auto& fr = frame::state();
  return "{\"name\":" + plat::json_quote(fr.rescuer) + ",\"chara_version\":" +
         std::to_string(state().chara_version) + ",\"rescuer_id\":" + number(fr.rescuer_id) +
         ",\"hearts\":" + number(gamedata::state().hearts) + "}";
}

// The frames that drew a "????" text, as [f, ...].
std::string unknown_text_frames_json() {
  std::string out = "[";
  for (int64_t f : frame::unknown_text_frames()) out += (out.size() > 1 ? "," : "") + std::to_string(f);
  return out + "]";
}

// The areas of a world whose flag is set, as [a, ...].
std::string flagged_areas_json(const std::vector<std::vector<int>>& flags, int world) {
  std::string out = "[";
  if (world >= 0 && world < static_cast<int>(flags.size())) {
    const auto& row = flags[static_cast<size_t>(world)];
    for (size_t a = 0; a < row.size(); ++a)
      if (row[a] == 1) out += (out.size() > 1 ? "," : "") + std::to_string(a);
  }
  return out + "]";
}

// The world map of the current world: {"avatar_area" (where the avatar was
// last left, its start area when never), "unlocked", "discovery_marks"}.
std::string map_json() {
  const auto& gs = gamedata::state();
  const int world = gs.current_world;
  const auto& last = state().last_chara_position;
  double area = world >= 0 && world < static_cast<int>(last.size()) ? last[static_cast<size_t>(world)] : -1;
  if (area < 0 && world >= 0 && world < static_cast<int>(gs.default_chara_position.size()))
    area = gs.default_chara_position[static_cast<size_t>(world)];
  return "{\"avatar_area\":" + number(area) + ",\"unlocked\":" + flagged_areas_json(gs.level_unlocked, world) +
         ",\"discovery_marks\":" + flagged_areas_json(gs.level_intro_unlock, world) + "}";
}

void add_map_dump_field() { plat::state_dump_add("map", map_json); }

}  // namespace

void add_state_dump_fields() {
  plat::state_dump_add("error_loading_saved_data_init",
                       [] { return std::to_string(state().error_loading_saved_data_init); });
  plat::state_dump_add("coins", [] { return number(gamedata::state().coins); });
  plat::state_dump_add("magmarocks", [] { return number(gamedata::state().magmarocks); });
  plat::state_dump_add("chromacrystals", [] { return number(gamedata::state().chromacrystals); });
  plat::state_dump_add("hearts", [] { return number(gamedata::state().hearts); });
  plat::state_dump_add("zorlet_count", [] { return number(creatures::zorlet_count()); });
  plat::state_dump_add("zorlet_team", team_json);
  plat::state_dump_add("rescuer", rescuer_json);
  plat::state_dump_add("unknown_text_frames", unknown_text_frames_json);
  add_map_dump_field();
}

}  // namespace startup
