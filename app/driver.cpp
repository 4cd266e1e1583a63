/*
 * Carries one run of the game from parsed options to an exit code. The script and the data folder
 * are checked first, then the process-wide settings are applied, and only then are the back end,
 * the runtime and the registered rooms brought up. The frame loop calls the script before a frame
 * and the screenshot taker after it. Once the loop ends, the state dump is written while the
 * runtime still exists, and the services are shut down. Exit code 2 stands for a bad script,
 * screenshot frame or room name, 1 for a folder, graphics, screenshot or dump that failed.
 */
#include "app/driver.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>

#include "app/first_room.h"
#include "battle/rooms.h"
#include "battle/startup_links.h"
#include "creature_screens/dungeon_links.h"
#include "creature_screens/startup_links.h"
#include "home/inventory_screen_links.h"
#include "home/rooms.h"
#include "online/inbox_links.h"
#include "online/festival_links.h"
#include "online/notification_links.h"
#include "creatures/frame_links.h"
#include "dungeon/kinds.h"
#include "gamedata/currencies.h"
#include "online/order_links.h"
#include "online/rescuer_card_links.h"
#include "startup/links.h"
#include "startup/rooms.h"
#include "startup/settings.h"
#include "startup/settings_dump_fields.h"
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

// The 1 makes setenv replace a TZ already in the environment; tzset then makes the C library read
// it again.
void set_time_zone(const std::string& zone) {
  ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
}

// The data folder made (private to the player) and tried for writing; a
// run that cannot save must not look like one that can.
bool prepare_data_dir(const Options& o) {
  plat::set_data_dir(o.data_dir ? *o.data_dir : plat::default_data_dir());
  const std::string& dir = plat::data_dir();
  if (plat::make_dirs(dir) && plat::folder_is_writable(dir)) return true;
  std::fprintf(stderr, "zorlets: cannot use %s as a writable data folder\n", dir.c_str());
  return false;
}

// Everything that makes a run repeatable: clock, zone, language, display,
// random numbers and network.
void apply_environment(const Options& o) {
  // Zone, clock and language share one precedence: the option if given, else a headless default,
  // else whatever the system says.
  if (o.tz) set_time_zone(*o.tz);
  else if (o.headless) set_time_zone("UTC");
  // parse_options accepted this text through the same conversion, so the result is dereferenced
  // unchecked; Options filled in by other code must hold a valid time too. A headless run without
  // --clock starts at the current second, so two such runs see different times.
  if (o.clock) plat::clock_set_simulated(*plat::unix_time_from_utc_text(*o.clock));
  else if (o.headless) plat::clock_set_simulated(static_cast<double>(std::time(nullptr)));
  if (o.lang) plat::set_device_language(*o.lang);
  else if (o.headless) plat::set_device_language("en");
  if (o.display) plat::set_display_size(o.display->first, o.display->second);
  // Being headless does not fix the random numbers: without --seed both generators are reseeded
  // from the clock.
  if (o.seed) {
    plat::random_reset_all(*o.seed);
    plat::random_set_driver_seed(*o.seed);
  } else {
    plat::rules_random().reseed_from_clock();
    plat::looks_random().reseed_from_clock();
  }
  plat::set_open_url_log_only(o.headless);
  // A headless run stays off the network unless --server names a server; a windowed run is always
  // allowed on it.
  plat::http().set_network_enabled(!o.headless || o.server.has_value());
  plat::http().set_server_url(o.server ? *o.server : std::string(startup::settings::kServerHost));
  if (o.ca_file) plat::http().set_ca_file(*o.ca_file);
}

// The script with the command line's screenshots added; nullopt (after
// saying why) when it cannot be read or asks for a shot past the last frame
// (frames run are numbered 0 to --frames - 1).
std::optional<Script> load_script(const Options& o) {
  Script script;
  std::string error;
  if (o.script) {
    auto parsed = Script::load(*o.script, error);
    if (!parsed) {
      std::fprintf(stderr, "zorlets: %s\n", error.c_str());
      return std::nullopt;
    }
    script = std::move(*parsed);
  }
  // Added after the script's own steps, so on a shared frame the command line's screenshots come
  // last.
  for (const auto& [frame, path] : o.shots) script.add_shot(frame, path);
  for (const auto& [frame, path] : script.shots()) {
    // A negative frame count means no limit. With --frames 10 the last frame is 9, so a shot at 9
    // passes and one at 10 is refused; --frames 0 refuses any shot.
    if (o.frames >= 0 && static_cast<int64_t>(frame) >= o.frames) {
      std::fprintf(stderr, "zorlets: screenshot %s at frame %llu is past --frames %lld\n", path.c_str(),
                   static_cast<unsigned long long>(frame), static_cast<long long>(o.frames));
      return std::nullopt;
    }
  }
  return script;
}

// Takes the frame's screenshots; the first that cannot be written ends the
// run, since what it was run for cannot be delivered.
class ShotTaker {
 public:
  // The expected count is taken here, once, so the script must be complete by now. It is held by
  // reference and has to outlive this object.
  ShotTaker(const Script& script, plat::Gfx* gfx) : script_(script), gfx_(gfx), wanted_(script.shots().size()) {}

  void after_frame(uint64_t frame) {
    for (const auto& path : script_.shots_after(frame)) {
      // After one failure the rest of this frame's paths are skipped, as are those of any frame
      // that still runs before the loop stops.
      if (failed_) return;
      if (gfx_->save_png(path)) {
        ++taken_;
        continue;
      }
      std::fprintf(stderr, "zorlets: cannot write screenshot %s (frame %llu)\n", path.c_str(),
                   static_cast<unsigned long long>(frame));
      failed_ = true;
      plat::request_game_end();
    }
  }
  // True when every screenshot asked for was written; says so otherwise.
  bool all_taken() const {
    // The failed write has already been reported, so no second message is printed.
    if (failed_) return false;
    // The counts differ when the game ended by itself before a shot's frame: with 3 wanted and 1
    // taken, the message speaks of 2 of 3.
    if (taken_ == wanted_) return true;
    std::fprintf(stderr, "zorlets: the run ended before %zu of %zu screenshots were taken\n", wanted_ - taken_,
                 wanted_);
    return false;
  }

 private:
  const Script& script_;
  plat::Gfx* gfx_;
  size_t wanted_;
  size_t taken_ = 0;
  bool failed_ = false;
};

// The readers keep a reference to the runtime, so run() must remove these three fields before the
// runtime is destroyed. Each returns JSON text, which is why the room name is quoted and the
// numbers are not.
void add_driver_fields(plat::Runtime& runtime) {
  plat::state_dump_add("frame", [&runtime] { return std::to_string(runtime.frame_number()); });
  plat::state_dump_add("room", [&runtime] { return plat::json_quote(runtime.room_name()); });
  plat::state_dump_add("instance_count", [&runtime] { return std::to_string(runtime.instance_count()); });
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text << '\n';
  // A file that could not be opened leaves the stream failed, so the write above does nothing and
  // this reports false.
  return static_cast<bool>(out);
}

}  // namespace

void register_game() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so that a call made from within one of them would also return at
  // once.
  done = true;
  register_first_room();
  // The home's rooms first: start-up adds a bare home only when none exists.
  home::register_home_rooms();
  startup::register_startup_rooms();
  battle::register_battle_rooms();
  creatures::connect_to_frame();
  gamedata::connect_currencies_to_status_bar();
  battle::connect_to_startup();
  creature_screens::connect_to_startup();
  creature_screens::connect_to_dungeon();
  home::connect_inventory_screen();
  dungeon::register_kinds();
  startup::connect_saved_game();
  online::connect_online();
  online::connect_notifications();
  online::connect_inbox();
  online::connect_festival_screen();
  online::connect_rescuer_card();
}

// The demonstration room is registered as well, but is entered at start only when --room names it.
std::string first_room() { return startup::kRoomInit; }

int run(const Options& o) {
  // Read before anything is set up, so a bad script ends the run without creating a data folder.
  auto script = load_script(o);
  if (!script) return 2;
  if (!prepare_data_dir(o)) return 1;
  apply_environment(o);
  plat::Backend backend(plat::BackendOptions{o.headless, 854, 480, "Zorlets"});
  if (!backend.ok()) {
    std::fprintf(stderr, "zorlets: cannot start graphics\n");
    return 1;
  }
  // Only a working back end can tell the desktop's size. If it reports none, the display size
  // stays as it was.
  if (int w = 0, h = 0; !o.display && backend.desktop_size(w, h)) plat::set_display_size(w, h);
  plat::audio().init(!o.headless);
  plat::Runtime runtime;
  runtime.set_gfx(backend.gfx());
  runtime.set_deterministic(o.headless);
  // The provider outlives this call unless cleared, yet it refers to the local runtime; it is
  // reset to null below.
  plat::random_set_frame_provider([&runtime] { return static_cast<int64_t>(runtime.frame_number()); });
  plat::assets_load_manifests();
  plat::rooms_load_dir(plat::game_path("assets/rooms"));
  register_game();
  add_driver_fields(runtime);
  startup::add_state_dump_fields();
  startup::add_settings_dump_fields();
  online::add_online_dump_field();
  online::add_inbox_dump_field();
  online::add_rescuer_card_dump_field();

  const std::string start = o.room ? *o.room : first_room();
  if (!runtime.start_room(start)) {
    std::fprintf(stderr, "zorlets: unknown room %s\n", start.c_str());
    return 2;
  }
  ShotTaker shots(*script, backend.gfx());
  plat::LoopOptions loop;
  loop.frames = o.frames;
  loop.before_frame = [&](uint64_t f) { script->apply_before(f, runtime); };
  loop.after_frame = [&](uint64_t f) { shots.after_frame(f); };
  plat::run_loop(runtime, backend, loop);

  int rc = shots.all_taken() ? 0 : 1;
  // The dump has to come after the last frame and before the clean-up, since its fields read the
  // live runtime. A failed dump makes the exit code 1 even when every screenshot was written.
  if (o.dump_state && !write_file(*o.dump_state, plat::state_dump_json())) {
    std::fprintf(stderr, "zorlets: cannot write %s\n", o.dump_state->c_str());
    rc = 1;
  }
  plat::async_files().wait_idle();
  plat::http().shutdown();
  plat::audio().shutdown();
  // The frame provider and the dump fields live outside this function but point at its runtime, so
  // they are taken away before it returns.
  plat::random_set_frame_provider(nullptr);
  plat::assets_release_gpu();
  plat::state_dump_remove("frame");
  plat::state_dump_remove("room");
  plat::state_dump_remove("instance_count");
  return rc;
}

}  // namespace app
