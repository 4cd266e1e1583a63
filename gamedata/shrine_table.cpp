/*
 * Loads the fixed shrine rows into one keyed map that is read in two ways: by dungeon, to find the
 * shrine on a floor, and by shrine number, to get its room, event and reward. The shrine number is
 * the row's position in kShrines, so shrine_get_on_floor returns the number that the per-shrine
 * getters take. Moving a row therefore renumbers its shrine.
 */
#include "gamedata/shrine_table.h"

#include <array>

#include "frame/keyed_map.h"
#include "gamedata/record_maps.h"
#include "gamedata/state.h"
#include "gamedata/reward_kinds.h"

namespace gamedata {

namespace {


struct ShrineRow {
  int dungeon;
  int floor;
  int room;
  int event_id;
  int rw_kind, rw_id, rw_amount, rw_version;
};

// Dungeon 0: the home-style plans, super radars, candy and an egg of kind 17.
constexpr std::array<ShrineRow, 4> kShrines = {{
    {0, 3, kShrineRoom, 6, kRewardItem, 27, 1, 0},
    {0, 8, kShrineRoom, 7, kRewardItem, 25, 2, 0},
    {0, 15, kShrineRoom, 8, kRewardItem, 4, 6, 0},
    {0, 25, kShrineRoom, 9, kRewardEgg, 17, 1, 0},
}};

int table() { return state().shrines_map; }

void add(const std::string& key, int value) { frame::zl_map_add(table(), key, value); }

int read(const std::string& key, double def) { return frame::zl_map_find_whole(table(), key, def); }

}  // namespace

void db_shrines_create() {
  renew_map(state().shrines_map);
  for (int s = 0; s < static_cast<int>(kShrines.size()); ++s) {
    const ShrineRow& r = kShrines[static_cast<size_t>(s)];
    // The dungeon's total so far serves as this shrine's index within the dungeon: the first row
    // reads 0 and is stored under "0_shrine_floor_0". The next row of the dungeon counts on
    // finding i + 1 here, which is also why the map has to start empty.
    const int i = shrine_get_total(r.dungeon);
    add(key_of(r.dungeon, "_shrine_floor_", i), r.floor);
    add(key_of(r.dungeon, "_shrines"), i + 1);
    add(key_of(r.dungeon, "_", r.floor, "_shrine_id"), s);
    add(key_of(s, "_room"), r.room);
    add(key_of(s, "_event_id"), r.event_id);
    add(key_of(s, "_rw_kind"), r.rw_kind);
    add(key_of(s, "_rw_id"), r.rw_id);
    add(key_of(s, "_rw_amount"), r.rw_amount);
    add(key_of(s, "_rw_version"), r.rw_version);
  }
}

int shrine_get_total(int dungeon) { return read(key_of(dungeon, "_shrines"), 0); }
int shrine_get_floor(int dungeon, int i) { return read(key_of(dungeon, "_shrine_floor_", i), -1); }
int shrine_get_on_floor(int dungeon, int floor) { return read(key_of(dungeon, "_", floor, "_shrine_id"), -1); }
int shrine_get_room(int shrine) { return read(key_of(shrine, "_room"), kShrineRoom); }
int shrine_get_event_id(int shrine) { return read(key_of(shrine, "_event_id"), -1); }
int shrine_get_rw_kind(int shrine) { return read(key_of(shrine, "_rw_kind"), 0); }
int shrine_get_rw_id(int shrine) { return read(key_of(shrine, "_rw_id"), 0); }
int shrine_get_rw_amount(int shrine) { return read(key_of(shrine, "_rw_amount"), 0); }
int shrine_get_rw_version(int shrine) { return read(key_of(shrine, "_rw_version"), 0); }

// Shrine 3 is an egg and gives its version 0, not its amount 1, while shrine 1 gives its amount 2.
// An unknown shrine reads kind 0 and amount 0, so it gives 0.
int shrine_get_chest_amount(int shrine) {
  return shrine_get_rw_kind(shrine) == kRewardEgg ? shrine_get_rw_version(shrine) : shrine_get_rw_amount(shrine);
}

}  // namespace gamedata
