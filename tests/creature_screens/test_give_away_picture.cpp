#include <gtest/gtest.h>

#include "creature_screens/zorlet_view.h"
#include "creatures/frame_links.h"
#include "creatures/zorlet_record.h"
#include "frame/message.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "tests/creature_screens/picture_room.h"
#include "tests/frame/live_button.h"
#include "tests/support/shot_pixels.h"

namespace {

using testshot::Placed;
using testshot::Shot;

// The give-away box drawn for real over the detail view.
class GiveAwayPicture : public picturetest::PictureRoom {
 protected:
  GiveAwayPicture() : PictureRoom("give_away") {}
};

// The box shows the Zorlet's cell with its level badge, the amounts in the
// error colour and the give-away icon on the confirming button.
TEST_P(GiveAwayPicture, TheBoxShowsTheCellTheAmountsAndTheIcon) {
  creatures::connect_to_frame();
  const int shown = zorlet();
  creatures::zorlet_set_stat(shown, "LV", 7);
  team({zorlet()});
  creature_screens::ZorletView* v = open(shown);
  v->send_command("mnMenu");
  frames(30);
  v->send_command("mnRemove");
  ASSERT_GT(frames_until([&] { return frame::message_box_exists(); }), 0);
  frames(90);
  Shot s;
  ASSERT_TRUE(shot("box", s));
  const double gw = s.gui_width();
  EXPECT_TRUE(testshot::shows_picture(s, Placed{frame::ui_sprites::kBadgeLevel, 0, gw / 2 - 243, 255, 0.5, 0.5}));
  EXPECT_TRUE(testshot::shows_picture(s, Placed{"spr_icon_give_away", 0, gw - 243, 480 - 49, 0.4, 0.4}));
  const testshot::Rgb error = testshot::rgb_of(frame::state().palette.color_error);
  int error_pixels = 0;
  for (double x = 0; x < gw; x += 1)
    for (double y = 190; y < 225; y += 1) error_pixels += testshot::shows_colour(s, x, y, error, 24) ? 1 : 0;
  EXPECT_GT(error_pixels, 30) << "the amounts are written in the error colour";
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every text of the box is in the table";
}

INSTANTIATE_TEST_SUITE_P(Rate, GiveAwayPicture, ::testing::Values(60));

}  // namespace
