#pragma once
#include <optional>
#include <string>
#include <vector>

#include "dungeon/floor_grid.h"
#include "dungeon/floor_records.h"
#include "dungeon/rescuer_request.h"
#include "dungeon/room_stamping.h"
#include "gamedata/floor_enemy_table.h"
#include "gamedata/floor_reward_tables.h"
#include "platform/random.h"

// Population of a stamped and linked floor: how many of each object it
// gets, and where each one stands, placed in a fixed order (walker,
// rescuers, special rock, chests, eggs, monsters, chromacrystals, stairs)
// on candidate cells taken by uniform pick.

namespace dungeon {

// An NPC rescuer that may stand on the floor: its id, avatar and name.
struct NpcRescuer {
  int id = 0;
  int version = 0;
  std::string name;
};

// The one-time reward of the floor's special rock.
struct FloorEvent {
  int game_event = -1;
  int kind = -1;
  int id = -1;
  int amount = 0;
};

// Everything population reads besides the stamped floor: the floor, its
// tables and the rescuers to place.
struct PopulationInputs {
  int floor = 1;
  bool tutorial = false;
  // Eggs of floor 1: one while no Zorlet but the starter was ever obtained.
  int zorlet_max_id = 0;
  int greeting_kinds = 1;
  // Conversation kinds rescuers may talk of, in table order.
  std::vector<int> talk_kinds;
  // The floor's event, when one is due.
  std::optional<FloorEvent> event;
  gamedata::FloorItemTable chests;
  gamedata::FloorEggTable eggs;
  gamedata::FloorEnemyTable enemies;
  // How many rescuers to place, the server's (taken first) and the NPCs.
  int rescuers = 0;
  RescuerCache online;
  std::vector<NpcRescuer> npcs;
};

// The inputs of floor F from the game's tables and state for the current
// game day.
PopulationInputs population_inputs_now(int floor, bool tutorial, int rescuers, const RescuerCache& online);

// A placed object: its grid cell and its record (position in pixels).
template <class Record>
struct Placed {
  Cell cell;
  Record record;
};

// How many of each kind the floor asks for; placement stops earlier when
// a kind's candidates run out.
struct PopulationCounts {
  int chests = 0;
  int eggs = 0;
  int monsters = 0;
  int coin_seeds = 0;
  int rescuers = 0;
  int crystals = 0;
};

// The counts for a floor of the given number of screens.
PopulationCounts population_counts(const PopulationInputs& in, int screens, plat::Random& rng);

// What population placed, in placement order (index = the object's number).
struct FloorPopulation {
  PopulationCounts counts;
  std::optional<Cell> walker;
  std::vector<Placed<RescuerRecord>> rescuers;
  std::optional<Placed<RockRecord>> rock;
  std::vector<Placed<ChestRecord>> chests;
  // The chest holding the event's reward, -1 when none does.
  int event_chest = -1;
  std::vector<Placed<EggRecord>> eggs;
  std::vector<Placed<MonsterRecord>> monsters;
  std::vector<Placed<CrystalRecord>> crystals;
  std::optional<Cell> stairs;
  int decors = 0;
  // The coin stage's seeds and how many of them to draw.
  std::vector<Cell> coin_seeds;
  int n_coins_to_gen = 0;
};

// Populates the floor: marks the generator's grid, the walk grids and the
// monsters' grid, removes the blocker tile under each rescuer and the rock,
// and consumes the candidates it takes. A kind with no candidate left is
// placed no further; an event due on a floor without a rock cell places no
// rock and its reward stays in no chest; the walker or the stairs with no
// candidate take the first free walkable cell other than (0, 0).
FloorPopulation populate_floor(FloorGrid& grid, StampedFloor& stamped, const PopulationInputs& in,
                               plat::Random& rng);

// Writes the placed objects' records and counts into the objects record and
// the walker's screen into the minimap record (both map ids). Coins are the
// coin stage's.
void write_population(int objects, int minimap, const FloorPopulation& pop);

}  // namespace dungeon
