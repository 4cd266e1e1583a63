/*
 * Builds the hexagon, list, text and menu buttons under one owner screen and reads back the fields
 * that decide how each is drawn and whether it takes a press. The fixture starts an empty room for
 * each test and puts the alarm object and the owner in it. Frames run just where the appearance
 * animation matters; fading and clipping are driven by direct calls with limits set by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/boton_hex.h"
#include "frame/boton_list.h"
#include "frame/boton_menu.h"
#include "frame/boton_txt.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

class ListScreen : public frame::Owner, public frame::ListOwner {
 public:
  std::vector<int> itm_ins = std::vector<int>(10, 1);
  // A row that is removed reports its index here, and the -1 is what the clipping test reads back.
  // at() throws for an index outside the ten slots.
  void forget_row(int y_list) override { itm_ins.at(static_cast<size_t>(y_list)) = -1; }
};

class ButtonKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    plat::RoomDef r;
    r.name = "rmButtonKinds";
    plat::room_add(r);
    rt.start_room("rmButtonKinds");
    rt.set_gui_size(854, 480);
    rt.create<frame::objAlarm>(0, 0);
    owner = rt.create<ListScreen>(0, 0);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
  }
  plat::Runtime rt;
  ListScreen* owner = nullptr;
};

TEST_F(ButtonKinds, AHexagonWithoutIconIsADisabledSlot) {
  const plat::Sprite icon{};
  frame::BotonHex* empty = frame::boton_hex_new(owner->id, 100, 100, nullptr, "mnSlot", 0, "");
  frame::BotonHex* full = frame::boton_hex_new(owner->id, 200, 100, &icon, "mnSlot", 0, "3");
  EXPECT_EQ(empty->button_frame(), 2);
  EXPECT_EQ(full->button_frame(), 0);
  EXPECT_EQ(full->id_buton_sys, 0);
  EXPECT_EQ(full->bot_sfx2, frame::kSfxSoftClick);
  // Zooms from 0.75 to 0.5 over its 20-unit appearance, then takes presses.
  EXPECT_DOUBLE_EQ(full->b_scale, 0.75);
  // One frame at 60 per second is one unit, so 23 frames leave three to spare after the 20-unit
  // appearance.
  frames(23);
  EXPECT_DOUBLE_EQ(full->b_scale, 0.5);
  EXPECT_EQ(full->ok, 1);
  EXPECT_FALSE(empty->press_allowed());
  EXPECT_TRUE(full->press_allowed());
}

TEST_F(ButtonKinds, TheBarFadeOfHexagonsPastTheirBand) {
  frame::BotonHex* b = frame::boton_hex_new(owner->id, 100, 100, nullptr, "mnSlot", 0, "");
  b->limit_left = 100;
  b->limit_right = 500;
  // The values fit a straight fall over 64 units outside the band: x = 40 is 60 short of the left
  // limit 100, so 1 - 60/64 = 0.0625, and at 36 the fade reaches 0. The right side does the same
  // from 500.
  const std::pair<double, double> cases[] = {{300, 1}, {100, 1}, {40, 0.0625}, {36, 0}, {0, 0}, {560, 0.0625}, {600, 0}};
  for (const auto& [x, fade] : cases) EXPECT_DOUBLE_EQ(b->bar_fade(x), fade) << x;
}

TEST_F(ButtonKinds, ListRowsClipAgainstTheirBand) {
  // A row fades over 55 units past a limit: 72.5 is 27.5 above the top limit of 100, which gives
  // 0.5. At exactly 55 units it is invisible but still exists; one unit further it is removed.
  const struct {
    double gui_y, factor;
    bool removed;
  } cases[] = {{200, 1, false}, {100, 1, false}, {45, 0, false}, {44, 0, true}, {72.5, 0.5, false},
               {400, 1, false}, {455, 0, false}, {456, 0, true}};
  for (const auto& c : cases) {
    frame::BotonList* row = frame::boton_list_new(owner->id, 300, c.gui_y, 1, "", 0, "mnRow", 0, nullptr);
    EXPECT_EQ(row->ok, 1);  // a delay of 0 shows a row ready at once
    row->y_list = 3;
    row->limit_top = 100;
    row->limit_bottom = 400;
    owner->itm_ins[3] = 1;
    // The event below may destroy the row, so its id is kept to ask whether it still exists
    // without touching the pointer.
    const auto id = row->id;
    row->on_user_event(15);
    EXPECT_EQ(!rt.exists(id), c.removed) << c.gui_y;
    EXPECT_EQ(owner->itm_ins[3], c.removed ? -1 : 1) << c.gui_y;
    if (!c.removed) {
      EXPECT_DOUBLE_EQ(row->alpha_factor_list, c.factor) << c.gui_y;
      EXPECT_EQ(row->alpha_factor_list > 0.05, c.factor > 0.05);
      rt.destroy(row);
    }
  }
}

TEST_F(ButtonKinds, TextButtonsPlaceTheirTextBySlide) {
  frame::BotonTXT* none = frame::boton_txt_new(owner->id, 0, 480, 1, "Go", 0, "mnGo", 0, nullptr);
  EXPECT_DOUBLE_EQ(none->gui_xt, 0);
  EXPECT_DOUBLE_EQ(none->gui_x_diff, 0);  // no slide
  frame::BotonTXT* right = frame::boton_txt_new(owner->id, 854, 480, -1, "Go", -1, "mnGo", 0, nullptr);
  EXPECT_DOUBLE_EQ(right->gui_xt, -110);
  EXPECT_DOUBLE_EQ(right->gui_yt, -50);
  frame::BotonMenu* menu = frame::boton_menu_new(owner->id, 400, 200, -1, "Title", 1, "mnMenu", 0, nullptr, "sub");
  EXPECT_EQ(menu->id_buton_sys, 0);
  EXPECT_DOUBLE_EQ(menu->side, 1);  // a menu tile is never mirrored
}

}  // namespace
