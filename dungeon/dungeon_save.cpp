/*
 * Brings the floor's objects record up to date with the room and then has it written to the
 * dungeon's file. The order matters, because save_objects_file is given map ids and knows nothing
 * of the instances in the room.
 */
#include "dungeon/dungeon_save.h"

#include <string>

#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_monster.h"
#include "dungeon/map_rooms.h"
#include "dungeon/objects_file.h"
#include "dungeon/state.h"
#include "frame/keyed_map.h"
#include "gamedata/state.h"
#include "platform/runtime.h"

namespace dungeon {

void store_walker_and_stairs(int objects) {
  plat::Runtime& rt = plat::rt();
  if (const objDungeonChara* walker = dungeon_walker()) {
    // The destination is stored, not the present position, so a walker saved in the middle of a
    // step is recorded where the step ends.
    frame::zl_map_add(objects, "chara_x", walker->dest_x_);
    frame::zl_map_add(objects, "chara_y", walker->dest_y_);
  }
  if (const DO_Stairs* stairs = rt.first<DO_Stairs>()) {
    frame::zl_map_add(objects, "stairs_x", stairs->x);
    frame::zl_map_add(objects, "stairs_y", stairs->y);
  }
}

bool dungeon_save() {
  plat::Runtime& rt = plat::rt();
  // A skipped save also answers false, so the caller cannot tell it from a failed write.
  if (rt.room_name() != kRoomFloor || !dungeon_walker()) return false;
  const int objects = state().dungeon_objects_map;
  rt.each<DO_Monster>([objects](DO_Monster& m) {
    // A monster with map_id 3 is stored under "monster_3_x" and "monster_3_y".
    const std::string k = "monster_" + std::to_string(m.map_id);
    frame::zl_map_add(objects, k + "_x", m.dest_x_);
    frame::zl_map_add(objects, k + "_y", m.dest_y_);
  });
  store_walker_and_stairs(objects);
  return save_objects_file(gamedata::state().dungeon_id, objects, gamedata::state().minimap_data);
}

}  // namespace dungeon
