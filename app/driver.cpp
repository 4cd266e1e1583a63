#include "app/driver.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "app/first_room.h"
#include "battle/startup_links.h"
#include "creatures/frame_links.h"
#include "dungeon/kinds.h"
#include "gamedata/currencies.h"
#include "startup/links.h"
#include "startup/rooms.h"
#include "startup/settings.h"
#include "startup/state_dump_fields.h"
#include "app/script.h"
#include "platform/assets.h"
#include "platform/async_file.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_loop.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"

namespace app {

namespace {

void set_time_zone(const std::string& zone) {
  ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
}

// Everything that makes a run repeatable: clock, zone, language, display,
// random numbers, network and the data folder.
void apply_environment(const Options& o) {
  plat::set_data_dir(o.data_dir ? *o.data_dir : plat::default_data_dir());
  plat::make_dirs(plat::data_dir());
  if (o.tz) set_time_zone(*o.tz);
  else if (o.headless) set_time_zone("UTC");
  if (o.clock) plat::clock_set_simulated(*parse_utc_clock(*o.clock));
  else if (o.headless) plat::clock_set_simulated(static_cast<double>(std::time(nullptr)));
  if (o.lang) plat::set_device_language(*o.lang);
  else if (o.headless) plat::set_device_language("en");
  if (o.display) plat::set_display_size(o.display->first, o.display->second);
  if (o.seed) {
    plat::random_reset_all(*o.seed);
    plat::random_set_driver_seed(*o.seed);
  } else {
    plat::rules_random().reseed_from_clock();
    plat::looks_random().reseed_from_clock();
  }
  plat::set_open_url_log_only(o.headless);
  plat::http().set_network_enabled(!o.headless || o.server.has_value());
  plat::http().set_server_url(o.server ? *o.server : std::string(startup::settings::kServerHost));
}

void add_driver_fields(plat::Runtime& runtime) {
  plat::state_dump_add("frame", [&runtime] { return std::to_string(runtime.frame_number()); });
  plat::state_dump_add("room", [&runtime] { return plat::json_quote(runtime.room_name()); });
  plat::state_dump_add("instance_count", [&runtime] { return std::to_string(runtime.instance_count()); });
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text << '\n';
  return static_cast<bool>(out);
}

}  // namespace

void register_game() {
  static bool done = false;
  if (done) return;
  done = true;
  register_first_room();
  startup::register_startup_rooms();
  creatures::connect_to_frame();
  gamedata::connect_currencies_to_status_bar();
  battle::connect_to_startup();
  dungeon::register_kinds();
  startup::connect_saved_game();
}

std::string first_room() { return startup::kRoomInit; }

int run(const Options& o) {
  Script script;
  if (o.script) {
    std::string error;
    auto parsed = Script::load(*o.script, error);
    if (!parsed) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }
  for (const auto& [frame, path] : o.shots) script.add_shot(frame, path);

  apply_environment(o);
  plat::Backend backend(plat::BackendOptions{o.headless, 854, 480, "Zorlets"});
  if (!backend.ok()) {
    std::fprintf(stderr, "zorlets: cannot start graphics\n");
    return 1;
  }
  if (int w = 0, h = 0; !o.display && backend.desktop_size(w, h)) plat::set_display_size(w, h);
  plat::audio().init(!o.headless);
  plat::Runtime runtime;
  runtime.set_gfx(backend.gfx());
  runtime.set_deterministic(o.headless);
  plat::random_set_frame_provider([&runtime] { return static_cast<int64_t>(runtime.frame_number()); });
  plat::assets_load_manifests();
  plat::rooms_load_dir(plat::game_path("assets/rooms"));
  register_game();
  add_driver_fields(runtime);
  startup::add_state_dump_fields();

  const std::string start = o.room ? *o.room : first_room();
  if (!runtime.start_room(start)) {
    std::fprintf(stderr, "zorlets: unknown room %s\n", start.c_str());
    return 2;
  }
  plat::LoopOptions loop;
  loop.frames = o.frames;
  loop.before_frame = [&](uint64_t f) { script.apply_before(f, runtime); };
  loop.after_frame = [&](uint64_t f) {
    for (const auto& path : script.shots_after(f)) backend.gfx()->save_png(path);
  };
  plat::run_loop(runtime, backend, loop);

  int rc = 0;
  if (o.dump_state && !write_file(*o.dump_state, plat::state_dump_json())) {
    std::fprintf(stderr, "zorlets: cannot write %s\n", o.dump_state->c_str());
    rc = 1;
  }
  plat::async_files().wait_idle();
  plat::http().shutdown();
  plat::audio().shutdown();
  plat::random_set_frame_provider(nullptr);
  plat::assets_release_gpu();
  plat::state_dump_remove("frame");
  plat::state_dump_remove("room");
  plat::state_dump_remove("instance_count");
  return rc;
}

}  // namespace app
