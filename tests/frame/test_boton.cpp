#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/boton.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "platform/assets.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

class Screen : public frame::Owner {
 public:
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
};

const plat::Sprite* button_sprite() {
  plat::Sprite s;
  s.name = frame::ui_sprites::kButton;
  s.frames = 3;
  s.width = 64;
  s.height = 32;
  s.xorigin = 32;
  s.yorigin = 16;
  s.masks_loaded = true;
  s.masks.assign(3, std::vector<uint8_t>(64 * 32, 1));
  return plat::sprite_add(s);
}

// A screen room at 60 frames per second: view 240 high, GUI 480 high, so a
// GUI unit is half a room unit.
class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    plat::RoomDef r;
    r.name = "rmButtons";
    r.width = 800;
    r.height = 240;
    r.view = plat::View{0, 0, 400, 240, 0, true};
    plat::room_add(r);
    rt.start_room("rmButtons");
    rt.set_gui_size(800, 480);
    rt.create<frame::objAlarm>(0, 0);
    button_sprite();
    screen = rt.create<Screen>(0, 0);
  }
  frame::Boton* ready_button(double gx, double gy, const std::string& cmd) {
    frame::Boton* b = frame::boton_new(screen->id, gx, gy, 1, nullptr, 1, cmd, 0);
    frames(23);
    EXPECT_EQ(b->ok, 1);
    return b;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
  }
  void press(double x, double y) {
    rt.input().pointer_move(0, x, y);
    rt.input().pointer_press(0, x, y);
    frames(1);
  }
  void move(double x, double y) {
    rt.input().pointer_move(0, x, y);
    frames(1);
  }
  void release(double x, double y) {
    rt.input().pointer_release(0, x, y);
    frames(1);
  }
  plat::Runtime rt;
  Screen* screen = nullptr;
};

TEST_F(Buttons, AppearsOverTwentyUnitsAfterItsDelay) {
  frame::Boton* b = frame::boton_new(screen->id, 200, 200, 1, nullptr, 1, "mnGo", 0);
  EXPECT_DOUBLE_EQ(b->gui_x_diff, -32);  // one drawn width away on its side
  EXPECT_EQ(b->opacity, 0);
  frames(1);  // a delay of 0 counts as 1 unit: the fade starts in the first frame
  EXPECT_DOUBLE_EQ(b->opacity, 0.05);
  frames(19);
  EXPECT_DOUBLE_EQ(b->opacity, 1);
  EXPECT_EQ(b->ok, 0);
  frames(1);
  EXPECT_EQ(b->ok, 1);
  EXPECT_DOUBLE_EQ(b->gui_x_diff, 0);
  EXPECT_DOUBLE_EQ(b->x, 100);  // room twin: GUI 200 at half a unit each
}

TEST_F(Buttons, FiringRulesAsATable) {
  // What happens between the press and the release; the rows after
  // "Deselected" change a rule that is tested again at the release only.
  enum Action {
    Tap, DragOut, OutAndBack, OwnerBusy, OwnerMoving, Disabled, Dimmed, Deselected,
    OwnerBusyAtRelease, DismissedWhileHeld, OwnerBackAtRelease
  };
  const struct {
    Action action;
    const char* name;
    bool fires;
  } cases[] = {{Tap, "tap", true},
               {DragOut, "released outside", false},
               {OutAndBack, "out and back in", true},
               {OwnerBusy, "owner busy at the press", false},
               {OwnerMoving, "owner dragging", false},
               {Disabled, "disabled", false},
               {Dimmed, "dimmed", false},
               {Deselected, "press cancelled", false},
               {OwnerBusyAtRelease, "owner busy at the release", false},
               {DismissedWhileHeld, "dismissed while held", false},
               {OwnerBackAtRelease, "owner busy, then ready again", true}};
  for (const auto& c : cases) {
    screen->got.clear();
    screen->ok = 1;
    screen->moving = 0;
    frame::state().action_tap = 0;
    frame::Boton* b = ready_button(200, 200, "mnHit");
    if (c.action == Disabled) b->set_button_frame(2);
    if (c.action == Dimmed) b->alpha_factor = 0.5;
    if (c.action == OwnerBusy) screen->ok = 0;
    press(200, 200);
    if (c.action == OwnerMoving) screen->moving = 1;
    if (c.action == Deselected) frame::deselect_buttons();
    if (c.action == DragOut || c.action == OutAndBack) move(400, 400);
    if (c.action == OutAndBack) move(201, 201);
    if (c.action == OwnerBusyAtRelease || c.action == OwnerBackAtRelease) screen->ok = 0;
    if (c.action == OwnerBackAtRelease) {
      move(200, 200);  // a frame held while the owner is busy
      screen->ok = 1;
    }
    if (c.action == DismissedWhileHeld) b->on_user_event(10);
    release(c.action == DragOut ? 400 : 200, 200);
    EXPECT_EQ(screen->got.size(), c.fires ? 1u : 0u) << c.name;
    EXPECT_EQ(frame::state().action_tap, c.fires ? 1 : 0) << c.name;
    if (c.fires && !screen->got.empty()) {
      EXPECT_EQ(screen->got[0], "mnHit");
      EXPECT_EQ(screen->called_ins, b->id);
    }
    EXPECT_EQ(b->button_frame(), c.action == Disabled ? 2 : 0) << c.name;
    EXPECT_EQ(b->select, 0) << c.name;
    EXPECT_EQ(screen->select_to_drag, "none") << c.name;
    frame::dismiss_buttons();
    frames(12);
    EXPECT_EQ(rt.count<frame::Boton>(), 0);
  }
}

TEST_F(Buttons, AMessageBoxBlocksPressesBegunWhileItIsOpen) {
  frame::Boton* b = ready_button(200, 200, "mnBehind");
  auto* box = rt.create<frame::Message>(0, 0);
  press(200, 200);
  release(200, 200);
  EXPECT_TRUE(screen->got.empty());
  b->MessageOwned = 1;  // a box's own buttons still work
  press(200, 200);
  release(200, 200);
  EXPECT_EQ(screen->got.size(), 1u);
  b->MessageOwned = 0;
  rt.destroy(box);
  press(200, 200);  // begun before the box opened...
  rt.create<frame::Message>(0, 0);
  release(200, 200);  // ...still fires
  EXPECT_EQ(screen->got.size(), 2u);
}

TEST_F(Buttons, APressReachesEveryButtonUnderThePointer) {
  ready_button(200, 200, "mnA");
  ready_button(210, 200, "mnB");
  press(205, 200);
  release(205, 200);
  EXPECT_EQ(screen->got.size(), 2u);
}

TEST_F(Buttons, DismissalBeforeTheDelayShowsNothing) {
  frame::Boton* b = frame::boton_new(screen->id, 200, 200, 1, nullptr, 1, "mnLate", 30);
  const auto id = b->id;
  frames(5);
  b->on_user_event(10);
  frames(1);
  EXPECT_FALSE(rt.exists(id));
}

TEST_F(Buttons, RememberedHighlights) {
  frame::Boton* b = ready_button(200, 200, "mnPerma");
  b->perma = 1;
  press(200, 200);
  release(200, 200);
  EXPECT_EQ(frame::state().buton_instance_select_id[0], plat::kNoone);  // no group: not remembered
  b->id_buton_sys = 0;
  press(200, 200);
  release(200, 200);
  EXPECT_EQ(frame::state().buton_instance_select_id[0], b->id);
  frame::set_button_selected_ext(0, plat::kNoone);
  EXPECT_EQ(frame::state().buton_instance_select_id[0], plat::kNoone);
  const auto id = b->id;
  rt.destroy(b);
  frame::set_button_selected(id);
  EXPECT_EQ(frame::state().buton_instance_select_id[0], plat::kNoone);
}

TEST_F(Buttons, AnOwnerlessButtonNeverFires) {
  // Gone before the press, or gone while the press is held: the release
  // fires nothing and marks no tap, and the button lets go.
  for (const bool gone_mid_press : {false, true}) {
    screen = rt.create<Screen>(0, 0);
    frame::state().action_tap = 0;
    frame::Boton* b = ready_button(200, 200, "mnOrphan");
    if (!gone_mid_press) rt.destroy(screen);
    press(200, 200);
    EXPECT_EQ(b->select, gone_mid_press ? 1 : 0);
    if (gone_mid_press) rt.destroy(screen);
    release(200, 200);
    EXPECT_EQ(frame::state().action_tap, 0) << gone_mid_press;
    EXPECT_EQ(b->select, 0);
    EXPECT_EQ(b->button_frame(), 0);
    rt.destroy(b);
  }
}

}  // namespace

namespace {

// An owner that dismisses its buttons as soon as one fires.
class ClosingScreen : public frame::Owner {
 public:
  void on_user_event(int n) override {
    if (n == 10) frame::dismiss_buttons(id);
  }
};

TEST_F(Buttons, AButtonDismissedByItsOwnFiringVanishesFromTheNextFrame) {
  auto* closing = rt.create<ClosingScreen>(0, 0);
  frame::Boton* b = frame::boton_new(closing->id, 200, 200, 1, nullptr, 1, "mnClose", 0);
  frames(23);
  ASSERT_EQ(b->ok, 1);
  press(200, 200);
  rt.input().pointer_release(0, 200, 200);
  rt.frame(1.0 / 60);  // fires and is dismissed in this frame's input...
  EXPECT_EQ(b->ok, 0);
  EXPECT_DOUBLE_EQ(b->opacity, 1);  // ...but has not begun to fade yet
  rt.frame(1.0 / 60);
  EXPECT_LT(b->opacity, 1);
}

}  // namespace
