#pragma once
#include <map>
#include <vector>

#include "dungeon/room_model.h"
#include "platform/instance.h"

namespace dungeon {

// The dungeon subsystem's global state. Containers are platform container
// ids (-1 until created). One process-wide instance; a test starts from a
// fresh one with reset_state().
struct State {
  // The capture list entry whose template room is being captured (the
  // captured rooms go to the game database's room_model_map).
  int room_model_index = 0;

  // The last map route: the edges found in walking order (path asset and
  // its direction value, +1 when the asset is walked backwards), and the
  // joined walkable path (a platform path id, -1 when none).
  std::vector<int> path_list;
  std::vector<int> path_list_dir;
  int path_list_size = 0;
  int path_found = -1;
  // The area whose discovery scene runs on the map, -1 when none.
  int area_discovering_id = -1;
  // The loaded map path assets: asset number to platform path id.
  std::map<int, int> map_path_ids;

  // The current floor's objects record (a map id, -1 when none) and the
  // floor's event chest (the instance, none when the floor has none).
  int dungeon_objects_map = -1;
  plat::InstanceId event_chest_id = plat::kNoone;

  // The templates' models as read from the room model record (map id
  // `kept_models_map`, -1 when none are kept) for `kept_models_dungeon`:
  // the record is written once, by the capture, so each floor takes its
  // models from here instead of reading the record again.
  int kept_models_map = -1;
  int kept_models_dungeon = -1;
  std::vector<RoomModel> kept_models;
};

// The one dungeon state of the process.
State& state();
// Replaces the state by a fresh one (containers are not destroyed here:
// tests pair this with plat::containers_reset()).
void reset_state();

}  // namespace dungeon
