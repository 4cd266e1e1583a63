#include <gtest/gtest.h>

#include "frame/state.h"
#include "frame/text_draw.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "home/inventory_screen.h"
#include "tests/creature_screens/picture_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using home::Inventory;
using testshot::Placed;
using testshot::Shot;

// The items screen drawn for real with the game's texts.
class ItemsPicture : public picturetest::PictureRoom {
 protected:
  ItemsPicture() : PictureRoom("items_screen") {}
  void SetUp() override {
    PictureRoom::SetUp();
    gamedata::db_inventory_create();
    gamedata::inventory_create();
  }
  Inventory* open() {
    Inventory* s = home::inventory_open(screen->id);
    const plat::InstanceId sid = s->id;
    EXPECT_GT(frames_until([&] { return rt.get<Inventory>(sid)->ok == 1; }), 0);
    frames(90);
    return rt.get<Inventory>(sid);
  }
  // How many pixels of the band (x0..x1, y0..y1) show the colour.
  int pixels_of(const Shot& s, uint32_t colour, double x0, double x1, double y0, double y1) {
    int n = 0;
    for (double x = x0; x < x1; x += 1)
      for (double y = y0; y < y1; y += 1) n += testshot::shows_colour(s, x, y, testshot::rgb_of(colour), 24) ? 1 : 0;
    return n;
  }
};

// Three care items: the rows with the selected one highlighted, the item's
// icon in its frame, the current tab opaque; nothing refused.
TEST_P(ItemsPicture, TheListThePanelAndTheTabs) {
  for (int item : {12, 4, 0}) gamedata::inventory_add(item, 2);
  open();
  Shot s;
  ASSERT_TRUE(shot("care", s));
  const double cx = s.gui_width() / 2;
  const double rx = cx + Inventory::kListOffsetX;
  EXPECT_TRUE(testshot::shows_picture(s, Placed{"spr_items_row", 1, rx, 98, 0.5, 0.5}));
  EXPECT_FALSE(testshot::shows_picture(s, Placed{"spr_items_row", 0, rx, 98, 0.5, 0.5}));
  EXPECT_TRUE(testshot::shows_picture(s, Placed{"spr_items_row", 0, rx, 98 + 56, 0.5, 0.5}));
  EXPECT_TRUE(testshot::shows_picture(
      s, Placed{"spr_item_icons", static_cast<int>(gamedata::item_get_subimage(0)), cx - 252, 150, 0.5, 0.5}));
  // The current tab opaque, the others faded.
  EXPECT_TRUE(testshot::shows_picture(s, Placed{"spr_icon_care", 0, cx - 127, 460, 0.4, 0.4}, 16));
  EXPECT_FALSE(testshot::shows_picture(s, Placed{"spr_icon_lock", 0, cx - 47, 460, 0.4, 0.4}, 16));
  EXPECT_EQ(pixels_of(s, frame::state().palette.color_error, cx - 300, cx, 360, 385), 0);
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every text of the screen is in the table";
}

// A key item: both refusals in the error colour under the panel.
TEST_P(ItemsPicture, AKeyItemShowsBothRefusals) {
  gamedata::inventory_add(13, 1);
  Inventory* s = open();
  s->current_tab = 2;
  s->send_command("mnChangeList");
  frames(60);
  Shot shot_taken;
  ASSERT_TRUE(shot("key_item", shot_taken));
  const double cx = shot_taken.gui_width() / 2;
  const uint32_t error = frame::state().palette.color_error;
  EXPECT_GT(pixels_of(shot_taken, error, cx - 300, cx - 155, 362, 382), 20) << "the sale's refusal";
  EXPECT_GT(pixels_of(shot_taken, error, cx - 155, cx - 10, 362, 382), 20) << "the use's refusal";
  EXPECT_TRUE(testshot::shows_picture(shot_taken, Placed{"spr_icon_lock", 0, cx - 47, 460, 0.4, 0.4}, 16));
  EXPECT_TRUE(frame::unknown_text_frames().empty());
}

INSTANTIATE_TEST_SUITE_P(Rate, ItemsPicture, ::testing::Values(60));

}  // namespace
