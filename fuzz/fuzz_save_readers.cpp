// Feeds damaged and hostile save sets to the start-up reader. One input is
// up to eight files, in this order: the seven files of the main set, then
// the rescuers cache. Files are separated by a line holding only "%%"; the
// line break before it belongs to the separator, so "a\n%%\n" is the file
// "a". An empty part leaves its file out of the data folder (an empty file
// reads as "\r"); parts after the eighth stay in the eighth file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "creatures/state.h"
#include "frame/state.h"
#include "fuzz/container_cleanup.h"
#include "fuzz/scratch_dir.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace {

constexpr std::array<const char*, 8> kFiles = {
    "savedata/zorlets",       "savedata/decor",         "savedata/inventory", "savedata/zorldex",
    "savedata/notifications", "savedata/specialevents", "savedata/profile",   "cache/rescuers"};

constexpr std::string_view kSeparator = "%%\n";

std::vector<std::string_view> split_parts(std::string_view in) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  std::size_t line = 0;
  while (parts.size() + 1 < kFiles.size()) {
    if (in.compare(line, kSeparator.size(), kSeparator) == 0) {
      const std::size_t end = line == start ? line : line - 1;
      parts.push_back(in.substr(start, end - start));
      start = line = line + kSeparator.size();
      continue;
    }
    const std::size_t next = in.find('\n', line);
    if (next == std::string_view::npos) break;
    line = next + 1;
  }
  parts.push_back(in.substr(start));
  return parts;
}

// What the start controller does before it reads a set, from a fresh game:
// every state and container gone, the tables rebuilt, the player's
// containers made empty. Doing it for every input keeps memory flat.
void fresh_start_up() {
  plat::containers_reset();
  plat::log_clear();
  startup::reset_and_prepare_saved_game();
}

void lay_out_files(std::string_view input) {
  const std::vector<std::string_view> parts = split_parts(input);
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    plat::file_delete(kFiles[i]);
    if (i < parts.size() && !parts[i].empty() && !plat::write_text(kFiles[i], parts[i])) std::abort();
  }
}

// Whatever the files held, the reader keeps the team within its slots.
void check_loaded_state(int result) {
  const creatures::State& c = creatures::state();
  const bool team_fits = c.team_zorlets >= 0 && c.team_zorlets <= static_cast<int>(c.team_zorlet.size());
  if ((result != 0 && result != 1) || !team_fits) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::release_containers_at_exit();
  plat::log_set_quiet(true);
  plat::set_data_dir(fuzzsupport::scratch_dir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fresh_start_up();
  lay_out_files(std::string_view(reinterpret_cast<const char*>(data), size));
  check_loaded_state(startup::zl_game_load_all());
  return 0;
}
