/*
 * Puts one battle pop-up on screen, lets it reach its hold and checks the drawn pixels against the
 * sprites and colours expected there. Positions are worked out from the pop-up's own constants, so
 * the checks follow when it is moved.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame/state.h"
#include "frame/text_draw.h"
#include "online/notification_records.h"
#include "online/popups.h"
#include "tests/online/notification_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using notiftest::NotificationRoom;
using online::objNotification;

// Whether some pixel of a GUI rectangle is near the colour.
bool any_near(const testshot::Shot& shot, double x0, double y0, double x1, double y1, testshot::Rgb want) {
  // Samples every half GUI unit, edges included, because thin letter strokes could slip between
  // whole units.
  for (double y = y0; y <= y1; y += 0.5)
    for (double x = x0; x <= x1; x += 0.5) {
      const testshot::Rgb p = shot.at(x, y);
      // Each channel may differ by less than 40, which lets smoothed letter edges count: for 255,
      // a value of 216 passes and 215 does not.
      if (std::abs(p.r - want.r) < 40 && std::abs(p.g - want.g) < 40 && std::abs(p.b - want.b) < 40) return true;
    }
  return false;
}

TEST_F(NotificationRoom, AHeldPopUpShowsItsPanelIconAvatarAndOrangeSubTextAtTheTopRight) {
  // Emptied first, so that the final check speaks of this test's drawing alone.
  frame::clear_unknown_text_frames();
  online::ServerNotification v;
  v.kind = online::kKindBattleWon;
  v.rival_name = "Rex";
  v.rival_avatar = 3;
  online::notification_add_server(v);
  online::notification_popup_step();
  // Forty steps go past the fade-in and end early in the hold, when the picture is steady.
  step(40);
  ASSERT_NE(popup(), nullptr);
  ASSERT_EQ(popup()->phase(), objNotification::Phase::Holding);
  const testshot::Shot shot = testshot::shot_of_frames(rt, "notification_popup", 854, 480, [this] { step(); });
  const double cx = shot.gui_width() - objNotification::kRightInset, cy = objNotification::kGuiY;
  const double left = cx - 155;
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_popup_panel", 0, cx, cy, 0.5, 0.5}));
  const double icon = objNotification::kIconScale * 0.85;
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_icon_victory", 0, left + 30, cy, icon, icon}));
  // The avatar is drawn without smoothing: a flat stretch of its face shows.
  const auto texel = testshot::flat_texel_in("spr_avatar_icons", 3 * 96 + 24, 24, 48, 48);
  ASSERT_TRUE(texel.has_value());
  const testshot::Placed avatar{"spr_avatar_icons", 3, left + 72, cy, 0.375, 0.375};
  // Turns a place in the sprite sheet into an offset from the avatar's centre. Picture 3 starts at
  // x 288 and its middle is 48 further, so a texel at x 340 lies (340 - 288 - 48) * 0.375 = 1.5
  // units right of the centre.
  EXPECT_TRUE(testshot::shows_face(shot, avatar, (texel->first - 3 * 96 - 48) * 0.375, (texel->second - 48) * 0.375, 24));
  // The sub-text is orange, under the white title.
  const testshot::Rgb orange = testshot::rgb_of(frame::state().palette.color_orange);
  EXPECT_TRUE(any_near(shot, left + 100, cy + 4, left + 290, cy + 18, orange));
  // No orange may show in the title's band, which proves that the orange found below it belongs to
  // the sub-text.
  EXPECT_FALSE(any_near(shot, left + 100, cy - 18, left + 290, cy - 2, orange));
  EXPECT_TRUE(any_near(shot, left + 100, cy - 18, left + 290, cy - 2, {255, 255, 255}));
  EXPECT_TRUE(frame::unknown_text_frames().empty());
}

}  // namespace
