#include <benchmark/benchmark.h>

#include <string>

#include "tests/battle/default_run.h"
#include "battle/battle_setup.h"
#include "battle/battle_flow.h"
#include "battle/monster_table.h"
#include "battle/skill_table.h"
#include "battle/state.h"
#include "battle/type_matrix.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "startup/battle_handover.h"
#include "startup/ctrl_init.h"

namespace {

// A new game with the battle's tables and a team of two at level 30.
void battle_game() {
  plat::set_game_dir(ZL_GAME_DIR);
  plat::set_data_dir("/tmp/zorlets-bench-battle/");
  plat::make_dirs("/tmp/zorlets-bench-battle/");
  startup::reset_and_prepare_saved_game();
  startup::new_game();
  battle::reset_state();
  battle::skills_load();
  battle::monsters_load();
  battle::type_matrix_create();
  plat::random_reset_all(20240613);
  auto& cr = creatures::state();
  cr.team_zorlets = 0;
  for (int kind : {0, 3}) {
    creatures::zorlet_new(plat::Value(kind), plat::Value(0));
    const int id = cr.zorletMaxID - 1;
    creatures::zorlet_grow(id);
    creatures::zorlet_levelup(id, 29);
    cr.team_zorlet[static_cast<size_t>(cr.team_zorlets++)] = 0;
  }
}

// Whole battles of the rules engine on default choices, every request
// answered at once: a team of two against five enemies of an area fight in
// waves of two, two and one, from the set-up to the exit's loading screen
// (the write-back and save after it are not the rules). The team is at
// the level cap, so no battle changes its records.
void BM_WholeBattle(benchmark::State& state) {
  battle_game();
  startup::BattleHandover& h = startup::battle_handover();
  h.battle_kind = startup::kBattleAreaFight;
  startup::handover_set_enemies({{startup::kEnemyZorlet, 19, 0, 0, 3, 1},
                                 {startup::kEnemyZorlet, 16, 0, 0, 2, 1},
                                 {startup::kEnemyZorlet, 15, 0, 0, 3, 1},
                                 {startup::kEnemyZorlet, 11, 0, 0, 2, 1},
                                 {startup::kEnemyMonster, 0, 0, 1, 1, 0}});
  h.dg_room_from = "rm_Map1";
  int64_t battles = 0, rounds = 0, won = 0;
  for (auto _ : state) {
    battle::BattleState s;
    if (!battle::battle_setup(s)) {
      state.SkipWithError("no battle");
      break;
    }
    battle::battle_start(s);
    if (battle::testrun::run_on_default_choices(s, battle::RequestKind::Loading) != battle::testrun::RunEnd::Exit) {
      state.SkipWithError("the battle did not end");
      break;
    }
    ++battles;
    rounds += s.rounds;
    won += s.outcome == battle::Outcome::Won ? 1 : 0;
    benchmark::DoNotOptimize(s.earned_exp);
  }
  state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
  state.counters["won"] = benchmark::Counter(static_cast<double>(won), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(battles);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
