/*
 * Scores exploration as points earned against points on offer. Four helpers add to one
 * ExplorationPoints, raising maximum for each goal they look at and points for those met, so their
 * order does not matter. The world passed in reaches just the boss-area helper; eggs, events and
 * shrines are looked up without it.
 */
#include "startup/exploration_progress.h"

#include <algorithm>
#include <cstddef>

#include "creatures/zorldex.h"
#include "gamedata/floor_reward_tables.h"
#include "gamedata/hooks.h"
#include "gamedata/world_graph.h"
#include "platform/value.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"

namespace startup {

namespace {

// What each achievement is worth.
constexpr int kKindPoints = 10;
constexpr int kStagePoints = 5;
constexpr int kStagesPerKind = 2;
constexpr int kShrinePoints = 10;
constexpr int kShrines = 4;
constexpr int kEventPoints = 6;
constexpr int kBossAreaPoints = 20;
constexpr int kBossFightPoints = 25;
// The boss area whose opening and won fight count: the only area fight the
// tables lead to.
constexpr int kBossArea = 2;

// A flag counts only at exactly 1; the 0 passed along is the default value.
bool flag_set(const std::string& name) { return control_var_get(name, plat::Value(0)).number() == 1; }

// Kinds, stages and their registered shares over the first floor's eggs.
void add_egg_catalogue(ExplorationPoints& p) {
  gamedata::FloorEggTable eggs;
  gamedata::reward_eggs_prob_lv0(0, 0, eggs);
  for (int row = 0; row < eggs.reward_eggs; ++row) {
    const int kind = eggs.reward_egg_kind[static_cast<size_t>(row)];
    // A row offers 10 + 5 x 2 = 20 points. A kind listed in two rows would count twice in both
    // sums, so points still cannot pass maximum.
    p.maximum += kKindPoints + kStagePoints * kStagesPerKind;
    if (creatures::zorldex_zorlet_is_registered(kind) == 1) p.points += kKindPoints;
    for (int stage = 0; stage < kStagesPerKind; ++stage)
      if (creatures::zorldex_stage_is_registered(kind, stage)) p.points += kStagePoints;
  }
}

void add_events(ExplorationPoints& p) {
  gamedata::FloorEventTable events;
  gamedata::reward_event_lv0(gamedata::FloorEventConditions{}, events);
  for (int row = 0; row < events.reward_events; ++row) {
    p.maximum += kEventPoints;
    if (gamedata::game_event_done(events.reward_event_game_id[static_cast<size_t>(row)])) p.points += kEventPoints;
  }
}

void add_shrines(ExplorationPoints& p) {
  p.maximum += kShrinePoints * kShrines;
  for (int shrine = 0; shrine < kShrines; ++shrine)
    if (flag_set(flags::shrine_enabled(shrine))) p.points += kShrinePoints;
}

void add_boss_area(int world, ExplorationPoints& p) {
  p.maximum += kBossAreaPoints + kBossFightPoints;
  if (gamedata::level_is_unlocked(world, kBossArea) == 1) p.points += kBossAreaPoints;
  if (flag_set(flags::zorlet_fight(world, kBossArea))) p.points += kBossFightPoints;
}

}  // namespace

ExplorationPoints exploration_points(int world) {
  ExplorationPoints p;
  add_egg_catalogue(p);
  add_shrines(p);
  add_events(p);
  add_boss_area(world, p);
  return p;
}

int exploration_percentage(int world) {
  const ExplorationPoints p = exploration_points(world);
  if (p.maximum <= 0) return 0;
  // Multiplying first keeps the fraction: 130 of 325 points gives 13000 / 325 = 40, while 130 /
  // 325 would be 0 in integers. The result rounds down, so 324 of 325 still reads 99.
  return std::min(100, 100 * p.points / p.maximum);
}

std::string exploration_percentage_text(int world) { return std::to_string(exploration_percentage(world)) + "%"; }

}  // namespace startup
