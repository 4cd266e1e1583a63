/*
 * Edits the objects record and the minimap record through map ids held in the state, and puts up
 * the toasts of pickups. Erasing an object's keys is what marks it as taken: floor_taken later
 * counts the gaps this leaves, so no separate counter is kept. Without the map or the walker they
 * need, these functions do nothing or answer zeros.
 */
#include "dungeon/floor_bookkeeping.h"

#include <optional>
#include <vector>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_records.h"
#include "dungeon/room_adjust.h"
#include "dungeon/state.h"
#include "frame/keyed_map.h"
#include "frame/toasts.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/random.h"

namespace dungeon {

namespace {

// Where a pickup's toast shows relative to the walker, and its jitter.
constexpr double kToastRise = 40;
constexpr double kToastJitterX = 4;
constexpr double kToastJitterY = 7;

template <class T>
int empty_slots(const std::vector<std::optional<T>>& slots) {
  int n = 0;
  // A slot without a value is an object whose keys are gone: three slots with one filled give 2.
  for (const auto& s : slots) n += s ? 0 : 1;
  return n;
}

}  // namespace

void erase_object_keys(const std::string& kind, int n, std::initializer_list<const char*> fields) {
  plat::KeyedMap* m = plat::map_get(state().dungeon_objects_map);
  if (!m) return;
  const std::string stem = kind + "_" + std::to_string(n);
  // Each field brings its own underscore: kind "chroma", number 2 and field "_x" erase
  // "chroma_2_x".
  for (const char* field : fields) m->erase(stem + field);
}

void minimap_count_add(double x, double y, const std::string& what, int delta) {
  const int minimap = gamedata::state().minimap_data;
  if (!plat::map_exists(minimap)) return;
  const Cell s = screen_at_pixel(x, y);
  // Stairs on screen (2, 1) count under "2_1_stairs". A missing key reads as 0, so the first
  // addition of 1 stores 1.
  const std::string key = std::to_string(s.x) + "_" + std::to_string(s.y) + "_" + what;
  frame::zl_map_add(minimap, key, frame::zl_map_find_int(minimap, key, 0) + delta);
}

bool in_shrine_room() { return gamedata::state().current_shrine_id >= 0; }

void pickup_toast(const std::string& text, const std::string& sub_text, const plat::Sprite* icon, int icon_frame) {
  const objDungeonChara* walker = dungeon_walker();
  if (!walker) return;
  // The jitter is only for show, so it draws from the looks generator and leaves the sequence of
  // the rules generator untouched.
  plat::Random& r = plat::looks_random();
  // A draw from 0 to 8 less 4 gives a shift of -4 to 4 pixels.
  const double jx = r.real(2 * kToastJitterX) - kToastJitterX;
  const double jy = r.real(2 * kToastJitterY) - kToastJitterY;
  frame::objFloatingInfo* t =
      frame::floating_worldtext_new(walker->x + jx, walker->y - kToastRise + jy, text, sub_text, icon, nullptr, 0xFFFFFF);
  if (t) t->left_sub = icon_frame;
}

FloorTaken floor_taken() {
  const int objects = state().dungeon_objects_map;
  if (!plat::map_exists(objects)) return {};
  const FloorRecords r = read_floor_records(objects);
  return {empty_slots(r.coins), empty_slots(r.chests), empty_slots(r.eggs)};
}

}  // namespace dungeon
