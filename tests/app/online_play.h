#pragma once
// The play tests against the local game server: the server with the game's
// request key and salt, the driver options that point a run at it, and the
// first two runs that register the player by hatching the first egg.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "online/nexus_request_settings.h"
#include "platform/crypto.h"
#include "startup/settings.h"
#include "tests/app/play_run.h"
#include "tests/support/test_env.h"
#include "tools/test_server/test_server.h"

namespace onlineplay {

// Frames of the home's first steps, and some more for the server's answer
// to come back while the world map shows.
constexpr int kStepsAndAnswerFrames = 1600;

inline std::string server_options(const testserver::GameServer& server) {
  return "--server " + server.host() + " --ca-file " + server.ca_file();
}

inline testserver::GameServer make_server(const std::string& name) {
  return testserver::GameServer(*plat::base64_decode(startup::settings::kServerRequestKeyBase64),
                                *plat::base64_decode(online::settings::kNewPlayerSaltBase64),
                                testenv::fresh_dir(name));
}

// The first run offline, then the home's first steps with the server set:
// hatching and naming the first egg registers the player.
inline void register_by_hatching(const std::string& dir, const testserver::GameServer& server) {
  ASSERT_EQ(playrun::run_game(dir, playrun::kFirstRunFrames, playrun::script_path("first_run.txt")), 0);
  EXPECT_TRUE(server.received().empty()) << "without a server setting a headless run stays offline";
  ASSERT_EQ(playrun::run_game(dir, kStepsAndAnswerFrames, playrun::script_path("home_first_steps.txt"),
                              server_options(server)),
            0);
}

inline nlohmann::json read_dump(const std::string& dir) {
  return nlohmann::json::parse(testenv::read_file(dir + "state.json"), nullptr, false);
}

}  // namespace onlineplay
