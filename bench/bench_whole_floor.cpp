// Whole dungeon floors: every stage of a new floor with both its files
// stored, and the restore of a stored floor from its files, over the
// template rooms as the game captures them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dungeon/coin_scatter.h"
#include "dungeon/floor_build.h"
#include "dungeon/floor_files.h"
#include "dungeon/floor_population.h"
#include "dungeon/floor_records.h"
#include "dungeon/kinds.h"
#include "dungeon/objects_file.h"
#include "dungeon/rescuer_request.h"
#include "dungeon/room_capture.h"
#include "dungeon/tile_file.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/ctrl_init.h"
#include "startup/rooms.h"

namespace {

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
// --- Whole floors -------------------------------------------------------------------

// A new game with the template rooms captured, once for every benchmark
// below, in a runtime of its own that stays current.
struct CapturedGame {
  plat::Runtime rt;
  CapturedGame() {
    plat::set_game_dir(ZL_GAME_DIR);
    plat::set_data_dir("/tmp/zorlets-bench-whole-floor/");
    plat::random_set_driver_seed(7);
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    plat::assets_load_manifests();
    dungeon::register_kinds();
    plat::rooms_load_dir(plat::game_path("assets/rooms"));
    plat::RoomDef start;
    start.name = "rmBenchStart";
    plat::room_add(start);
    rt.start_room(start.name);
    dungeon::room_capture_start();
    for (int i = 0; i < 400 && rt.room_name() != startup::kRoomWarnings; ++i) rt.frame(1.0 / 120);
    gamedata::state().minimap_data = plat::map_create();
  }
};

CapturedGame& captured_game() {
  static CapturedGame game;
  return game;
}

// Generates floor F (sized as on a first visit unless deeper floors were
// generated before) and, when `store`, stores both its files: the stages as
// the floor builder runs them, without the floor's objects in a room.
void generate_and_store(int floor, bool passed, plat::Random& rng, bool store = true) {
  const int objects = plat::map_create();
  const int minimap = gamedata::state().minimap_data;
  if (plat::KeyedMap* m = plat::map_get(minimap)) m->clear();
  startup::control_var_set(startup::flags::kFirstDungeonFloor, passed ? 1 : 0);
  startup::control_var_set(startup::flags::kSecondDungeonFloor, passed ? 1 : 0);
  dungeon::FloorBuild build(0, floor, objects, minimap);
  build.size_floor();
  build.stamp(rng);
  build.link(rng);
  const dungeon::RescuerPlan plan =
      dungeon::plan_rescuers(build.size().w, build.size().h, build.tutorial(), false, gamedata::state().game_npcs, rng);
  const auto in = dungeon::population_inputs_now(floor, build.tutorial(), plan.count, {});
  const auto pop = dungeon::populate_floor(build.grid(), build.stamped(), in, rng);
  dungeon::write_population(objects, minimap, pop);
  dungeon::CoinScatter coins(pop.coin_seeds, pop.n_coins_to_gen, floor, {});
  coins.run_all(build.grid(), rng);
  dungeon::write_coins(objects, coins.coins());
  const dungeon::FloorGrid& g = build.grid();
  if (!store) {
    plat::map_destroy(objects);
    return;
  }
  dungeon::TileFileWriter writer;
  writer.start(dungeon::tile_file_name(0), g.room_width() * dungeon::kCellPixels,
               g.room_height() * dungeon::kCellPixels, g.tiles());
  writer.finish();
  dungeon::save_objects_file(0, objects, minimap);
  plat::map_destroy(objects);
}

void BM_WholeFloor(benchmark::State& state) {
  captured_game();
  const int floor = static_cast<int>(state.range(0));
  const bool passed = state.range(1) != 0;
  const bool store = state.range(2) != 0;
  plat::Random rng;
  uint64_t seed = 1;
  for (auto _ : state) {
    rng.seed(seed++);
    generate_and_store(floor, passed, rng, store);
  }
}
// Args: floor, whether deeper floors were generated before, whether both
// files are stored (0: the stages alone).
BENCHMARK(BM_WholeFloor)
    ->Args({1, 0, 1})
    ->Args({2, 0, 1})
    ->Args({18, 1, 1})
    ->Args({18, 1, 0})
    ->Unit(benchmark::kMillisecond);

// Restoring floor 18 from its files: every tile line read and its blocked
// cells marked, the objects file decoded with its digest checked and every
// record read back.
void BM_RestoreFloor18(benchmark::State& state) {
  captured_game();
  plat::Random rng;
  rng.seed(18);
  generate_and_store(18, true, rng);
  for (auto _ : state) {
    dungeon::TileFileReader reader;
    if (!reader.open(dungeon::tile_file_name(0))) state.SkipWithError("no tile file");
    std::vector<uint8_t> move(static_cast<size_t>(reader.grid_width()) * reader.grid_height(), 0);
    const int w = reader.grid_width(), h = reader.grid_height();
    while (reader.step([&](const dungeon::TileLine& t) { dungeon::block_cells_under(t, w, h, move); }) ==
           dungeon::TileFileProgress::More) {
    }
    const std::string bytes = file_bytes(plat::data_path(dungeon::objects_file_name(0)));
    const auto decoded = dungeon::decode_objects_file(bytes);
    if (!decoded || !decoded->digest_matches) state.SkipWithError("objects file rejected");
    const dungeon::FloorRecords records = dungeon::read_floor_records(decoded->objects);
    benchmark::DoNotOptimize(records.coins.data());
    plat::map_destroy(dungeon::take_minimap(decoded->objects));
    plat::map_destroy(decoded->objects);
  }
}
BENCHMARK(BM_RestoreFloor18)->Unit(benchmark::kMillisecond);

}  // namespace
