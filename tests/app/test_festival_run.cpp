#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "frame/state.h"
#include "platform/assets.h"
#include "tests/app/online_play.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"
#include "tools/test_server/test_server.h"

namespace {

using testserver::Reply;

constexpr int kFestival = 12;

// A registered player's run at home: the status bar's first poll registers
// the festival the server lists; the home menu's festival tile opens the
// festival screen, its row the festival's description, Join the team
// choice; the second team is chosen and confirmed, and the event list the
// server sends comes up. The dump shows the festival joined with that team,
// and the shots show the description and the event list.
TEST(PlayTest, AFestivalListedByTheServerIsJoinedFromTheHomeMenu) {
  const std::string dir = testenv::fresh_dir("play_festival_join");
  testserver::GameServer server = onlineplay::make_server("play_festival_server");
  ASSERT_TRUE(server.start());
  onlineplay::register_by_hatching(dir, server);
  ASSERT_EQ(onlineplay::read_dump(dir)["online"]["rescuer_id"], 57);

  for (int i = 0; i < 3; ++i)
    server.script("get+festivals", testserver::scripted(Reply::Ok, 0, onlineplay::festival_list(kFestival)));
  server.script("get+festival+data",
                testserver::scripted(Reply::Ok, 0, {{"fest_team0", "Suns"}, {"fest_team1", "Moons"}}));
  server.script("join+festival", testserver::scripted(Reply::Ok));
  server.script("get+festival+events", testserver::scripted(Reply::Ok, 0,
                                                            {{"n_events", 2},
                                                             {"event_id_0", 5},
                                                             {"event_kind_5", 1},
                                                             {"event_header_5", "About"},
                                                             {"event_id_1", 6},
                                                             {"event_kind_6", 2},
                                                             {"event_header_6", "Star cup"}}));
  // The home's menu button, the menu's festival tile, the festival's row,
  // Join; once the teams show, the second team and the confirm button.
  const std::string script =
      "400 tap 813 440\n560 tap 577 285\n700 tap 427 172\n780 shot "
      "description.png\n850 tap 427 390\n"
      "1100 shot choice.png\n1110 tap 427 290\n1125 shot chosen.png\n1130 tap "
      "813 440\n1450 shot events.png\n";
  ASSERT_EQ(playrun::run_game(dir, 1500, playrun::write_script(dir, "festival.txt", script),
                              onlineplay::server_options(server)),
            0);

  const nlohmann::json dump = onlineplay::read_dump(dir);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["festivals"]["registered"], nlohmann::json::array({kFestival})) << dump["festivals"];
  EXPECT_EQ(dump["festivals"]["current_dateevent"], kFestival) << dump["festivals"];
  EXPECT_EQ(dump["festivals"]["choices"][std::to_string(kFestival)], 1) << dump["festivals"];
  EXPECT_EQ(dump["festivals"]["points"][std::to_string(kFestival)], 0);
  EXPECT_EQ(dump["festival_screen"]["view"], "events") << dump["festival_screen"];
  EXPECT_EQ(dump["festival_screen"]["rows"], 2) << dump["festival_screen"];
  EXPECT_EQ(dump["festival_screen"]["chosen_team"], 1);
  EXPECT_TRUE(dump["unknown_text_frames"].empty()) << dump["unknown_text_frames"];
  ASSERT_EQ(server.received("join+festival").size(), 1u);
  EXPECT_EQ(server.received("join+festival")[0].data["fest_id"], kFestival);
  EXPECT_EQ(server.received("join+festival")[0].data["team_id"], 1);
  EXPECT_EQ(server.received("get+festival+events").size(), 1u);

  plat::assets_load_manifests();
  const testshot::Rgb orange = testshot::rgb_of(frame::state().palette.color_orange);
  testshot::Shot shot;
  // The description: its Join button under the panel's text.
  ASSERT_TRUE(shot.load(dir + "description.png"));
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_button_mini", 0, shot.gui_width() / 2, 390, 0.5, 0.5}));
  // The choice: both emblems on their tiles, no highlight until a tap,
  // then the orange frame around the second tile.
  ASSERT_TRUE(shot.load(dir + "choice.png"));
  const double cx = shot.gui_width() / 2;
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_festival_emblem_0", 0, cx - 108, 190, 0.375, 0.375}));
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_festival_emblem_1", 0, cx - 108, 290, 0.375, 0.375}));
  EXPECT_FALSE(testshot::shows_colour(shot, cx, 253, orange, 40));
  ASSERT_TRUE(shot.load(dir + "chosen.png"));
  EXPECT_TRUE(testshot::shows_colour(shot, cx, 253, orange, 40));
  EXPECT_FALSE(testshot::shows_colour(shot, cx, 153, orange, 40)) << "only the chosen tile";
  // The event list: the information row's icon and the tournament's.
  ASSERT_TRUE(shot.load(dir + "events.png"));
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_icon_info", 0, cx - 232, 160, 0.4, 0.4}));
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_icon_tournament", 0, cx - 232, 224, 0.4, 0.4}));
}

}  // namespace
