/*
 * Decides what stands on a stamped floor and writes it down. population_inputs_now gathers the
 * tables and state, populate_floor turns them into counts and places one kind after another, and
 * write_population stores the result. The placing functions share the grid and the candidate
 * lists: a kind that takes a spot removes it from its list, so what is placed early limits what
 * comes later. They also share one random generator, so adding, dropping or moving a draw changes
 * the later results for the same seed.
 */
#include "dungeon/floor_population.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "creatures/state.h"
#include "dungeon/uniform_pick.h"
#include "frame/keyed_map.h"
#include "gamedata/hooks.h"
#include "gamedata/npc_table.h"
#include "gamedata/state.h"
#include "gamedata/weighted_draw.h"
#include "platform/rounding.h"

namespace dungeon {

namespace {

// Count formulas (A screens, F the floor).
constexpr double kChestSpread = 0.25;
constexpr int kMaxEggs = 12;
constexpr double kEggScreensPerEgg = 5;
constexpr double kEggSpreadPerScreen = 0.1;
constexpr double kMonsterShare = 0.9;
constexpr double kMonsterSpread = 0.4;
constexpr int kTutorialMonsters = 2;
constexpr int kTutorialMonsterLevel = 2;
constexpr double kCoinSeedShare = 2;
constexpr double kCoinSeedsPerFloor = 0.7;
constexpr int kFirstCrystalFloor = 3;
constexpr double kCrystalBase = 0.2;
constexpr double kCrystalsPerScreen = 0.06;
constexpr double kMaxCrystalShare = 3;

// A monster's level lies from 3 below its row's level to 3 above.
constexpr int kLevelOffsetBelow = 3;
constexpr double kLevelOffsetSpan = 6.99;
constexpr double kPercent = 100;
// Chromacrystal seeds run from 1 to 1,999,999,999.
constexpr double kCrystalSeedSpan = 1999999998;

// Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. The counts below
// depend on this.
int nearest(double v) { return static_cast<int>(plat::round_half_even(v)); }
int ceil_int(double v) { return static_cast<int>(std::ceil(v)); }

template <class Array>
std::span<const double> rows_of(const Array& weights, int rows) {
  // The tables are fixed arrays of which only the first rows are filled. Clamping the row count
  // keeps the span inside the array even if the table claims more rows, or a negative number.
  return std::span<const double>(weights.data(), static_cast<size_t>(std::clamp(rows, 0, static_cast<int>(weights.size()))));
}

int egg_count(const PopulationInputs& in, int screens, plat::Random& rng) {
  // Floor 1 makes no random draw here, unlike the deeper floors.
  if (in.floor == 1) return in.zorlet_max_id <= 1 ? 1 : 0;
  // For 12 screens the fixed part is ceil(2.4) = 3 and the random part rounds a value up to 1.2,
  // so the floor asks for 3 or 4 eggs.
  return std::min(kMaxEggs, ceil_int(screens / kEggScreensPerEgg) + nearest(rng.real(screens * kEggSpreadPerScreen)));
}

int crystal_count(const PopulationInputs& in, int screens) {
  if (in.tutorial || in.floor < kFirstCrystalFloor) return 0;
  // From the third floor on the count lies between 1 and 3: 20 screens give 0.2 + 1.2 = 1.4, so 1;
  // 40 give 2.6, so 3; beyond 50 the capped share gives 3.2, still 3.
  return std::max(1, nearest(kCrystalBase + std::min(kMaxCrystalShare, kCrystalsPerScreen * screens)));
}

// The first cell free in every grid, (0, 0) excepted.
std::optional<Cell> first_free_cell(FloorGrid& grid) {
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x) {
      const Cell c{x, y};
      // The cell must be free in all three respects: open to walking, not taken in the generator's
      // grid and without a monster. The scan goes row by row and makes no random draw.
      if ((x != 0 || y != 0) && grid.walkable(c) && grid.floor_at(c) == kCellFree && grid.enemy_at(c) == 0) return c;
    }
  return std::nullopt;
}

// Takes a cell of the list and marks it taken in the generator's grid.
Cell take_spot(FloorGrid& grid, std::vector<Cell>& spots, plat::Random& rng) {
  const Cell c = take_uniform(spots, rng);
  // The list has already lost the cell; the mark in the grid also keeps first_free_cell from
  // handing it out again. The list must not be empty.
  grid.floor_at(c) = kCellBlocked;
  return c;
}

std::optional<Cell> take_spot_or_free_cell(FloorGrid& grid, std::vector<Cell>& spots, plat::Random& rng) {
  if (!spots.empty()) return take_spot(grid, spots, rng);
  const std::optional<Cell> c = first_free_cell(grid);
  // The fallback cell is marked as well, so the walker and the stairs can't end up on the same
  // one.
  if (c) grid.floor_at(*c) = kCellBlocked;
  return c;
}

// The working lists population draws from and empties.
struct Sources {
  // Talk kinds and NPCs are copies, so drawing from them leaves the inputs unchanged. The online
  // list holds indexes into the inputs' rescuers instead of the rescuers themselves.
  std::vector<int> talk;
  std::vector<int> online;
  std::vector<NpcRescuer> npcs;
};

RescuerRecord draw_rescuer(const PopulationInputs& in, Sources& src, plat::Random& rng) {
  RescuerRecord r;
  r.battle_status = 0;
  // At least one kind is assumed, so the index is 0 when the game has no greetings.
  r.chat_id = uniform_index(std::max(1, in.greeting_kinds), rng);
  // A talk kind is used up when drawn, so rescuers differ until the list is empty; after that they
  // get 0.
  r.expl_id = src.talk.empty() ? 0 : take_uniform(src.talk, rng);
  // Server rescuers go first and are recorded as kind 1; NPCs fill the remaining places as kind 0.
  // The NPC branch needs a non-empty list, which the loop in place_rescuers checks.
  if (!src.online.empty()) {
    const OnlineRescuer& o = in.online.rescuers[static_cast<size_t>(take_uniform(src.online, rng))];
    r.kind = 1;
    r.id = o.id;
    r.version = o.avatar;
    r.name = o.name;
  } else {
    const NpcRescuer npc = take_uniform(src.npcs, rng);
    r.kind = 0;
    r.id = npc.id;
    r.version = npc.version;
    r.name = npc.name;
  }
  return r;
}

void place_rescuers(FloorGrid& grid, StampedFloor& stamped, const PopulationInputs& in, FloorPopulation& pop,
                    plat::Random& rng) {
  Sources src{in.talk_kinds, {}, in.npcs};
  for (int e = 0; e < static_cast<int>(in.online.rescuers.size()); ++e) src.online.push_back(e);
  std::vector<Cell>& spots = stamped.candidates_of(Spot::Npc);
  // Ends at whichever runs out first: the number wanted, the candidate cells or the rescuers
  // themselves.
  while (static_cast<int>(pop.rescuers.size()) < pop.counts.rescuers && !spots.empty() &&
         (!src.online.empty() || !src.npcs.empty())) {
    const Cell c = take_spot(grid, spots, rng);
    RescuerRecord r = draw_rescuer(in, src, rng);
    r.pos = FloorGrid::cell_centre(c);
    grid.move_at(c) = kCellMarked;
    grid.remove_blocker(c);
    pop.rescuers.push_back({c, r});
  }
}

void place_rock(FloorGrid& grid, StampedFloor& stamped, FloorPopulation& pop, plat::Random& rng) {
  const std::vector<Cell>& rocks = stamped.candidates_of(Spot::Rock);
  // Leaving pop.rock unset here is what tells place_chests to hold back the event's reward.
  if (rocks.empty()) return;
  const Cell c = rocks[static_cast<size_t>(uniform_index(static_cast<int>(rocks.size()), rng))];
  grid.block(c);
  grid.remove_blocker(c);
  pop.rock = Placed<RockRecord>{c, {FloorGrid::cell_centre(c), 1}};
}

// Amount bounds of a chest row: lo = ceil(max(1, min)), hi = ceil(max(lo, max)).
int chest_amount(const gamedata::FloorItemTable& t, int row, plat::Random& rng) {
  // Bounds of 0 and 0 become 1 and 1, so the amount is exactly 1. A maximum below the minimum is
  // raised to it, so the span given to the draw is never negative.
  const double lo = std::ceil(std::max(1.0, static_cast<double>(t.reward_item_min_amount[static_cast<size_t>(row)])));
  const double hi = std::ceil(std::max(lo, static_cast<double>(t.reward_item_max_amount[static_cast<size_t>(row)])));
  return static_cast<int>(lo + std::floor(rng.real(hi - lo)));
}

ChestRecord event_chest_record(const FloorEvent& e) {
  ChestRecord r;
  r.kind = e.kind;
  r.value = e.id;
  r.amount = e.amount;
  // The chest starts locked. Together with an event_id other than -1 this makes DO_Chest::may_open
  // refuse it until enabled becomes 1.
  r.enabled = 0;
  r.event_id = e.game_event;
  return r;
}

ChestRecord drawn_chest_record(const gamedata::FloorItemTable& t, plat::Random& rng) {
  // Needs at least one reward row; place_chests returns before calling this when there is none.
  const size_t row = static_cast<size_t>(gamedata::weighted_draw(rows_of(t.reward_item_prob, t.reward_items), rng));
  ChestRecord r;
  r.kind = t.reward_item_kind[row];
  r.value = t.reward_item_id[row];
  r.amount = chest_amount(t, static_cast<int>(row), rng);
  r.enabled = 1;
  r.event_id = -1;
  return r;
}

void place_chests(FloorGrid& grid, StampedFloor& stamped, const PopulationInputs& in, FloorPopulation& pop,
                  plat::Random& rng) {
  std::vector<Cell>& spots = stamped.candidates_of(Spot::Chest);
  // The event's reward goes into chest 0, and only when its rock stands.
  const bool event_reward = in.event && pop.rock;
  while (static_cast<int>(pop.chests.size()) < pop.counts.chests && !spots.empty()) {
    const bool event_chest = event_reward && pop.chests.empty();
    // Without reward rows only the event chest can be filled. Returning before a spot is taken
    // leaves the rest for the stairs.
    if (!event_chest && in.chests.reward_items <= 0) return;
    const Cell c = take_spot(grid, spots, rng);
    ChestRecord r = event_chest ? event_chest_record(*in.event) : drawn_chest_record(in.chests, rng);
    r.pos = FloorGrid::cell_centre(c);
    // The event chest is made only while the list is empty, so its index is 0.
    if (event_chest) pop.event_chest = 0;
    pop.chests.push_back({c, r});
  }
}

void place_eggs(FloorGrid& grid, StampedFloor& stamped, const PopulationInputs& in, FloorPopulation& pop,
                plat::Random& rng) {
  std::vector<Cell>& spots = stamped.candidates_of(Spot::Egg);
  const gamedata::FloorEggTable& t = in.eggs;
  // The test for egg rows keeps the weighted draw from being asked to choose among none.
  while (static_cast<int>(pop.eggs.size()) < pop.counts.eggs && !spots.empty() && t.reward_eggs > 0) {
    const Cell c = take_spot(grid, spots, rng);
    const int row = gamedata::weighted_draw(rows_of(t.reward_egg_prob, t.reward_eggs), rng);
    EggRecord r;
    r.pos = FloorGrid::cell_centre(c);
    r.kind = t.reward_egg_kind[static_cast<size_t>(row)];
    r.version = t.reward_egg_version[static_cast<size_t>(row)];
    pop.eggs.push_back({c, r});
  }
}

MonsterMember draw_member(const PopulationInputs& in, plat::Random& rng) {
  const gamedata::FloorEnemyTable& t = in.enemies;
  const size_t row = static_cast<size_t>(gamedata::weighted_draw(rows_of(t.avai_enemy_prob, t.avai_enemies), rng));
  MonsterMember m;
  m.kind = t.avai_enemy_kind[row];
  m.stage = t.avai_enemy_stage[row];
  m.version = t.avai_enemy_version[row];
  m.crystal = t.avai_enemy_crystal[row];
  // A row of level 10 gives 7 to 13, because the floored draw adds 0 to 6 to 10 - 3. A row of
  // level 2 could reach -1 and is raised to 1. The tutorial's fixed level skips the draw.
  m.level = in.tutorial ? kTutorialMonsterLevel
                        : std::max(1, t.avai_enemy_level[row] - kLevelOffsetBelow +
                                          static_cast<int>(std::floor(rng.real(kLevelOffsetSpan))));
  return m;
}

void place_monsters(FloorGrid& grid, StampedFloor& stamped, const PopulationInputs& in, FloorPopulation& pop,
                    plat::Random& rng) {
  std::vector<Cell>& spots = stamped.candidates_of(Spot::Monster);
  while (static_cast<int>(pop.monsters.size()) < pop.counts.monsters && !spots.empty() && in.enemies.avai_enemies > 0) {
    // Coins may lie under a monster: only the monsters' grid is marked.
    const Cell c = take_uniform(spots, rng);
    grid.enemy_at(c) = 1;
    MonsterRecord r;
    r.pos = FloorGrid::cell_centre(c);
    // The draw stands before the tutorial test, so it is made in either case. With enemy_team_prob
    // at 30, a draw below 30 gives a team of two.
    const bool team = rng.real(kPercent) < in.enemies.enemy_team_prob && !in.tutorial;
    r.team_members = team ? 2 : 1;
    // Members are drawn independently, so both may be the same creature. With one member the
    // second slot keeps its defaults.
    for (int k = 0; k < r.team_members; ++k) r.members[static_cast<size_t>(k)] = draw_member(in, rng);
    pop.monsters.push_back({c, r});
  }
}

void place_crystals(FloorGrid& grid, StampedFloor& stamped, FloorPopulation& pop, plat::Random& rng) {
  std::vector<Cell>& spots = stamped.candidates_of(Spot::Chroma);
  while (static_cast<int>(pop.crystals.size()) < pop.counts.crystals && !spots.empty()) {
    const Cell c = take_spot(grid, spots, rng);
    CrystalRecord r;
    r.pos = FloorGrid::cell_centre(c);
    // The largest seed, 1,999,999,999, still fits a 32-bit int.
    r.seed = 1 + nearest(rng.real(kCrystalSeedSpan));
    grid.move_at(c) = kCellMarked;
    pop.crystals.push_back({c, r});
  }
}

// The stairs take a chest or egg spot left over (either with equal chance
// when both are), else a walker start.
std::vector<Cell>& stairs_list(StampedFloor& stamped, plat::Random& rng) {
  std::vector<Cell>& chests = stamped.candidates_of(Spot::Chest);
  std::vector<Cell>& eggs = stamped.candidates_of(Spot::Egg);
  // The coin toss is made only when both lists have cells left. The result is a reference, so the
  // cell taken leaves the real list.
  if (!chests.empty() && !eggs.empty()) return rng.real(2) < 1 ? chests : eggs;
  if (!chests.empty()) return chests;
  if (!eggs.empty()) return eggs;
  // This list may be empty too; take_spot_or_free_cell then searches the grid.
  return stamped.candidates_of(Spot::CharaPos);
}

void write_minimap_walker(int minimap, Cell walker) {
  const Cell s = FloorGrid::screen_of(walker);
  frame::zl_map_add(minimap, "current_x", s.x);
  frame::zl_map_add(minimap, "current_y", s.y);
  // A walker on screen (2, 1) marks "2_1_visited", so its starting screen counts as visited from
  // the outset.
  frame::zl_map_add(minimap, std::to_string(s.x) + "_" + std::to_string(s.y) + "_visited", 1);
}

template <class Record, class Writer>
void write_kind(int objects, const char* count_key, const std::vector<Placed<Record>>& placed, Writer write) {
  // The place in the vector becomes the object's number in its keys, so the order of placing must
  // be kept up to here.
  for (size_t n = 0; n < placed.size(); ++n) write(objects, static_cast<int>(n), placed[n].record);
  write_count(objects, count_key, static_cast<int>(placed.size()));
}

std::vector<int> enabled_talk_kinds(int floor) {
  gamedata::FloorTalkTable t;
  gamedata::reward_text_prob_lv0(floor, t);
  std::vector<int> out;
  // The row count is capped at the table's size, and the kinds keep their table order.
  for (int i = 0; i < std::min(t.reward_texts, gamedata::kFloorTalkRows); ++i)
    if (t.reward_text_enabled[static_cast<size_t>(i)] == 1) out.push_back(t.reward_text_id[static_cast<size_t>(i)]);
  return out;
}

// The first row offered whose Game event is not done yet.
std::optional<FloorEvent> due_event(int floor) {
  gamedata::FloorEventTable t;
  gamedata::reward_event_lv0(floor, t);
  // Returning at the first match means one event per floor at most; with none due, populate_floor
  // places no rock.
  for (size_t i = 0; i < static_cast<size_t>(std::min(t.reward_events, gamedata::kFloorEventRows)); ++i)
    if (t.reward_event_available[i] == 1 && !gamedata::game_event_done(t.reward_event_game_id[i]))
      return FloorEvent{t.reward_event_game_id[i], t.reward_event_kind[i], t.reward_event_id[i],
                        t.reward_event_amount[i]};
  return std::nullopt;
}

std::vector<NpcRescuer> npc_rescuers() {
  std::vector<NpcRescuer> out;
  for (int id = 0; id < gamedata::state().game_npcs; ++id)
    out.push_back({id, static_cast<int>(gamedata::npc_get_version(id)), gamedata::npc_get_name(id)});
  return out;
}

}  // namespace

PopulationInputs population_inputs_now(int floor, bool tutorial, int rescuers, const RescuerCache& online) {
  // Everything is collected here so that placing needs only these inputs, the stamped floor and
  // the random generator.
  PopulationInputs in;
  in.floor = floor;
  in.tutorial = tutorial;
  in.zorlet_max_id = creatures::state().zorletMaxID;
  in.greeting_kinds = gamedata::state().greeting_kinds;
  in.talk_kinds = enabled_talk_kinds(floor);
  in.event = due_event(floor);
  gamedata::reward_items_prob_lv0(floor, in.chests);
  gamedata::reward_eggs_prob_lv0(floor, in.eggs);
  gamedata::enemies_prob_lv0(floor, in.enemies);
  in.rescuers = rescuers;
  in.online = online;
  in.npcs = npc_rescuers();
  return in;
}

PopulationCounts population_counts(const PopulationInputs& in, int screens, plat::Random& rng) {
  PopulationCounts c;
  // For 12 screens on floor 4 the first term is 12 to 15 and the floor adds 2, so 14 to 17 chests.
  // The draws in this function run in the order chests, eggs, monsters, coins.
  c.chests = ceil_int(screens * (1 + rng.real(kChestSpread))) + nearest(in.floor / 2.0);
  c.eggs = egg_count(in, screens, rng);
  // With the same 12 screens and floor 4 this is ceil(10.8 to 15.6) + 4, so 15 to 20 monsters; the
  // tutorial makes no draw.
  c.monsters = in.tutorial ? kTutorialMonsters
                           : ceil_int(screens * (kMonsterShare + rng.real(kMonsterSpread))) + in.floor;
  c.coin_seeds = ceil_int(screens * (kCoinSeedShare + rng.real(1))) + nearest(kCoinSeedsPerFloor * in.floor);
  c.rescuers = in.tutorial ? 0 : in.rescuers;
  c.crystals = crystal_count(in, screens);
  return c;
}

FloorPopulation populate_floor(FloorGrid& grid, StampedFloor& stamped, const PopulationInputs& in,
                               plat::Random& rng) {
  FloorPopulation pop;
  pop.counts = population_counts(in, grid.screens_w() * grid.screens_h(), rng);
  pop.decors = static_cast<int>(stamped.decors.size());
  // The walker goes first, while its own candidates are still untouched.
  pop.walker = take_spot_or_free_cell(grid, stamped.candidates_of(Spot::CharaPos), rng);
  place_rescuers(grid, stamped, in, pop, rng);
  // Must come before the chests, because place_chests looks at pop.rock to decide whether the
  // event's reward is put in one.
  if (in.event) place_rock(grid, stamped, pop, rng);
  place_chests(grid, stamped, in, pop, rng);
  place_eggs(grid, stamped, in, pop, rng);
  place_monsters(grid, stamped, in, pop, rng);
  place_crystals(grid, stamped, pop, rng);
  // Comes last because the stairs use the chest and egg spots the earlier steps left over.
  pop.stairs = take_spot_or_free_cell(grid, stairs_list(stamped, rng), rng);
  // Coins are not placed here: the whole candidate list is handed on with the number to draw from
  // it.
  pop.coin_seeds = stamped.candidates_of(Spot::Coin);
  pop.n_coins_to_gen = pop.counts.coin_seeds;
  return pop;
}

void write_population(int objects, int minimap, const FloorPopulation& pop) {
  write_count(objects, "decors", pop.decors);
  // Without a walker cell no current or visited screen is written.
  if (pop.walker) write_minimap_walker(minimap, *pop.walker);
  write_kind(objects, "npcs", pop.rescuers, write_rescuer_record);
  // The count is written even when it is 0, while the record needs a placed rock.
  write_count(objects, "rocks", pop.rock ? 1 : 0);
  if (pop.rock) write_rock_record(objects, pop.rock->record);
  write_kind(objects, "chests", pop.chests, write_chest_record);
  write_kind(objects, "eggs", pop.eggs, write_egg_record);
  write_kind(objects, "monsters", pop.monsters, write_monster_record);
  write_kind(objects, "chromacrystals", pop.crystals, write_crystal_record);
}

}  // namespace dungeon
