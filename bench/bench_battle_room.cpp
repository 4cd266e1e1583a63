// One frame of the battle room, headless, step and draw: two team members
// against the first wave of a hand-over of one enemy (a wave of one) or of
// three (a wave of two), with the background, the figures and every status
// panel shown, once while the log waits for a tap and once with the first
// member's action menu open. The argument is how many enemies are handed
// over, so the two sizes of wave compare frame for frame. Last, a whole
// battle played through against each hand-over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/driver.h"
#include "battle/battle_log_widget.h"
#include "battle/battle_state.h"
#include "battle/ctrl_battle.h"
#include "battle/obj_battle_creature.h"
#include "battle/zorlet_battle_status.h"
#include "bench/headless_game.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "frame/boton_hex.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/ctrl_init.h"
#include "startup/rooms.h"
#include "startup/strings_loader.h"

namespace {

constexpr int kTeam = 2;
constexpr int kMemberLevel = 20;
constexpr int kEnemyLevel = 20;
constexpr int kReadyLimit = 3000;

// A new game with two hatched members at level 20, its texts loaded, and
// the hand-over of a wild-monster battle against `enemies` Zorlets of their
// level.
void battle_game(plat::Runtime& rt, const std::string& data_dir, int enemies) {
  benchgame::start_headless_game(data_dir, 20);
  startup::reset_and_prepare_saved_game();
  startup::new_game();
  auto& cr = creatures::state();
  for (int m = 0; m < kTeam; ++m) {
    creatures::zorlet_new(plat::Value(m), plat::Value(0));
    const int zorlet = cr.zorletMaxID - 1;
    creatures::zorlet_grow(zorlet);
    creatures::zorlet_levelup(zorlet, kMemberLevel - 1);
    cr.team_zorlet[static_cast<size_t>(m)] = zorlet;
  }
  cr.team_zorlets = kTeam;
  std::vector<startup::HandoverEnemy> handed;
  for (int e = 0; e < enemies; ++e) handed.push_back({startup::kEnemyZorlet, e, 0, 0, kEnemyLevel, 0});
  startup::handover_set_enemies(handed);
  startup::BattleHandover& h = startup::battle_handover();
  h.battle_kind = startup::kBattleWildMonster;
  h.dg_room_from = startup::kRoomRefuge;
  // The texts, loaded in full in a blank room before the battle.
  plat::RoomDef start;
  start.name = "rmBenchBattleStart";
  plat::room_add(start);
  rt.start_room(start.name);
  rt.create<startup::objSystemStringsLoader>(0, 0)->persistent = true;
  for (int i = 0; i < kReadyLimit && rt.count<startup::objSystemStringsLoader>() > 0; ++i) rt.frame(1.0 / 60);
  rt.goto_room(startup::kRoomBattle);
}

// The battle room entered headless, with the pixman drawing, on a game of
// its own, against the first wave of `enemies` handed over.
struct BattleStage {
  plat::Backend backend{plat::BackendOptions{true, 854, 480, "bench"}};
  plat::Runtime rt;
  int wave = 0;
  BattleStage(const std::string& data_dir, int enemies) : wave(std::min(enemies, battle::kMaxWave)) {
    rt.set_gfx(backend.gfx());
    rt.set_deterministic(true);
    battle_game(rt, data_dir, enemies);
  }
};

// Why the stage is not the one measured, or "" when the figures and
// panels of both sides are there and the first wave has `wave` enemies.
std::string stage_fault(plat::Runtime& rt, int wave) {
  const auto* c = rt.first<battle::CTRLBattle>();
  if (!c) return "no battle controller in " + rt.room_name();
  if (c->battle.team_count != kTeam || c->battle.n_creatures != kTeam + wave)
    return "the battle holds " + std::to_string(c->battle.n_creatures) + " fighters";
  if (rt.count<battle::objBattleCreature>() != kTeam + wave) return "the figures are missing";
  if (rt.count<battle::ZorletBattleStatus>() != kTeam + wave) return "the status panels are missing";
  return "";
}

// True while a log shows lines and waits.
bool log_shown(plat::Runtime& rt) {
  const auto* c = rt.first<battle::CTRLBattle>();
  const battle::ui::BattleLog* l = c ? battle::ui::log_checked(c->myLog) : nullptr;
  return l && l->model.shown > 0;
}

// The option buttons of the action menu: hexagons the controller owns.
int menu_buttons(plat::Runtime& rt) {
  const auto* c = rt.first<battle::CTRLBattle>();
  if (!c) return 0;
  int n = 0;
  rt.each<frame::BotonHex>([&](frame::BotonHex& b) {
    if (b.myCTRL == c->id && b.ok == 1) ++n;
  });
  return n;
}

// Frames measured with the stage as it stands, once what has just been
// made has faded in and settled; the counters say what shows.
void measure(benchmark::State& state, BattleStage& stage) {
  plat::Runtime& rt = stage.rt;
  for (int i = 0; i < 60; ++i) rt.frame(1.0 / rt.room_speed());
  for (auto _ : state) rt.frame(1.0 / rt.room_speed());
  if (const std::string fault = stage_fault(rt, stage.wave); !fault.empty())
    state.SkipWithError(("the stage changed: " + fault).c_str());
  state.counters["figures"] = rt.count<battle::objBattleCreature>();
  state.counters["panels"] = rt.count<battle::ZorletBattleStatus>();
  const auto* c = rt.first<battle::CTRLBattle>();
  state.counters["log"] = log_shown(rt) ? 1 : 0;
  state.counters["log_open"] = c && battle::ui::log_checked(c->myLog) ? 1 : 0;
  state.counters["menu"] = menu_buttons(rt);
  state.counters["instances"] = rt.instance_count();
  plat::assets_release_gpu();
}

// One step of the player's side: a member choosing takes a basic attack on
// its default target (the remembered option opens its page at one tap, the
// page chooses the target), and a ready log is tapped past its line.
void play_one_step(plat::Runtime& rt) {
  auto* c = rt.first<battle::CTRLBattle>();
  if (!c) return;
  if (c->wait == battle::PumpWait::Choose && c->ok == 1 && menu_buttons(rt) > 0) {
    c->send_command("mnBasicAttack");
    c->send_command("mnDo");
  } else if (battle::ui::BattleLog* l = battle::ui::log_checked(c->myLog); l && c->wait == battle::PumpWait::Log && l->model.ok) {
    l->advance(true);
  }
}

// Plays frames, the player's side as above, until `done` holds.
template <class F>
bool play_until(plat::Runtime& rt, F done) {
  for (int i = 0; i < kReadyLimit && !done(); ++i) {
    play_one_step(rt);
    rt.frame(1.0 / rt.room_speed());
  }
  return done();
}

// Why the stage is not the one measured: where the battle waits instead.
std::string round_fault(plat::Runtime& rt, int wave, const char* what) {
  const auto* c = rt.first<battle::CTRLBattle>();
  if (!c) return std::string("no battle controller in ") + rt.room_name();
  return std::string("the battle never came to ") + what + " (it waits on " + battle::pump_wait_name(c->wait) +
         "; " + stage_fault(rt, wave) + ")";
}

// The first actions' log lines, waiting for a tap that never comes: the
// bar is out, the log strip, figures, panels and background show.
void BM_BattleLogFrame(benchmark::State& state) {
  BattleStage stage("/tmp/zorlets-bench-battle-log/", static_cast<int>(state.range(0)));
  plat::Runtime& rt = stage.rt;
  // Both members choose by the menu; the first line of the round shows.
  const auto waits_on_log = [&] {
    const auto* c = rt.first<battle::CTRLBattle>();
    return c && c->battle.rounds >= 1 && c->wait == battle::PumpWait::Log && log_shown(rt) && stage_fault(rt, stage.wave).empty();
  };
  bool chose = false;
  const auto chosen_then_log = [&] {
    const auto* c = rt.first<battle::CTRLBattle>();
    chose = chose || (c && c->wait == battle::PumpWait::BarOut);
    return chose && waits_on_log();
  };
  for (int i = 0; i < kReadyLimit && !chosen_then_log(); ++i) {
    if (!chose) play_one_step(rt);
    rt.frame(1.0 / rt.room_speed());
  }
  if (!chosen_then_log()) {
    state.SkipWithError(round_fault(rt, stage.wave, "its log").c_str());
    return;
  }
  measure(state, stage);
}
BENCHMARK(BM_BattleLogFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The first member's turn: after the intro, with the bar slid in, the
// action menu's option buttons shown over both sides' figures and panels.
// The log is not up here: each round's log closes when the next round
// starts, so the log's frame is measured on its own above.
void BM_BattleMenuFrame(benchmark::State& state) {
  BattleStage stage("/tmp/zorlets-bench-battle-menu/", static_cast<int>(state.range(0)));
  plat::Runtime& rt = stage.rt;
  const auto menu_open = [&] {
    const auto* c = rt.first<battle::CTRLBattle>();
    return c && c->wait == battle::PumpWait::Choose && c->ok == 1 && menu_buttons(rt) > 0 && stage_fault(rt, stage.wave).empty();
  };
  if (!play_until(rt, menu_open)) {
    state.SkipWithError(round_fault(rt, stage.wave, "the action menu").c_str());
    return;
  }
  measure(state, stage);
}
BENCHMARK(BM_BattleMenuFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Far more frames than the battle takes when played as above.
constexpr int kBattleFrameLimit = 20000;

// A whole battle played through, from the room's first frame to the
// controller's end, the intro, menus, attacks and logs all counted: the
// frames per second it ran at (items), how many frames it took and the most
// instances alive at once. Three enemies come in two waves and take longer
// to beat, but should cost no more per frame than one.
void BM_BattlePlayedThrough(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  int64_t frames = 0;
  int most_instances = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto stage = std::make_unique<BattleStage>("/tmp/zorlets-bench-battle-played/", enemies);
    plat::Runtime& rt = stage->rt;
    rt.frame(1.0 / rt.room_speed());
    const auto* c = rt.first<battle::CTRLBattle>();
    const plat::InstanceId ctrl = c ? c->id : plat::kNoone;
    state.ResumeTiming();
    int n = 0;
    for (; n < kBattleFrameLimit && rt.exists(ctrl); ++n) {
      play_one_step(rt);
      rt.frame(1.0 / rt.room_speed());
      most_instances = std::max(most_instances, rt.instance_count());
    }
    state.PauseTiming();
    frames += n;
    const bool ended = !rt.exists(ctrl);
    plat::assets_release_gpu();
    stage.reset();
    state.ResumeTiming();
    if (!ended) {
      state.SkipWithError("the battle never ended");
      return;
    }
  }
  state.SetItemsProcessed(frames);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["most_instances"] = most_instances;
}
BENCHMARK(BM_BattlePlayedThrough)->Arg(1)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
