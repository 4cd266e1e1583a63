// Feeds damaged and hostile floor files to the floor readers. The first
// byte of an input picks what the rest is: 0 a tile file, read through with
// every blocking tile marked in a walker's grid; 1 an objects file, decoded
// and every record read back; 2 a rescuer's name as a server might send
// it, stored in an objects file that must decode with its digest matching.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dungeon/floor_files.h"
#include "dungeon/floor_records.h"
#include "dungeon/objects_file.h"
#include "dungeon/tile_file.h"
#include "frame/asset_registry.h"
#include "fuzz/container_cleanup.h"
#include "fuzz/scratch_dir.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace {

// Every tile handed over names a tile set the game has and covers cells;
// the marks stay inside the grid (the sanitizer checks the writes).
void read_tile_file(std::string_view bytes) {
  const std::string name = dungeon::tile_file_name(0);
  if (!plat::write_text(name, bytes)) std::abort();
  dungeon::TileFileReader r;
  if (!r.open(name)) return;
  if (r.grid_width() <= 0 || r.grid_height() <= 0) std::abort();
  std::vector<uint8_t> move(static_cast<std::size_t>(r.grid_width()) * r.grid_height(), 0);
  auto add = [&](const dungeon::TileLine& t) {
    if (!frame::tileset_name(t.set) || t.width <= 0 || t.height <= 0) std::abort();
    dungeon::block_cells_under(t, r.grid_width(), r.grid_height(), move);
  };
  while (r.step(add) == dungeon::TileFileProgress::More) {
  }
}

void read_objects_file(std::string_view bytes) {
  const auto decoded = dungeon::decode_objects_file(bytes);
  if (!decoded) return;
  if (!plat::map_exists(decoded->objects)) std::abort();
  const int minimap = dungeon::take_minimap(decoded->objects);
  if (!plat::map_exists(minimap)) std::abort();
  (void)dungeon::read_floor_records(decoded->objects);
}

// Whatever bytes a name holds, the stored text passes its own digest.
void store_name(std::string_view name) {
  const int objects = plat::map_create();
  const int minimap = plat::map_create();
  dungeon::RescuerRecord r;
  r.name = std::string(name);
  dungeon::write_rescuer_record(objects, 0, r);
  dungeon::write_count(objects, "npcs", 1);
  const auto decoded =
      dungeon::decode_objects_file(dungeon::encode_objects_file(objects, minimap, dungeon::ObjectsFileEnd::ZeroByte));
  if (!decoded || !decoded->digest_matches) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::release_containers_at_exit();
  plat::log_set_quiet(true);
  plat::set_data_dir(fuzzsupport::scratch_dir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  plat::containers_reset();
  switch (data[0] % 3) {
    case 0: read_tile_file(rest); break;
    case 1: read_objects_file(rest); break;
    default: store_name(rest); break;
  }
  return 0;
}
