#pragma once
// The play tests against the local game server: the server with the game's
// request key and salt, the driver options that point a run at it, and the
// first two runs that register the player by hatching the first egg.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "online/nexus_request_settings.h"
#include "online/order_data.h"
#include "platform/crypto.h"
#include "startup/settings.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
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
                                *plat::base64_decode(online::settings::kNewPlayerSaltBase64), testenv::fresh_dir(name));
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

// A festival list naming one festival, open until the next day's 10:00 UTC
// (the runs' clock stands at 2026-01-05 10:00 UTC).
inline nlohmann::json festival_list(int festival) {
  const std::string f = std::to_string(festival);
  return {{"n_fests", 1},
          {"fest_id_0", festival},
          {"fest_date_year_" + f, 2026},
          {"fest_date_month_" + f, 1},
          {"fest_date_day_" + f, 6},
          {"fest_date_hour_" + f, 10},
          {"fest_date_min_" + f, 0},
          {"fest_header_" + f, "Harvest Fair"},
          {"fest_body_" + f, "Gather stars for your team."},
          {"fest_spkind_" + f, 0},
          {"fest_item_name_" + f, "stars"},
          {"fest_icon_" + f, 0}};
}

// The units of an item a dump's inventory holds.
inline double units_of(const nlohmann::json& dump, int item) {
  for (const auto& row : dump["inventory"])
    if (row["id"] == item) return row["units"].get<double>();
  return 0;
}

// Whether some pixel of a GUI rectangle of a shot shows the colour.
inline bool shows_colour_in(const testshot::Shot& shot, double x0, double y0, double x1, double y1,
                            testshot::Rgb want) {
  for (double y = y0; y <= y1; y += 0.5)
    for (double x = x0; x <= x1; x += 0.5)
      if (testshot::shows_colour(shot, x, y, want, 40)) return true;
  return false;
}

// A rival's profile as "get+rescuer+data" answers it: Rex, avatar 4, with
// a team of one (Pip, level 2) and `likes` likes.
inline nlohmann::json rival_data(int likes = 9) {
  const std::string team = online::nested_encoding(
      R"({"team_zorlets":1,"0_kind":1,"0_stage":0,"0_version":0,"0_level":2,"0_name":"Pip","0_maxHP":20,)"
      R"("0_maxAP":5,"0_str":3,"0_def":3,"0_agi":3,"0_psy":3,"0_equiped_skills":0})");
  return {{"rescuer_name", "Rex"},      {"rescuer_avatar", 4},          {"rescuer_likes", likes},
          {"rescuer_liked", 0},         {"rescuer_rescues", 12},        {"rescuer_coins", 1250},
          {"rescuer_zorldex_slots", 8}, {"rescuer_zorldex_stages", 10}, {"rescuer_victories", 3},
          {"rescuer_defeats", 5},       {"rescuer_playtime_hours", 3},  {"rescuer_playtime_secs", 59},
          {"rescuer_records", 1},       {"rescuer_record_0", 7},        {"rescuer_team", team}};
}

}  // namespace onlineplay
