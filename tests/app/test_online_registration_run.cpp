#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "frame/state.h"
#include "online/nexus_request_settings.h"
#include "platform/containers.h"
#include "platform/crypto.h"
#include "platform/paths.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "startup/settings.h"
#include "startup/state.h"
#include "tests/app/play_run.h"
#include "tests/support/test_env.h"
#include "tools/test_server/test_server.h"

namespace {

// Frames of the home's first steps, and some more for the server's answer
// to come back while the world map shows.
constexpr int kStepsAndAnswerFrames = 1600;

// With the local game server up and the game's host and CA settings
// pointed at it, hatching and naming the first egg registers the player:
// the dump shows the number the server gave and the save on disk holds it.
TEST(PlayTest, HatchingAndNamingTheFirstEggRegistersWithTheServer) {
  const std::string dir = testenv::fresh_dir("play_online_registration");
  testserver::GameServer server(*plat::base64_decode(startup::settings::kServerRequestKeyBase64),
                                *plat::base64_decode(online::settings::kNewPlayerSaltBase64),
                                testenv::fresh_dir("play_online_server"));
  ASSERT_TRUE(server.start());
  ASSERT_EQ(playrun::run_game(dir, playrun::kFirstRunFrames, playrun::script_path("first_run.txt")), 0);
  EXPECT_TRUE(server.received().empty()) << "without a server setting a headless run stays offline";
  ASSERT_EQ(playrun::run_game(dir, kStepsAndAnswerFrames, playrun::script_path("home_first_steps.txt"),
                              "--server " + server.host() + " --ca-file " + server.ca_file()),
            0);

  ASSERT_EQ(server.received("new+rescuer").size(), 1u);
  EXPECT_TRUE(server.received("new+rescuer").front().hash_ok);
  const nlohmann::json dump = nlohmann::json::parse(testenv::read_file(dir + "state.json"), nullptr, false);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["online"]["rescuer_id"], 57) << dump["online"];

  const std::string saved_data_dir = plat::data_dir();
  plat::set_data_dir(dir + "data");
  startup::reset_and_prepare_saved_game();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  EXPECT_EQ(frame::state().rescuer_id, 57);
  EXPECT_EQ(startup::state().osec_code, "code-57-\xc3\xb1x");
  plat::set_data_dir(saved_data_dir);
  plat::containers_reset();
}

}  // namespace
