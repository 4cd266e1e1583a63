#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frame/asset_registry.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "platform/backend.h"
#include "platform/paths.h"
#include "startup/strings_loader.h"
#include "tests/home/shop_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using home::CTRL_Store;
using testshot::Placed;
using testshot::Shot;

// The shop drawn for real into a software picture of 854 x 480 with the
// game's texts; the shots are kept in the build's test-shots folder.
class ShopPicture : public shoptest::ShopRoom {
 protected:
  void SetUp() override {
    ShopRoom::SetUp();
    ASSERT_TRUE(backend.ok());
    rt.set_gfx(backend.gfx());
    rt.set_deterministic(true);
    rt.start_room(shoptest::kBareRoom);
    rt.create<startup::objSystemStringsLoader>(0, 0);
    ASSERT_GT(frames_until([&] { return rt.count<startup::objSystemStringsLoader>() == 0; }), 0);
    shots = std::string(ZL_BINARY_DIR) + "/test-shots/shop/";
    plat::make_dirs(shots);
  }
  bool shot(const std::string& name, Shot& out) {
    frames(1);
    return backend.gfx()->save_png(shots + name + ".png") && out.load(shots + name + ".png");
  }
  static int channel_gap(testshot::Rgb a, testshot::Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }
  plat::Backend backend{plat::BackendOptions{true, 854, 480, "t"}};
  std::string shots;
};

// The open shop shows its tabs, the buy and close icons, the rows with the
// selected one highlighted, and every text from the table.
TEST_P(ShopPicture, TheShopShowsTabsRowsAndButtons) {
  set_coins(1000);
  enter();
  frames(30);
  frame::clear_unknown_text_frames();
  Shot s;
  ASSERT_TRUE(shot("shop", s));
  const double gw = s.gui_width();
  // The current tab's icon at full strength (the others are dimmed).
  EXPECT_TRUE(testshot::shows_picture(s, Placed{"spr_icon_tab_items", 0, 30, CTRL_Store::kTabTop + 20, 0.5, 0.5}));
  EXPECT_TRUE(testshot::shows_picture(s, Placed{"spr_icon_ok", 0, gw - 40, 440, 0.44, 0.44}));
  EXPECT_TRUE(testshot::shows_picture(s, Placed{"spr_icon_cancel", 0, 40, 440, 0.44, 0.44}));
  // The selected first row is lighter than the second, and both differ
  // from the empty band below the list.
  const testshot::Rgb selected = s.at(CTRL_Store::kListX, CTRL_Store::kListTop - 20);
  const testshot::Rgb plain = s.at(CTRL_Store::kListX, CTRL_Store::kListTop + 56 - 20);
  EXPECT_GT(channel_gap(selected, plain), 20);
  EXPECT_GT(selected.b, plain.b);
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every text of the shop is in the table";
}

// The purchase window covers the shop with its backdrop fill and shows the
// bar filled to the chosen count, with its marker.
TEST_P(ShopPicture, ThePurchaseWindowShowsTheBarAtTheCount) {
  set_coins(1000);
  enter();
  tap_row(0);
  auto* w = rt.first<home::BuyingWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_GT(frames_until([&] { return button(w->id, "mnOK") && button(w->id, "mnOK")->ok == 1; }), 0);
  tap_command(w->id, "mnMore");
  tap_command(w->id, "mnMore");
  frames(2);
  frame::clear_unknown_text_frames();
  Shot s;
  ASSERT_TRUE(shot("purchase_window", s));
  const double cx = s.gui_width() / 2, cy = 240;
  const double left = cx - home::UnitsWindow::kTrackHalf, bar_y = cy + 30;
  ASSERT_EQ(w->units_amount, 3);
  // Along the bar's middle: the fill's orange up to the count, none after.
  const auto orange = [&](double x) {
    const testshot::Rgb c = s.at(x, bar_y);
    return c.r > 180 && c.g > 120 && c.b < 140;
  };
  int filled = 0, beyond = 0;
  for (double x = left + 4; x < left + w->bar_fill - 10; x += 1) filled += orange(x) ? 1 : 0;
  for (double x = left + w->bar_fill + 14; x < left + home::UnitsWindow::kBarLength - 4; x += 1)
    beyond += orange(x) ? 1 : 0;
  EXPECT_GT(filled, (w->bar_fill - 14) * 0.9);
  EXPECT_EQ(beyond, 0) << "the fill ends at the count";
  EXPECT_TRUE(testshot::shows_picture(s, Placed{"spr_icon_ok", 0, s.gui_width() - 243, 480 - 49, 0.4, 0.4}));
  const testshot::Rgb back = testshot::rgb_of(frame::state().palette.color_back_new);
  EXPECT_TRUE(testshot::shows_colour(s, 8, 200, back, 30)) << "the backdrop fill covers the shop";
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every text of the window is in the table";
}

INSTANTIATE_TEST_SUITE_P(Rate, ShopPicture, ::testing::Values(60));

}  // namespace
