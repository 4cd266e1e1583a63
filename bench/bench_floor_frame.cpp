// One frame of play on floor 18, headless, step and draw: the walker kept
// walking with the arrow keys, every monster of the floor stepping with it
// and the screen bookkeeping culling whenever it enters another screen.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/driver.h"
#include "bench/headless_game.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_team.h"
#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_monster.h"
#include "dungeon/map_rooms.h"
#include "dungeon/room_adjust.h"
#include "dungeon/room_capture.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/ctrl_init.h"
#include "startup/rooms.h"
#include "startup/strings_loader.h"

namespace {

constexpr int kFloor = 18;
constexpr int kStarterKind = 5;
constexpr int kReadyLimit = 2000;

// A hatched new game, past the first floors, whose next entry into the
// dungeon generates floor 18 anew.
void floor_18_game(const std::string& data_dir) {
  benchgame::start_headless_game(data_dir, 18);
  startup::reset_and_prepare_saved_game();
  startup::new_game();
  creatures::zorlet_new(plat::Value(kStarterKind), plat::Value(0));
  creatures::state().team_zorlets = 1;
  creatures::state().team_zorlet[0] = 0;
  for (int id : creatures::team_ids()) creatures::zorlet_grow(id);
  startup::control_var_set(startup::flags::kFirstDungeonFloor, plat::Value(1));
  startup::control_var_set(startup::flags::kSecondDungeonFloor, plat::Value(1));
  gamedata::State& g = gamedata::state();
  g.dungeon_id = 0;
  g.dungeon_floor[0] = kFloor;
  g.dungeon_floor_record[0] = kFloor;
  g.dungeon_upstairs[0] = 1;      // the stored floor, if any, is let go
  g.dungeon_check_shrine[0] = 0;  // and the same floor made anew
}

// Keeps the walker walking: holds one arrow key while the cell ahead is
// open, and turns to the next open direction counter-clockwise when not.
class Wanderer {
 public:
  void before_frame(plat::Runtime& rt) {
    const auto* walker = rt.first<dungeon::objDungeonChara>();
    const auto* ctrl = rt.first<dungeon::CTRL_Dungeon>();
    if (!walker || !ctrl) return;
    for (int turn = 0; turn < 4 && ctrl->walker_blocked(walker->dest_x_, walker->dest_y_, kFacings[held_]); ++turn)
      held_ = (held_ + 1) % 4;
    for (int k = 0; k < 4; ++k) rt.input().key_event(kKeys[k], k == held_);
  }

 private:
  static constexpr std::array<double, 4> kFacings = {0, 90, 180, 270};
  static constexpr std::array<plat::Key, 4> kKeys = {plat::Key::Right, plat::Key::Up, plat::Key::Left,
                                                     plat::Key::Down};
  int held_ = 0;
};

// True once the floor is handed to play: the walker free to move.
bool playing(plat::Runtime& rt) {
  const auto* walker = rt.first<dungeon::objDungeonChara>();
  return rt.room_name() == dungeon::kRoomFloor && walker && walker->move_enabled == 1;
}

void BM_Floor18Frame(benchmark::State& state) {
  floor_18_game("/tmp/zorlets-bench-floor-frame/");
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "bench"});
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.set_deterministic(true);
  // The template rooms captured as start-up captures them, from a blank
  // room, before the floor is entered.
  plat::RoomDef start;
  start.name = "rmBenchFloorStart";
  plat::room_add(start);
  rt.start_room(start.name);
  dungeon::room_capture_start();
  for (int i = 0; i < kReadyLimit && rt.room_name() != startup::kRoomWarnings; ++i) rt.frame(1.0 / 120);
  // The UI texts, loaded in full before the floor (the floor draws some).
  rt.create<startup::objSystemStringsLoader>(0, 0)->persistent = true;
  rt.goto_room(dungeon::kRoomFloor);
  const auto ready = [&] { return playing(rt) && rt.count<startup::objSystemStringsLoader>() == 0; };
  for (int i = 0; i < kReadyLimit && !ready(); ++i) rt.frame(1.0 / rt.room_speed());
  if (!ready()) {
    state.SkipWithError(("floor 18 never came to play: " + rt.room_name()).c_str());
    return;
  }
  // The monsters wander but never start a battle, which would end the
  // floor: those culled are woken for it and the culling run again.
  const auto is_monster = [](const plat::Instance& i) { return dynamic_cast<const dungeon::DO_Monster*>(&i); };
  rt.activate_all(is_monster);
  rt.each<dungeon::DO_Monster>([](dungeon::DO_Monster& m) { m.toDie = 1; });
  dungeon::room_adjust_instances2();
  Wanderer wanderer;
  int steps = 0;
  for (auto _ : state) {
    wanderer.before_frame(rt);
    rt.frame(1.0 / rt.room_speed());
    steps += rt.first<dungeon::objDungeonChara>()->doMove;
  }
  if (rt.room_name() != dungeon::kRoomFloor) state.SkipWithError("the floor was left");
  state.counters["monsters"] = gamedata::state().floor_summary.monsters;
  state.counters["texts"] = plat::map_exists(frame::state().db_system_strings) ? static_cast<double>(plat::map_get(frame::state().db_system_strings)->size()) : 0;
  state.counters["active"] = static_cast<double>(rt.count<dungeon::DO_Monster>());
  state.counters["moving"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  plat::assets_release_gpu();
}
BENCHMARK(BM_Floor18Frame)->Unit(benchmark::kMillisecond);

}  // namespace
