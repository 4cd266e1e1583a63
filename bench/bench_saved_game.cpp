#include <benchmark/benchmark.h>

#include <string>

#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace {

// A game as start-up leaves it, with a few Zorlets: the tables built, the
// player's containers made, the new game's content in.
void fresh_game(const std::string& dir) {
  plat::set_game_dir(ZL_GAME_DIR);
  plat::set_data_dir(dir);
  plat::make_dirs(dir);
  startup::reset_and_prepare_saved_game();
  startup::new_game();
  for (int k = 0; k < 12; ++k) creatures::zorlet_new(plat::Value(k % 20), plat::Value(0));
}

// Start-up's tables, the player's containers and a load of the main set.
void BM_StartUpTablesAndLoad(benchmark::State& state) {
  fresh_game("/tmp/zorlets-bench-startup/");
  startup::zl_game_save_all();
  for (auto _ : state) {
    startup::build_static_tables();
    startup::create_player_containers();
    benchmark::DoNotOptimize(startup::zl_game_load_all());
  }
}
BENCHMARK(BM_StartUpTablesAndLoad)->Unit(benchmark::kMillisecond);

// Writing the main set (seven files through temporary files, then the cache).
void BM_SaveSet(benchmark::State& state) {
  fresh_game("/tmp/zorlets-bench-save/");
  for (auto _ : state) benchmark::DoNotOptimize(startup::zl_game_save_all());
}
BENCHMARK(BM_SaveSet)->Unit(benchmark::kMillisecond);

// The same bytes written plainly, one file each, for comparison.
void BM_SaveSetBytesPlainly(benchmark::State& state) {
  fresh_game("/tmp/zorlets-bench-plain/");
  startup::zl_game_save_all();
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* name : {"zorlets", "decor", "inventory", "zorldex", "notifications", "specialevents", "profile"})
    files.emplace_back(std::string("savedata/") + name + "_plain", plat::read_text(std::string("savedata/") + name).value_or(""));
  for (auto _ : state)
    for (const auto& [name, text] : files) benchmark::DoNotOptimize(plat::write_text(name, text));
}
BENCHMARK(BM_SaveSetBytesPlainly)->Unit(benchmark::kMillisecond);

}  // namespace
