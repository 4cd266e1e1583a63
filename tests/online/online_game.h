#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "frame/state.h"
#include "online/nexus_request_answer.h"
#include "online/nexus_request_settings.h"
#include "platform/containers.h"
#include "platform/crypto.h"
#include "platform/datetime.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/ctrl_init.h"
#include "startup/settings.h"
#include "startup/state.h"
#include "tests/support/test_env.h"
#include "tools/test_server/test_server.h"

namespace onlinetest {

// 2026-03-02 10:00:00 UTC.
inline constexpr double kStartUnix = 1772445600;

inline std::string request_key() { return *plat::base64_decode(startup::settings::kServerRequestKeyBase64); }
inline std::string new_player_salt() { return *plat::base64_decode(online::settings::kNewPlayerSaltBase64); }

// Runs `step` (one frame, with a little real time after it for the
// transport) until `done` holds; false after ten seconds.
inline bool steps_until(const std::function<void()>& step, const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < give_up) {
    step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A quiet room of the given name, added once.
inline void ensure_room(const std::string& name) {
  if (plat::room_find(name) != nullptr) return;
  plat::RoomDef def;
  def.name = name;
  plat::room_add(def);
}

// A new game in a data folder of its own, the clock fixed, in a quiet
// room; the local game server is started by the tests that need it.
class OnlineGame : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_data_dir_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("online"));
    plat::containers_reset();
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    startup::state().wvr_srvKey = std::string(startup::settings::kServerRequestKeyBase64);
    plat::clock_set_simulated(kStartUnix);
    plat::async_queue().take_all();
    ensure_room("rm_OnlineQuiet");
    ensure_room("rm_Battle");
    rt.start_room("rm_OnlineQuiet");
  }
  void TearDown() override {
    plat::Http& http = plat::http();
    http.cancel_all();
    http.set_ca_file("");
    http.set_server_url("");
    http.set_network_enabled(true);
    http.set_timeout_ms(15000);
    plat::async_queue().take_all();
    if (server) server->stop();
    plat::clock_set_real();
    plat::containers_reset();
    plat::set_data_dir(saved_data_dir_);
  }

  // Starts the local server and points the game's host and CA settings at it.
  void start_server() {
    server = std::make_unique<testserver::GameServer>(request_key(), new_player_salt(),
                                                      testenv::fresh_dir("game-server"));
    ASSERT_TRUE(server->start()) << "the local game server did not start";
    plat::http().set_ca_file(server->ca_file());
    plat::http().set_server_url(server->host());
  }

  // A registered player with a server code the server knows.
  void register_player(int id, const std::string& code) {
    frame::state().rescuer_id = id;
    startup::state().osec_code = code;
    if (server) server->add_player(id, code);
  }

  // A new Zorlet of kind 0 in the next team slot, hatched when asked (it
  // goes in at the front of the list, and the team follows the list).
  int add_member(bool hatch) {
    creatures::zorlet_new(plat::Value(0), plat::Value(0));
    const int zorlet = creatures::state().zorletMaxID - 1;
    if (hatch) creatures::zorlet_grow(zorlet);
    auto& cr = creatures::state();
    cr.team_zorlet[static_cast<size_t>(cr.team_zorlets)] = 0;
    ++cr.team_zorlets;
    return zorlet;
  }

  // Runs the transport until an HTTP event passes `handle` and `done`
  // holds, or ten seconds pass; true when done.
  bool pump(const std::function<void(const plat::AsyncEvent&)>& handle, const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < give_up) {
      plat::run_frame_services(1.0 / 60, false);
      for (const plat::AsyncEvent& ev : plat::async_queue().take_all()) {
        if (ev.kind == plat::AsyncEvent::Kind::Http) handle(ev);
      }
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // The web answer of one request.
  std::optional<online::WebAnswer> await(int64_t id) {
    std::optional<online::WebAnswer> got;
    pump([&](const plat::AsyncEvent& ev) { if (ev.id == id) got = online::web_answer_of(ev); },
         [&] { return got.has_value(); });
    return got;
  }

  plat::Runtime rt;
  std::unique_ptr<testserver::GameServer> server;

 private:
  std::string saved_data_dir_;
};

}  // namespace onlinetest
