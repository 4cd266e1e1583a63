#include "dungeon/floor_play_dump.h"

#include <optional>
#include <string>
#include <vector>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_action_prompt.h"
#include "dungeon/floor_records.h"
#include "dungeon/state.h"
#include "dungeon/walker_dump.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "startup/floor_play_fields.h"

namespace dungeon {

namespace {

template <class T>
int empty_slots(const std::vector<std::optional<T>>& slots) {
  int n = 0;
  for (const auto& s : slots) n += s ? 0 : 1;
  return n;
}

std::string taken_json() {
  const int objects = state().dungeon_objects_map;
  if (!plat::map_exists(objects)) return "null";
  const FloorRecords r = read_floor_records(objects);
  return "{\"coins\":" + std::to_string(empty_slots(r.coins)) + ",\"chests\":" + std::to_string(empty_slots(r.chests)) +
         ",\"eggs\":" + std::to_string(empty_slots(r.eggs)) + "}";
}

std::string prompt_json() {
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
