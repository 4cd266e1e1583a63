#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dungeon/floor_files.h"
#include "dungeon/floor_records.h"
#include "dungeon/objects_file.h"
#include "dungeon/tile_file.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "tests/dungeon/floor_sample.h"

namespace {

// Floor 18 (7 x 4 screens) as the generator stores it, in a data folder of
// the benchmarks' own.
const sample::Floor& stored_floor() {
  static const sample::Floor f = [] {
    plat::set_game_dir(ZL_GAME_DIR);
    plat::set_data_dir("/tmp/zorlets-bench-floor/");
    plat::make_dirs("/tmp/zorlets-bench-floor/");
    return sample::make_floor(18, 18);
  }();
  return f;
}

// The tile file of floor 18 written whole, 300 lines a step, then put in
// place over the last one.
void BM_FloorTileFileWrite(benchmark::State& state) {
  const sample::Floor& f = stored_floor();
  const std::string name = dungeon::tile_file_name(0);
  std::size_t lines = 0;
  for (auto _ : state) {
    dungeon::TileFileWriter w;
    w.start(name, f.room_w_px, f.room_h_px, f.tiles);
    if (w.finish() != dungeon::TileFileProgress::Done) state.SkipWithError("tile file not written");
    lines = w.line_count();
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_FloorTileFileWrite)->Unit(benchmark::kMicrosecond);

// The tile file of floor 18 read back, every tile's blocked cells marked in
// the walker's grid.
void BM_FloorTileFileRead(benchmark::State& state) {
  const sample::Floor& f = stored_floor();
  const std::string name = dungeon::tile_file_name(0);
  dungeon::TileFileWriter w;
  w.start(name, f.room_w_px, f.room_h_px, f.tiles);
  w.finish();
  for (auto _ : state) {
    dungeon::TileFileReader r;
    if (!r.open(name)) state.SkipWithError("tile file not read");
    std::vector<uint8_t> move(static_cast<std::size_t>(r.grid_width()) * r.grid_height(), 0);
    int tiles = 0;
    auto add = [&](const dungeon::TileLine& t) {
      ++tiles;
      dungeon::block_cells_under(t, r.grid_width(), r.grid_height(), move);
    };
    while (r.step(add) == dungeon::TileFileProgress::More) {
    }
    benchmark::DoNotOptimize(tiles);
    benchmark::DoNotOptimize(move.data());
  }
}
BENCHMARK(BM_FloorTileFileRead)->Unit(benchmark::kMicrosecond);

// The objects file of floor 18 encoded with its digest (args: 1 with the
// zero byte) and stored whole, as leaving the floor stores it.
void BM_FloorObjectsFileWrite(benchmark::State& state) {
  const sample::Floor& f = stored_floor();
  const auto end = state.range(0) ? dungeon::ObjectsFileEnd::ZeroByte : dungeon::ObjectsFileEnd::Digest;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = dungeon::encode_objects_file(f.objects, f.minimap, end);
    bytes = text.size();
    if (!plat::write_text_atomic(dungeon::objects_file_name(0), text)) state.SkipWithError("objects file not written");
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FloorObjectsFileWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The objects file of floor 18 read, its digest checked, its minimap taken
// out and every record read back.
void BM_FloorObjectsFileRead(benchmark::State& state) {
  const sample::Floor& f = stored_floor();
  dungeon::save_objects_file(0, f.objects, f.minimap);
  for (auto _ : state) {
    const auto bytes = plat::read_text(dungeon::objects_file_name(0));
    const auto decoded = bytes ? dungeon::decode_objects_file(*bytes) : std::nullopt;
    if (!decoded || !decoded->digest_matches) {
      state.SkipWithError("objects file not restored");
      break;
    }
    const int minimap = dungeon::take_minimap(decoded->objects);
    benchmark::DoNotOptimize(dungeon::read_floor_records(decoded->objects));
    plat::map_destroy(minimap);
    plat::map_destroy(decoded->objects);
  }
}
BENCHMARK(BM_FloorObjectsFileRead)->Unit(benchmark::kMicrosecond);

}  // namespace
