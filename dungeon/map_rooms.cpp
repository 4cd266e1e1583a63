/*
 * Builds the definition of the world map room and registers it together with the generated floor's
 * room. The map room starts as a screen room for the map controller, then gets its size, its
 * background layers and the avatar.
 */
#include "dungeon/map_rooms.h"

#include <cstddef>

#include "dungeon/ctrl_map.h"
#include "dungeon/level_generator.h"
#include "dungeon/map_chara.h"
#include "dungeon/map_room.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/rooms.h"

namespace dungeon {

namespace {

struct Layer {
  int number;
  const char* image;
  bool visible, foreground, tiled;
  double alpha;
};
// Layer 0 the drifting clouds over the island, layers 1 and 2 the two
// looks of the sea that alternate behind it, layer 3 the island plate.
constexpr Layer kLayers[] = {{0, "spr_map_clouds", true, true, true, 0.55},
                             {1, "spr_map_sea_0", true, false, false, 1},
                             {2, "spr_map_sea_1", false, false, false, 1},
                             {3, "spr_map_plate", true, false, false, 1}};

plat::RoomDef map_room() {
  plat::RoomDef r = startup::screen_room(kRoomMap, CTRLMap::kKindName);
  r.width = kMapWidth;
  r.height = kMapHeight;
  for (const Layer& l : kLayers) {
    // The layer's own number picks the slot, so the order of the table's rows does not matter.
    plat::BackgroundLayer& bg = r.backgrounds[static_cast<size_t>(l.number)];
    bg.image = l.image;
    bg.visible = l.visible;
    bg.foreground = l.foreground;
    bg.htiled = l.tiled;
    bg.vtiled = false;
    bg.alpha = l.alpha;
  }
  r.instances.push_back(plat::PlacedInstance{MapChara::kKindName, 0, 0, 1, 1, 0, {}});
  // Only the function is stored here; the places depend on the current world, which is read when
  // the creation code runs, not at registration.
  r.creation_code = map_room_place_areas;
  return r;
}

}  // namespace

void register_map_rooms() {
  plat::room_add(map_room());
  register_floor_room();
}

}  // namespace dungeon
