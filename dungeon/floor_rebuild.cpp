/*
 * Turns the records read from a stored floor into live objects, one step per call.
 * rebuild_floor_kind picks a function from a table by step number, and that function hands the
 * filled slots of its lists to the spawn functions. The monster and rescuer steps also consult
 * marks in shared state, and the last step replaces the current minimap.
 */
#include "dungeon/floor_rebuild.h"

#include <string>

#include "dungeon/floor_makers.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/json.h"
#include "platform/rounding.h"
#include "startup/battle_handover.h"

namespace dungeon {

namespace {

// Makes every present object of a kind with its number.
template <class Record, class Make>
void make_each(const std::vector<std::optional<Record>>& records, Make make) {
  for (std::size_t n = 0; n < records.size(); ++n)
    if (records[n]) make(static_cast<int>(n), *records[n]);
}

void rebuild_monsters(const FloorRecords& records, int objects) {
  frame::State& f = frame::state();
  make_each(records.monsters, [&](int n, const MonsterRecord& r) {
    // The records were read beforehand, so this slot is still filled: erasing the keys alone would
    // not stop the spawn, hence the return.
    if (n == f.dg_monster_destroy) {
      erase_monster_record(objects, n);
      return;
    }
    spawn_monster(n, r);
  });
  // Object numbers start at 0, so -1 matches none. A mark left standing would remove the monster
  // of the same number from the next floor rebuilt.
  f.dg_monster_destroy = -1;
}

void rebuild_rescuers(const FloorRecords& records) {
  startup::BattleHandover& h = startup::battle_handover();
  make_each(records.rescuers, [&](int n, const RescuerRecord& stored) {
    RescuerRecord r = stored;
    const bool waiting = n == h.dg_chara_status_change;
    // The battle result goes into the copy only; a refuge return of 1 keeps the stored status.
    if (waiting && h.dg_chara_refuge_return != 1)
      r.battle_status = static_cast<int>(plat::round_half_even(h.dg_chara_bresult));
    DO_Character* c = spawn_rescuer(n, r);
    if (waiting) h.dg_chara_status_change_id_act = static_cast<double>(c->id);
  });
}

void rebuild_fixtures(const FloorRecords& records, int) {
  make_each(records.decors, [](int, const DecorRecord& r) { spawn_decor(r); });
  rebuild_rescuers(records);
  if (records.rock) spawn_rock(*records.rock);
  make_each(records.crystals, [](int n, const CrystalRecord& r) { spawn_crystal(n, r); });
}

// The minimap stored with the floor becomes the current one (empty when
// it is not a map) and leaves the objects record.
void take_stored_minimap(int objects) {
  const std::string text = frame::zl_map_find(objects, "minimap", "").str();
  int minimap = plat::json_decode_map(text);
  if (minimap < 0) minimap = plat::map_create();
  gamedata::State& g = gamedata::state();
  plat::map_destroy(g.minimap_data);
  g.minimap_data = minimap;
  if (plat::KeyedMap* m = plat::map_get(objects)) m->erase("minimap");
}

void rebuild_walker_and_stairs(const FloorRecords& records, int objects) {
  spawn_walker(records.chara);
  DO_Stairs* stairs = spawn_stairs(records.stairs);
  // Must precede the lookup below, which reads the minimap installed here; otherwise the stairs
  // would follow the previous minimap.
  take_stored_minimap(objects);
  if (frame::zl_map_find_int(gamedata::state().minimap_data, "stairs_found", 0) != 0) stairs->map_added = 1;
}

void rebuild_coins(const FloorRecords& records, int) {
  make_each(records.coins, [](int n, const CoinRecord& r) { spawn_coin(n, r); });
}

void rebuild_chests(const FloorRecords& records, int) {
  make_each(records.chests, [](int n, const ChestRecord& r) { spawn_chest(n, r); });
}

void rebuild_eggs(const FloorRecords& records, int) {
  make_each(records.eggs, [](int n, const EggRecord& r) { spawn_egg(n, r); });
}

// The steps in order, step 1 first.
using RebuildStep = void (*)(const FloorRecords&, int);
constexpr RebuildStep kSteps[kRebuildSteps] = {rebuild_coins,    rebuild_chests,   rebuild_eggs,
                                               rebuild_monsters, rebuild_fixtures, rebuild_walker_and_stairs};

}  // namespace

void rebuild_floor_kind(int step, const FloorRecords& records, int objects) {
  // Step 1 is kSteps[0] and step 6 is kSteps[5]; the test keeps the index inside the table.
  if (step >= 1 && step <= kRebuildSteps) kSteps[step - 1](records, objects);
}

}  // namespace dungeon
