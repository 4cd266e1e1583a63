#pragma once
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_monster.h"
#include "dungeon/floor_pickups.h"
#include "dungeon/floor_records.h"
#include "dungeon/floor_rescuer.h"

// Makers of the floor's objects from their records (object number n, the
// position the record's pixel), used by the generator and the restore
// alike. Each maker also marks its cell in the floor controller's walk
// grids where its kind closes one (rescuers and crystals 2 and the rock 1
// in `move_matrix`, monsters in `enemy_move_matrix`).
namespace dungeon {

DO_Coin* spawn_coin(int n, const CoinRecord& r);
// A chest with a Game event on a generated floor becomes the floor's event
// chest.
DO_Chest* spawn_chest(int n, const ChestRecord& r);
DO_Egg* spawn_egg(int n, const EggRecord& r);
DO_Monster* spawn_monster(int n, const MonsterRecord& r);
// Runs the rescuer's set-up once its fields are in.
DO_Character* spawn_rescuer(int n, const RescuerRecord& r);
DO_SpecialRock* spawn_rock(const RockRecord& r);
DO_Chromacrystal* spawn_crystal(int n, const CrystalRecord& r);
// The decoration's object, or nullptr when its decor id shows none.
plat::Instance* spawn_decor(const DecorRecord& r);
objDungeonChara* spawn_walker(Cell pos);
DO_Stairs* spawn_stairs(Cell pos);

// The look of a coin (a sprite number): the plain coin, or the coin of
// its festival.
int coin_look(int festival);

}  // namespace dungeon
