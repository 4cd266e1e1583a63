#pragma once

#include "gamedata/reward_kinds.h"

// The shrine table `shrines_map`: per dungeon d the number of shrines
// ("<d>_shrines"), the floor of each ("<d>_shrine_floor_<i>") and the
// shrine on a floor ("<d>_<floor>_shrine_id"); per shrine s, numbered over
// all dungeons, its room ("<s>_room"), the Game event id of its one-time
// reward ("<s>_event_id") and the reward ("<s>_rw_kind", "_rw_id",
// "_rw_amount", "_rw_version").

namespace gamedata {

// The room that shows a shrine (the shrine room's asset number).
inline constexpr int kShrineRoom = 33;

// Builds the shrine table (a second run replaces it).
void db_shrines_create();

// The number of shrines of a dungeon; 0 when absent.
int shrine_get_total(int dungeon);
// The floor of a dungeon's shrine i; -1 when absent.
int shrine_get_floor(int dungeon, int i);
// The shrine on a floor of a dungeon; -1 when the floor has none.
int shrine_get_on_floor(int dungeon, int floor);
// The room that shows a shrine; the shrine room when absent.
int shrine_get_room(int shrine);
// The Game event id of a shrine's reward; -1 when absent.
int shrine_get_event_id(int shrine);
// The shrine's reward: Reward kind, id, amount and version; 0 when absent.
int shrine_get_rw_kind(int shrine);
int shrine_get_rw_id(int shrine);
int shrine_get_rw_amount(int shrine);
int shrine_get_rw_version(int shrine);
// What the reward chest's amount slot carries: the version for an egg,
// else the amount.
int shrine_get_chest_amount(int shrine);

}  // namespace gamedata
