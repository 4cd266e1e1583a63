#include "startup/state_dump_fields.h"

#include <cmath>
#include <functional>
#include <cstddef>
#include <string>
#include <vector>

#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "creatures/zorlet_team.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "platform/containers.h"
#include "frame/text_draw.h"
#include "gamedata/state.h"
#include "platform/state_dump.h"
#include "platform/value.h"
#include "startup/battle_handover.h"
#include "startup/exploration_progress.h"
#include "startup/floor_play_fields.h"
#include "startup/state.h"

namespace startup {

namespace {

// A JSON number; JSON has no infinities or NaN, so those read null.
std::string number(double v) { return std::isfinite(v) ? plat::real_text(v) : "null"; }

// A stored value as JSON: its number or its quoted text.
std::string value_json(const plat::Value& v) { return v.is_string() ? plat::json_quote(v.str()) : number(v.real()); }

// The Battle hand-over as {"battle_kind", "enemies": [{"type", "kind",
// "stage", "version", "level", "crystal"}, ...], "rewards": [{"kind", "id",
// "amount", "version"}, ...], "flee", "background", "tint",
// "dg_room_from"}, with the entries the counts cover.
std::string battle_handover_json() {
  const BattleHandover& h = battle_handover();
  std::string enemies = "[";
  for (int i = 0; i < h.aux_battle_enemies; ++i) {
    const HandoverEnemy e = handover_enemy(i);
    enemies += std::string(i ? "," : "") + "{\"type\":" + number(e.type) + ",\"kind\":" + number(e.kind) +
               ",\"stage\":" + number(e.stage) + ",\"version\":" + number(e.version) +
               ",\"level\":" + number(e.level) + ",\"crystal\":" + number(e.crystal) + "}";
  }
  std::string rewards = "[";
  for (int i = 0; i < h.aux_battle_items; ++i) {
    const HandoverReward r = handover_reward(i);
    rewards += std::string(i ? "," : "") + "{\"kind\":" + number(r.kind) + ",\"id\":" + number(r.id) +
               ",\"amount\":" + number(r.amount) + ",\"version\":" + number(r.version) + "}";
  }
  return "{\"battle_kind\":" + number(h.battle_kind) + ",\"enemies\":" + enemies + "],\"rewards\":" + rewards +
         "],\"flee\":" + number(h.battle_flee_enabled) + ",\"background\":" + number(h.axu_battle_bg) +
         ",\"tint\":" + number(gamedata::state().current_crystal_color) +
         ",\"dg_room_from\":" + plat::json_quote(h.dg_room_from) + "}";
}

// The four Persistent statuses of a Zorlet, {"confusion", "poison",
// "sleep", "paralysis"}, each 0 or 1.
std::string statuses_json(int id) {
  return "{\"confusion\":" + number(creatures::zorlet_is_stressed(id)) +
         ",\"poison\":" + number(creatures::zorlet_is_poisoned(id)) +
         ",\"sleep\":" + number(creatures::zorlet_is_sleeping(id)) +
         ",\"paralysis\":" + number(creatures::zorlet_is_paralyzed(id)) + "}";
}

// The team as [{"id", "kind", "stage", "version", "level", "exp", "HP",
// "maxHP", "AP", "statuses", "name", "food_time"}, ...] in team order.
// The skill ids in the Zorlet's slots, in slot order.
std::string equipped_skills_json(int id) {
  std::string out = "[";
  for (int slot = 0; slot < creatures::zorlet_get_equiped_skills(id); ++slot) {
    if (slot > 0) out += ",";
    out += number(creatures::zorlet_get_skill(id, creatures::zorlet_get_equiped_skill(id, slot)));
  }
  return out + "]";
}

std::string team_json() {
  std::string out = "[";
  for (int id : creatures::team_ids()) {
    if (out.size() > 1) out += ",";
    out += "{\"id\":" + number(id) + ",\"kind\":" + number(creatures::zorlet_get_kind(id)) +
           ",\"stage\":" + number(creatures::zorlet_get_stage(id)) +
           ",\"version\":" + number(creatures::zorlet_get_version(id)) +
           ",\"level\":" + number(creatures::zorlet_get_level(id)) +
           ",\"exp\":" + number(creatures::zorlet_get_stat(id, "EXP")) +
           ",\"HP\":" + number(creatures::zorlet_get_stat(id, "HP")) +
           ",\"maxHP\":" + number(creatures::zorlet_get_stat(id, "maxHP")) +
           ",\"AP\":" + number(creatures::zorlet_get_stat(id, "AP")) +
           ",\"statuses\":" + statuses_json(id) +
           ",\"name\":" + plat::json_quote(creatures::zorlet_get_name(id)) +
           ",\"food_time\":" + number(creatures::zorlet_get_foodtime(id)) +
           ",\"equipped_skills\":" + equipped_skills_json(id) + "}";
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

// The control flags as {name: value, ...} in the order they were first set.
std::string flags_json() {
  std::string out = "{";
  if (const plat::KeyedMap* flags = plat::map_get(state().control_map)) {
    for (const plat::MapEntry& e : flags->entries()) {
      if (out.size() > 1) out += ",";
      out += plat::json_quote(e.key) + ":" + value_json(e.value);
    }
  }
  return out + "}";
}

// Where the status bar is taking the camera, {"x", "y"}; null in a room
// without one.
std::string camera_json() {
  const frame::objMenuBar* bar = frame::menu_bar();
  if (!bar) return "null";
  return "{\"x\":" + number(bar->centro_camara) + ",\"y\":" + number(bar->centro_camara_v) + "}";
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
// last left, its start area when never), "unlocked", "discovery_marks",
// "percentage" (the exploration text of the world plate)}.
std::string map_json() {
  const auto& gs = gamedata::state();
  const int world = gs.current_world;
  const auto& last = state().last_chara_position;
  double area = world >= 0 && world < static_cast<int>(last.size()) ? last[static_cast<size_t>(world)] : -1;
  if (area < 0 && world >= 0 && world < static_cast<int>(gs.default_chara_position.size()))
    area = gs.default_chara_position[static_cast<size_t>(world)];
  return "{\"avatar_area\":" + number(area) + ",\"unlocked\":" + flagged_areas_json(gs.level_unlocked, world) +
         ",\"discovery_marks\":" + flagged_areas_json(gs.level_intro_unlock, world) +
         ",\"percentage\":" + plat::json_quote(exploration_percentage_text(world)) + "}";
}

void add_map_dump_field() { plat::state_dump_add("map", map_json); }

// The progress in the current dungeon: {"floor", "record", "upstairs",
// "check_shrine", "session_eggs"}.
std::string dungeon_json() {
  const auto& gs = gamedata::state();
  const auto at = [&gs](const std::vector<int>& v) {
    const auto d = static_cast<size_t>(gs.dungeon_id);
    return gs.dungeon_id >= 0 && d < v.size() ? v[d] : 0;
  };
  return "{\"floor\":" + std::to_string(at(gs.dungeon_floor)) +
         ",\"record\":" + std::to_string(at(gs.dungeon_floor_record)) +
         ",\"upstairs\":" + std::to_string(at(gs.dungeon_upstairs)) +
         ",\"check_shrine\":" + std::to_string(at(gs.dungeon_check_shrine)) +
         ",\"session_eggs\":" + std::to_string(at(gs.dungeon_session_eggs)) + "}";
}

// One source of the floor play, null when unset.
std::string floor_play_json(std::function<std::string()> FloorPlayFields::*source) {
  const auto& f = floor_play_fields().*source;
  return f ? f() : "null";
}

// The floor last handed to play: {"source", "screens": [w, h], "cells":
// [w, h], "links", the count of each object kind, "walker": [x, y] and
// "stairs": [x, y] in grid cells, "taken": what was picked up since}; null
// before any floor was built.
std::string floor_json() {
  const gamedata::FloorSummary& f = gamedata::state().floor_summary;
  if (f.source.empty()) return "null";
  const auto pair = [](int a, int b) { return "[" + std::to_string(a) + "," + std::to_string(b) + "]"; };
  return "{\"source\":" + plat::json_quote(f.source) + ",\"screens\":" + pair(f.screens_w, f.screens_h) +
         ",\"cells\":" + pair(f.cells_w, f.cells_h) + ",\"links\":" + std::to_string(f.links) +
         ",\"chests\":" + std::to_string(f.chests) + ",\"eggs\":" + std::to_string(f.eggs) +
         ",\"monsters\":" + std::to_string(f.monsters) + ",\"rescuers\":" + std::to_string(f.rescuers) +
         ",\"crystals\":" + std::to_string(f.crystals) + ",\"coins\":" + std::to_string(f.coins) +
         ",\"walker\":" + pair(f.walker_x, f.walker_y) + ",\"stairs\":" + pair(f.stairs_x, f.stairs_y) +
         ",\"taken\":" + floor_play_json(&FloorPlayFields::taken) + "}";
}

}  // namespace

void add_state_dump_fields() {
  plat::state_dump_add("error_loading_saved_data_init",
                       [] { return std::to_string(state().error_loading_saved_data_init); });
  plat::state_dump_add("battle_handover", battle_handover_json);
  plat::state_dump_add("coins", [] { return number(gamedata::state().coins); });
  plat::state_dump_add("magmarocks", [] { return number(gamedata::state().magmarocks); });
  plat::state_dump_add("chromacrystals", [] { return number(gamedata::state().chromacrystals); });
  plat::state_dump_add("hearts", [] { return number(gamedata::state().hearts); });
  plat::state_dump_add("zorlet_count", [] { return number(creatures::zorlet_count()); });
  plat::state_dump_add("zorlet_team", team_json);
  plat::state_dump_add("rescuer", rescuer_json);
  plat::state_dump_add("flags", flags_json);
  plat::state_dump_add("camera", camera_json);
  plat::state_dump_add("unknown_text_frames", unknown_text_frames_json);
  add_map_dump_field();
  plat::state_dump_add("dungeon", dungeon_json);
  plat::state_dump_add("floor", floor_json);
  plat::state_dump_add("walker", [] { return floor_play_json(&FloorPlayFields::walker); });
  plat::state_dump_add("prompt", [] { return floor_play_json(&FloorPlayFields::prompt); });
}

}  // namespace startup
