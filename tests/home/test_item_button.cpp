#include <gtest/gtest.h>

#include "frame/asset_registry.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/shop_catalogue.h"
#include "tests/home/shop_room.h"

namespace {

using home::CTRL_Store;
using home::ItemButton;
using shoptest::ShopRoom;

class ItemRows : public ShopRoom {
 protected:
  // Scrolls the shop's list so that row 0 stands at a GUI y.
  void put_first_row_at(double gui_y) {
    shop_->y_list = shop_->target_y = CTRL_Store::kListTop - gui_y;
    shop_->on_user_event(11);
    frames(1);
  }
  const plat::Sprite* row_sprite() const { return frame::sprite_by_number(frame::sprite_ids::kShopRow); }
};

// The row clip by GUI y against the band's upper limit ("above" is up the
// screen): 30 above shows at 25/55 and can be pressed, 56 above is gone
// and its entry cleared, a factor of 0.05 or less cannot be pressed.
TEST_P(ItemRows, TheClipFadesRowsAboveTheBandAndRemovesThoseBeyond) {
  set_coins(100000);
  enter();
  struct Case {
    double above;
    bool exists;
    double factor;
    bool pressable;
  } const cases[] = {
      {30, true, 25.0 / 55, true}, {53, true, 2.0 / 55, false}, {56, false, 0, false}, {0, true, 1, true}};
  for (const Case& c : cases) {
    put_first_row_at(CTRL_Store::kLimitTop - c.above);
    ItemButton* r = row(0);
    ASSERT_EQ(r != nullptr, c.exists) << c.above << " above";
    if (!c.exists) {
      EXPECT_EQ(shop_->itm_ins[0], plat::kNoone);
      shop_->itm_ins[0] = plat::kNoone;
      continue;
    }
    EXPECT_NEAR(r->alpha_factor_list, c.factor, 1e-9) << c.above << " above";
    shop_->selected_item = 1;
    press(CTRL_Store::kListX, r->gui_y);
    EXPECT_EQ(r->select == 1, c.pressable) << c.above << " above";
    release(CTRL_Store::kListX, r->gui_y);
    frames(2);
    EXPECT_EQ(shop_->selected_item == 0, c.pressable) << c.above << " above";
    put_first_row_at(CTRL_Store::kListTop);
    settle();
  }
}

// Below the band the clip mirrors: 30 below the lower limit at 25/55, 56
// below gone.
TEST_P(ItemRows, TheClipMirrorsBelowTheBand) {
  enter();
  const double gap = CTRL_Store::kLimitBottom + 30 - (CTRL_Store::kListTop + 4 * CTRL_Store::kRowPitch);
  put_first_row_at(CTRL_Store::kListTop + gap);
  ASSERT_NE(row(4), nullptr);
  EXPECT_NEAR(row(4)->alpha_factor_list, 25.0 / 55, 1e-9);
  row(4)->gui_y = CTRL_Store::kLimitBottom + 56;
  row(4)->on_user_event(15);
  frames(1);
  EXPECT_EQ(shop_->itm_ins[4], plat::kNoone);
}

// An empty shop row (id below 0) shows its empty frame and never fires;
// the current style's row and an owned carpet's row show their status
// text without a coin, a priced row with one.
TEST_P(ItemRows, EmptyAndStatusRowsShowWhatTheyAre) {
  enter();
  shoptest::SpyOwner* spy = rt.create<shoptest::SpyOwner>(0, 0);
  ItemButton* empty = home::boton_itembuy_new(spy->id, 600, 300, row_sprite(), 10, -1, "item_0", 0, -1, -1);
  EXPECT_EQ(empty->button_frame(), ItemButton::kFrameEmpty);
  tap_gui(600, 300);
  EXPECT_TRUE(spy->got.empty());
  struct Case {
    int id, kind;
    const char* amount;
    int buying;
  } const cases[] = {{0, gamedata::kRewardHomeStyle, "s_current", 0},
                     {0, gamedata::kDecorCarpet, "s_acquired_item_short", 0},
                     {1, gamedata::kRewardHomeStyle, "120", 1},
                     {4, -1, "120", 1}};
  ASSERT_GT(gamedata::decor_get_units(gamedata::kDecorCarpet, 0), 0) << "a new game owns carpet 0";
  for (const Case& c : cases) {
    ItemButton* b = home::boton_itembuy_new(spy->id, 600, 300, row_sprite(), 120, -1, "item_0", 0, c.id, c.kind);
    EXPECT_EQ(b->str_amount, c.amount) << c.kind << "/" << c.id;
    EXPECT_EQ(b->buying, c.buying) << c.kind << "/" << c.id;
    EXPECT_NE(b->button_frame(), ItemButton::kFrameEmpty);
    rt.destroy(b);
  }
}

// An inventory row shows the entry at the position its list holds.
TEST_P(ItemRows, AnInventoryRowShowsTheHeldUnits) {
  enter();
  gamedata::inventory_add(6, 2);
  gamedata::inventory_add(9, 14);
  const int positions = plat::list_create();
  plat::list_get(positions)->push_back(plat::Value(1));
  plat::list_get(positions)->push_back(plat::Value(0));
  ItemButton* b = home::boton_item_new(shop_->id, 600, 300, row_sprite(), 0, -1, "item_0", 0, positions);
  EXPECT_EQ(b->str_amount, "x2") << "position 1 holds item 6 (item 9 went in front)";
  EXPECT_EQ(b->buying, 0);
  EXPECT_EQ(b->detail_color, frame::state().palette.color_orange);
  ItemButton* c = home::boton_item_new(shop_->id, 600, 300, row_sprite(), 1, -1, "item_1", 0, positions);
  EXPECT_EQ(c->str_amount, "x14");
}

INSTANTIATE_TEST_SUITE_P(Rate, ItemRows, ::testing::Values(60));

}  // namespace
