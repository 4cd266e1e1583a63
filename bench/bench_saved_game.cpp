#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/file_io.h"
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

// Writing the main set (the seven files and the cache into a journal slot,
// flushed once, then each file in place), durable on return.
void BM_SaveSet(benchmark::State& state) {
  fresh_game("/tmp/zorlets-bench-save/");
  for (auto _ : state) benchmark::DoNotOptimize(startup::zl_game_save_all());
}
BENCHMARK(BM_SaveSet)->Unit(benchmark::kMillisecond);

// The least a durable save of the same bytes can cost, for comparison: the
// seven files and the cache in one new file, written and fsync'd once.
void BM_SaveSetBytesInOneFlushedFile(benchmark::State& state) {
  fresh_game("/tmp/zorlets-bench-one-file/");
  startup::zl_game_save_all();
  std::string bytes;
  for (const char* name : {"savedata/zorlets", "savedata/decor", "savedata/inventory", "savedata/zorldex",
                           "savedata/notifications", "savedata/specialevents", "savedata/profile", "cache/rescuers"})
    bytes += plat::read_text(name).value_or("");
  const std::string path = plat::data_path("savedata/one_file");
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool ok = fd >= 0 && plat::write_all(fd, bytes) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    state.PauseTiming();
    if (!ok || ::unlink(path.c_str()) != 0) state.SkipWithError("cannot write the file");
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveSetBytesInOneFlushedFile)->Unit(benchmark::kMillisecond);

}  // namespace
