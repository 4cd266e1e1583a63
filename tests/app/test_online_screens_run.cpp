#include <gtest/gtest.h>

#include <filesystem>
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

constexpr int kRival = 41;
constexpr int kFestival = 12;
constexpr int kGiftItem = 5;
constexpr int kCardUpFrames = 2610, kRunFrames = 4110;

// What the server has for the player: a news item carrying three units of
// item 5, and a like from the rival Rex.
nlohmann::json inbox_answer() {
  return {{"n_notifs", 1},
          {"notif_id_0", 70},
          {"notif_kind_0", 0},
          {"notif_rival_id_0", kRival},
          {"notif_rival_name_0", "Rex"},
          {"notif_rival_avatar_0", 4},
          {"notif_date_year_0", 2026},
          {"notif_date_month_0", 1},
          {"notif_date_day_0", 5},
          {"notif_date_hour_0", 9},
          {"notif_date_min_0", 30},
          {"n_news", 1},
          {"news_id_0", 900},
          {"news_title_900", "A gift for you"},
          {"news_body_900", "Thank you for rescuing Zorlets!"},
          {"news_attachments_900", R"({"n_attachments":1,"0_kind":-1,"0_id":5,"0_amount":3})"}};
}

void script_server(testserver::GameServer& server) {
  for (int i = 0; i < 4; ++i) server.script("get+notifications", testserver::scripted(Reply::Ok, 0, inbox_answer()));
  for (int i = 0; i < 3; ++i)
    server.script("get+festivals", testserver::scripted(Reply::Ok, 0, onlineplay::festival_list(kFestival)));
  server.script("get+rescuer+data", testserver::scripted(Reply::Ok, 0, onlineplay::rival_data(9)));
  server.script("like+rescuer", testserver::scripted(Reply::Ok));
  server.script("get+rescuer+data", testserver::scripted(Reply::Ok, 0, onlineplay::rival_data(10)));
  server.script("get+festival+data",
                testserver::scripted(Reply::Ok, 0, {{"fest_team0", "Suns"}, {"fest_team1", "Moons"}}));
  server.script("join+festival", testserver::scripted(Reply::Ok));
  server.script(
      "get+festival+events",
      testserver::scripted(Reply::Ok, 0,
                           {{"n_events", 1}, {"event_id_0", 5}, {"event_kind_5", 1}, {"event_header_5", "About"}}));
}

// A registered player's run with the server holding a news gift, a like
// from the rival Rex and a festival: the hub's notification tile opens the
// inbox (the festival's arrival, the gift and the like, newest first); the
// gift's row opens its detail and Take adds the three units; back on the
// list the like's row opens Rex's card, filled from the server, and Like
// sends the like and shows the count the server then gives. The card, the
// inbox and the hub close; the home menu's festival tile opens the festival
// screen, its row the description, Join the team choice, and the second
// team is chosen and confirmed. A copy of the run stopping while the card
// is up shows the card in the dump.
TEST(PlayTest, TheInboxGiftTheRivalsLikeAndAFestivalJoinedFromTheHomeMenu) {
  const std::string dir = testenv::fresh_dir("play_online_screens");
  testserver::GameServer server = onlineplay::make_server("play_online_screens_server");
  ASSERT_TRUE(server.start());
  onlineplay::register_by_hatching(dir, server);
  ASSERT_EQ(onlineplay::read_dump(dir)["online"]["rescuer_id"], 57);
  const double gift_before = onlineplay::units_of(onlineplay::read_dump(dir), kGiftItem);

  // The card, up at the end of a run over a copy of the folder.
  const std::string card_dir = testenv::fresh_dir("play_online_screens_card");
  std::filesystem::copy(dir, card_dir, std::filesystem::copy_options::recursive);
  script_server(server);
  ASSERT_EQ(
      playrun::run_game(card_dir, kCardUpFrames,
                        playrun::script_without_shots_from(playrun::script_path("online_screens.txt"), kCardUpFrames),
                        onlineplay::server_options(server)),
      0);
  EXPECT_EQ(onlineplay::read_dump(card_dir)["overlay"], "objCharacterInfoMenu") << "the card over the inbox";
  const nlohmann::json card = onlineplay::read_dump(card_dir)["card"];
  EXPECT_EQ(card, nlohmann::json::parse(R"({"kind":1,"id":41,"likes":10,"battle_enabled":0})")) << card;
  const auto likes = server.received("like+rescuer");
  ASSERT_EQ(likes.size(), 1u);
  EXPECT_TRUE(likes[0].hash_ok);
  EXPECT_EQ(likes[0].data["rescuer_id_request"], kRival);

  script_server(server);
  ASSERT_EQ(playrun::run_game(dir, kRunFrames, playrun::script_path("online_screens.txt"),
                              onlineplay::server_options(server)),
            0);
  const nlohmann::json dump = onlineplay::read_dump(dir);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(onlineplay::units_of(dump, kGiftItem), gift_before + 3) << dump["inventory"];
  EXPECT_EQ(dump["festivals"]["current_dateevent"], kFestival) << dump["festivals"];
  EXPECT_EQ(dump["festivals"]["choices"][std::to_string(kFestival)], 1) << dump["festivals"];
  EXPECT_EQ(dump["festival_screen"]["view"], "events") << dump["festival_screen"];
  EXPECT_EQ(dump["overlay"], "FestivalScreen") << "the festival screen over the home menu";
  EXPECT_EQ(dump["notifications"]["unread_notifications_real"], 0) << "the inbox read what it showed";
  EXPECT_TRUE(dump["unknown_text_frames"].empty()) << dump["unknown_text_frames"];
  const auto joins = server.received("join+festival");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].data["fest_id"], kFestival);
  EXPECT_EQ(joins[0].data["team_id"], 1);

  plat::assets_load_manifests();
  const testshot::Rgb orange = testshot::rgb_of(frame::state().palette.color_orange);
  testshot::Shot shot;
  // The inbox: three rows, each with its orange title.
  ASSERT_TRUE(shot.load(dir + "inbox.png"));
  const double cx = shot.gui_width() / 2;
  for (double row_y : {172.0, 236.0, 300.0})
    EXPECT_TRUE(onlineplay::shows_colour_in(shot, cx - 200, row_y - 36, cx - 60, row_y - 22, orange)) << row_y;
  // The line above each later row runs in the gap between the rows, not
  // through the second line of the row above.
  for (double row_y : {236.0, 300.0}) {
    EXPECT_GT(shot.at(cx + 103, row_y - 46).g, 175) << row_y;
    EXPECT_LT(shot.at(cx + 103, row_y - 64).g, 170) << row_y;
  }
  // The rival's avatar drawn small, on the corner of the like's icon.
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_avatar_icons", 4, cx - 220, 302, 0.25, 0.25}));
  // The card: Rex's portrait (avatar 4), the inbox gone from under it.
  ASSERT_TRUE(shot.load(dir + "card.png"));
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_avatar_portraits", 4, cx - 250, 117, 0.5, 0.5}));
  // The joined festival's event list with its information row.
  ASSERT_TRUE(shot.load(dir + "events.png"));
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_icon_info", 0, cx - 232, 160, 0.4, 0.4}));
}

}  // namespace
