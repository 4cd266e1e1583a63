#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "online/nexus_request_settings.h"
#include "online/popups.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/crypto.h"
#include "platform/paths.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "startup/settings.h"
#include "startup/state.h"
#include "tests/app/online_play.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"
#include "tools/test_server/test_server.h"

namespace {

// Frames of a whole spacing of the notifications order: three minutes.
constexpr int kNotificationSpacingFrames = 10800;
// The pop-up is looked for in a shot every this many frames of the run's
// first part; the answer comes back within real time, not frame time.
constexpr int kPopupShotEvery = 60;
constexpr int kPopupShotsUntil = 900;

using onlineplay::read_dump;
using onlineplay::register_by_hatching;
using onlineplay::server_options;

testserver::GameServer make_server() { return onlineplay::make_server("play_online_server"); }

// With the local game server up and the game's host and CA settings
// pointed at it, hatching and naming the first egg registers the player:
// the dump shows the number the server gave and the save on disk holds it.
TEST(PlayTest, HatchingAndNamingTheFirstEggRegistersWithTheServer) {
  const std::string dir = testenv::fresh_dir("play_online_registration");
  testserver::GameServer server = make_server();
  ASSERT_TRUE(server.start());
  register_by_hatching(dir, server);

  ASSERT_EQ(server.received("new+rescuer").size(), 1u);
  EXPECT_TRUE(server.received("new+rescuer").front().hash_ok);
  const nlohmann::json dump = read_dump(dir);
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

// A registered player's run of a whole notifications spacing: the status
// bar asks for notifications, the server's one shows as a pop-up at the top
// right, and the hub's notification tile wears its badge afterwards.
TEST(PlayTest, ARegisteredRunFetchesANotificationShowsItsPopUpAndBadgesTheHub) {
  const std::string dir = testenv::fresh_dir("play_online_notifications");
  testserver::GameServer server = make_server();
  ASSERT_TRUE(server.start());
  register_by_hatching(dir, server);
  ASSERT_EQ(read_dump(dir)["online"]["rescuer_id"], 57);

  nlohmann::json one_notification = {{"n_notifs", 1},
                                     {"notif_id_0", 70},
                                     {"notif_kind_0", 3},
                                     {"notif_rival_name_0", "Rex"},
                                     {"notif_rival_avatar_0", 2}};
  // The registration run may have asked already; each later request is
  // answered with the notification.
  for (int i = 0; i < 4; ++i)
    server.script("get+notifications", testserver::scripted(testserver::Reply::Ok, 0, one_notification));
  const size_t asked_before = server.received("get+notifications").size();
  std::string script;
  for (int f = kPopupShotEvery; f <= kPopupShotsUntil; f += kPopupShotEvery)
    script += std::to_string(f) + " shot popup_" + std::to_string(f) + ".png\n";
  const int hub_at = kNotificationSpacingFrames - 400;
  script += std::to_string(hub_at) + " tap 40 440\n" + std::to_string(hub_at + 200) + " shot hub_badge.png\n";
  ASSERT_EQ(playrun::run_game(dir, kNotificationSpacingFrames, playrun::write_script(dir, "notify.txt", script),
                              server_options(server)),
            0);

  const std::vector<testserver::Received> asked = server.received("get+notifications");
  ASSERT_GT(asked.size(), asked_before) << "the run asked for notifications";
  for (size_t i = asked_before; i < asked.size(); ++i) {
    EXPECT_TRUE(asked[i].hash_ok);
    EXPECT_EQ(asked[i].data["rescuer_id"], 57);
  }

  const nlohmann::json dump = read_dump(dir);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["online"]["rescuer_id"], 57);
  EXPECT_GT(dump["online"]["stamps"]["get+notifications"].get<double>(), 0) << dump["online"];
  EXPECT_EQ(dump["notifications"]["amount"], 1) << dump["notifications"];
  EXPECT_EQ(dump["notifications"]["unread_notifications_real"], 1) << dump["notifications"];
  EXPECT_TRUE(dump["notifications"]["queue"].empty()) << dump["notifications"];
  EXPECT_EQ(dump["festivals"]["current_dateevent"], -1) << dump["festivals"];

  plat::assets_load_manifests();
  // Some shot of the run's first part holds the pop-up at the top right:
  // its panel, and the orange sub-text under the white title.
  const auto popup_shown = [](const testshot::Shot& shot) {
    const double cx = shot.gui_width() - online::objNotification::kRightInset, cy = online::objNotification::kGuiY;
    const double left = cx - 155;
    const testshot::Rgb orange = testshot::rgb_of(frame::state().palette.color_orange);
    return onlineplay::shows_colour_in(shot, left + 100, cy + 4, left + 290, cy + 18, orange) &&
           !onlineplay::shows_colour_in(shot, left + 100, cy - 18, left + 290, cy - 2, orange) &&
           onlineplay::shows_colour_in(shot, left + 100, cy - 18, left + 290, cy - 2, {255, 255, 255}) &&
           testshot::shows_picture(shot, {"spr_popup_panel", 0, cx, cy, 0.5, 0.5});
  };
  int popup_shots = 0;
  for (int f = kPopupShotEvery; f <= kPopupShotsUntil; f += kPopupShotEvery) {
    testshot::Shot shot;
    ASSERT_TRUE(shot.load(dir + "popup_" + std::to_string(f) + ".png")) << f;
    popup_shots += popup_shown(shot) ? 1 : 0;
  }
  EXPECT_GT(popup_shots, 0) << "no shot shows the pop-up";
  EXPECT_LT(popup_shots, kPopupShotsUntil / kPopupShotEvery) << "the pop-up goes away once it has shown";

  // The hub's notification tile (bottom row, right) wears the badge now,
  // and did not when the hub opened before any notification came.
  const auto texel = testshot::flat_texel_in(frame::ui_sprites::kBadgeNotification, 0, 0, 48, 48);
  ASSERT_TRUE(texel.has_value());
  const auto badge_shown = [&](const testshot::Shot& hub) {
    const double tile_x = hub.gui_width() / 2 + 150, tile_y = 400;
    return testshot::shows_face(hub, {frame::ui_sprites::kBadgeNotification, 0, tile_x - 89, tile_y + 16, 0.5, 0.5},
                                (texel->first - 24) * 0.5, (texel->second - 24) * 0.5, playrun::kFaceTolerance);
  };
  testshot::Shot hub;
  ASSERT_TRUE(hub.load(dir + "hub_badge.png"));
  EXPECT_TRUE(badge_shown(hub));
  ASSERT_TRUE(hub.load(dir + "hub.png"));
  EXPECT_FALSE(badge_shown(hub));
}

}  // namespace
