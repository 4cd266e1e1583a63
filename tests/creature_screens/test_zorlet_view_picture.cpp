#include <gtest/gtest.h>

#include <string>

#include "creature_screens/zorlet_view.h"
#include "frame/text_draw.h"
#include "tests/creature_screens/picture_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using testshot::Placed;
using testshot::Shot;

// The detail view drawn for real: the panel on the left over the room, the
// figure on its backdrop to the right, and the white flash over both.
class ViewPicture : public picturetest::PictureRoom {
 protected:
  ViewPicture() : PictureRoom("zorlet_view") {}
};

TEST_P(ViewPicture, PanelFigureBackdropAndFlash) {
  const int egg = zorlet(true);
  const int hatched = zorlet();
  team({hatched, egg});
  gamedata::inventory_add_magmagems(1e6);
  creature_screens::ZorletView* v = open(egg);
  frames(30);
  Shot s;
  ASSERT_TRUE(shot("egg", s));
  const int tolerance = 12;
  // The panel covers the left and the backdrop the right, past the figure.
  EXPECT_TRUE(testshot::shows_face(s, Placed{"spr_detail_panel", 0, 148, 238, 280.0 / 880, 388.0 / 600}, 0, 60,
                                   tolerance));
  EXPECT_FALSE(testshot::shows_colour(s, 700, 300, testshot::rgb_of(0x000000), tolerance));
  // An egg's masked texts are question marks of their own; a hatched Zorlet shows none.
  frame::clear_unknown_text_frames();

  v->cycle_index = 0;
  v->send_command("mnZorletLoad");
  frames(30);
  ASSERT_TRUE(shot("hatched", s));
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every text of the panel is in the table";

  v->flash_alpha = 1;
  ASSERT_TRUE(shot("flash", s));
  EXPECT_TRUE(testshot::shows_colour(s, 700, 300, testshot::rgb_of(0xFFFFFF), tolerance));
  EXPECT_FALSE(testshot::shows_colour(s, 148, 300, testshot::rgb_of(0xFFFFFF), tolerance)) << "the panel is on top";
}

INSTANTIATE_TEST_SUITE_P(Rate, ViewPicture, ::testing::Values(60));

}  // namespace
