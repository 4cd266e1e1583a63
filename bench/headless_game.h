#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/driver.h"
#include "platform/assets.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/room.h"

namespace benchgame {

// The game as the headless driver starts it, on a fresh data folder, with
// every random stream seeded by `seed`.
inline void start_headless_game(const std::string& data_dir, uint64_t seed) {
  plat::set_game_dir(ZL_GAME_DIR);
  std::filesystem::remove_all(data_dir);
  plat::set_data_dir(data_dir);
  plat::make_dirs(data_dir);
  ::setenv("TZ", "UTC", 1);
  plat::clock_set_simulated(1767607200.0);
  plat::set_device_language("en");
  plat::random_reset_all(seed);
  plat::http().set_network_enabled(false);
  plat::assets_load_manifests();
  plat::rooms_load_dir(plat::game_path("assets/rooms"));
  app::register_game();
}

}  // namespace benchgame
