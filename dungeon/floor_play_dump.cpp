/*
 * Builds short JSON pieces about the floor and registers the functions that make them, so values
 * are read when a dump asks, not at registration.
 */
#include "dungeon/floor_play_dump.h"

#include <string>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_action_prompt.h"
#include "dungeon/floor_bookkeeping.h"
#include "dungeon/state.h"
#include "dungeon/walker_dump.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "startup/floor_play_fields.h"

namespace dungeon {

namespace {

std::string taken_json() {
  // Without an objects record there is nothing to count, so the field is null instead of three
  // zeros.
  if (!plat::map_exists(state().dungeon_objects_map)) return "null";
  const FloorTaken t = floor_taken();
  return "{\"coins\":" + std::to_string(t.coins) + ",\"chests\":" + std::to_string(t.chests) +
         ",\"eggs\":" + std::to_string(t.eggs) + "}";
}

std::string prompt_json() {
  // With no runtime or dungeon controller the prompt reads "none".
  if (!plat::Runtime::has_current() || !dungeon_controller()) return plat::json_quote("none");
  return plat::json_quote(action_prompt_shown());
}

}  // namespace

void register_floor_play_dump() {
  startup::FloorPlayFields& f = startup::floor_play_fields();
  f.walker = walker_dump_json;
  f.taken = taken_json;
  f.prompt = prompt_json;
}

}  // namespace dungeon
