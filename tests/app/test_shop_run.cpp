#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/state.h"
#include "platform/assets.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kShopRunFrames = 1620;

// From the map's shop area the shop is entered: its dump names the items
// tab with the first row selected, and the shot shows the open shop.
TEST(PlayTest, TheMapsShopAreaEntersTheShop) {
  const std::string dir = playrun::home_steps_folder("play_shop");
  ASSERT_EQ(playrun::run_game(dir, kShopRunFrames, playrun::script_path("map_to_shop.txt")), 0);
  std::string dump = testenv::read_file(dir + "state.json");
  dump.erase(std::remove_if(dump.begin(), dump.end(), [](char c) { return c == ' ' || c == '\n'; }), dump.end());
  for (const char* part :
       {"\"room\":\"rm_Store\"", "\"shop\":{\"tab\":0,\"selected_row\":0,\"scene\":0}", "\"unknown_text_frames\":[]"})
    EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;

  plat::assets_load_manifests();
  testshot::Shot shot;
  ASSERT_TRUE(shot.load(dir + "shop.png"));
  EXPECT_TRUE(testshot::shows_picture(shot, testshot::Placed{"spr_icon_tab_items", 0, 30, 242, 0.5, 0.5}));
  EXPECT_TRUE(testshot::shows_picture(shot, testshot::Placed{"spr_icon_ok", 0, shot.gui_width() - 40, 440, 0.44, 0.44}));
}

}  // namespace
