#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/state.h"
#include "online/nexus_request_settings.h"
#include "online/notification_screen.h"
#include "platform/assets.h"
#include "platform/crypto.h"
#include "startup/settings.h"
#include "tests/app/online_play.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"
#include "tools/test_server/test_server.h"

namespace {

using online::NotificationScreen;

// The take button's face against the dimmed room behind the inbox, whose
// blues lie close to it.
constexpr int kButtonTolerance = 12;
constexpr const char* kGift = R"({"n_attachments":1,"0_kind":-1,"0_id":5,"0_amount":3})";

// The run in the inbox: the answer with the news comes in while the map
// shows, then the creatures button opens the hub, its notification tile
// the inbox, the newest row its detail view, and the take button the gift.
constexpr int kHubAt = 1500, kInboxAt = 1640, kListShotAt = 1800, kRowAt = 1820, kDetailShotAt = 1960, kTakeAt = 1980,
              kTakenShotAt = 2100, kRunFrames = 2140;

// A registered player's run: a news item with a gift of three units of
// item 5 arrives, and the player takes it in the inbox opened from the hub.
TEST(PlayTest, TheInboxFromTheHubShowsANewsGiftAndTakesIt) {
  const std::string dir = testenv::fresh_dir("play_inbox");
  testserver::GameServer server = onlineplay::make_server("play_inbox_server");
  ASSERT_TRUE(server.start());
  onlineplay::register_by_hatching(dir, server);
  const double pebbles_before = onlineplay::units_of(onlineplay::read_dump(dir), 5);

  const nlohmann::json news = {{"n_notifs", 0},
                               {"n_news", 1},
                               {"news_id_0", 900},
                               {"news_title_900", "A gift for you"},
                               {"news_body_900", "Thank you for rescuing Zorlets!"},
                               {"news_attachments_900", kGift},
                               {"news_link_900", "https://news.example.com/gift"}};
  for (int i = 0; i < 4; ++i) server.script("get+notifications", testserver::scripted(testserver::Reply::Ok, 0, news));
  const std::string script = std::to_string(kHubAt) + " tap 40 440\n" + std::to_string(kInboxAt) + " tap 577 400\n" +
                             std::to_string(kListShotAt) + " shot inbox.png\n" + std::to_string(kRowAt) +
                             " tap 427 172\n" + std::to_string(kDetailShotAt) + " shot detail.png\n" +
                             std::to_string(kTakeAt) + " tap 577 375\n" + std::to_string(kTakenShotAt) +
                             " shot taken.png\n";
  ASSERT_EQ(playrun::run_game(dir, kRunFrames, playrun::write_script(dir, "inbox.txt", script),
                              onlineplay::server_options(server)),
            0);

  const nlohmann::json dump = onlineplay::read_dump(dir);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["notifications"]["amount"], 1) << dump["notifications"];
  ASSERT_TRUE(dump.contains("unknown_text_frames"));
  EXPECT_TRUE(dump["unknown_text_frames"].empty()) << "every text of the inbox has its key";
  const nlohmann::json inbox = dump["inbox"];
  ASSERT_TRUE(inbox.is_object()) << dump["inbox"];
  EXPECT_EQ(inbox["tab"], 0);
  EXPECT_EQ(inbox["rows"], 1);
  EXPECT_EQ(inbox["unread"], 0) << "opening the entry read it";
  EXPECT_EQ(inbox["detail"], 0);
  EXPECT_EQ(inbox["offer"], "") << "the gift is taken";
  EXPECT_EQ(onlineplay::units_of(dump, 5), pebbles_before + 3) << dump["inventory"];

  plat::assets_load_manifests();
  const testshot::Rgb orange = testshot::rgb_of(frame::state().palette.color_orange);
  testshot::Shot list, detail, taken;
  ASSERT_TRUE(list.load(dir + "inbox.png"));
  ASSERT_TRUE(detail.load(dir + "detail.png"));
  ASSERT_TRUE(taken.load(dir + "taken.png"));
  const double cx = list.gui_width() / 2;
  // The list: the news row's orange title and its gift marker, the tab bar.
  EXPECT_TRUE(onlineplay::shows_colour_in(list, cx - 200, 136, cx - 60, 150, orange));
  EXPECT_TRUE(onlineplay::shows_colour_in(list, cx + 226, 167, cx + 238, 179, orange)) << "the gift marker";
  EXPECT_TRUE(testshot::shows_picture(list, {"spr_icon_tab_inbox", 0, cx - 125.5, 460, 0.4, 0.4}));
  // The detail view: the orange header, the take button and the orange
  // gift label on the right of the sender line.
  EXPECT_TRUE(onlineplay::shows_colour_in(detail, cx - 100, 98, cx + 100, 112, orange));
  EXPECT_FALSE(onlineplay::shows_colour_in(detail, cx - 200, 136, cx - 60, 150, orange)) << "the list has gone";
  const testshot::Placed take_button{"spr_button_mini", 0, cx + 150, 375, 0.5, 0.5};
  EXPECT_TRUE(testshot::shows_picture(detail, take_button, kButtonTolerance));
  const auto gift_label = [&](const testshot::Shot& s) {
    return onlineplay::shows_colour_in(s, cx + 150, 190, cx + 250, 230, orange);
  };
  EXPECT_TRUE(gift_label(detail));
  // Taken: the take button and the label are gone, the date shows.
  EXPECT_FALSE(testshot::shows_picture(taken, take_button, kButtonTolerance));
  EXPECT_FALSE(gift_label(taken));
  EXPECT_TRUE(onlineplay::shows_colour_in(taken, cx + 150, 190, cx + 250, 230, {255, 255, 255}));
}

}  // namespace
