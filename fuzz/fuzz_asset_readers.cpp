// Feeds any text to the readers of the game's asset files: as a room file,
// as a path, and as the sprite and font manifests of a scratch game folder.
// Each reader must either refuse the text or give a value the game can use
// (a room with a positive size and speed, a path of finite length, sprites
// of at least one frame); an exception out of a reader, an abort or a
// sanitizer report is a failure.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/container_cleanup.h"
#include "fuzz/scratch_dir.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/path.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/textfile.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

void read_as_room(const std::string& text) {
  std::string error;
  auto room = plat::room_parse(text, &error);
  if (!room) {
    require(!error.empty());
    return;
  }
  require(room->width > 0 && room->height > 0 && room->speed > 0);
}

void read_as_path(const std::string& text) {
  const int id = plat::path_parse(text);
  if (id < 0) return;
  const plat::Path* path = plat::path_get(id);
  require(path != nullptr && std::isfinite(path->length()) && path->length() >= 0);
  plat::path_delete(id);
}

void read_as_manifests(const std::string& text) {
  require(plat::write_text("assets/sprites/sprites.json", text));
  require(plat::write_text("assets/fonts/fonts.json", text));
  plat::assets_reset();
  plat::assets_load_manifests();
  for (const std::string& name : plat::sprite_names()) {
    const plat::Sprite* s = plat::sprite(name);
    require(s != nullptr && s->frames >= 1 && s->width >= 0 && s->height >= 0);
  }
  plat::assets_reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::release_containers_at_exit();
  plat::log_set_quiet(true);
  // The manifests are shipped files; one scratch folder is both folders.
  plat::set_game_dir(fuzzsupport::scratch_dir());
  plat::set_data_dir(fuzzsupport::scratch_dir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  plat::log_clear();
  read_as_room(text);
  read_as_path(text);
  read_as_manifests(text);
  return 0;
}
