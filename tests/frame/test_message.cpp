/*
 * Opens message boxes over a screen that logs the commands it receives, taps their buttons and
 * checks what comes back and when. A box first opens in timed phases, then its buttons appear, and
 * the chosen command reaches the owner only after the box has faded out. The helpers follow that
 * order: open_fully() waits for the box, tap_button() waits for the button and then taps it. The
 * remaining tests cover the creature slots inside a box and the blocking of buttons behind it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/boton.h"
#include "frame/hooks.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "platform/containers.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

class Screen : public frame::Owner {
 public:
  std::vector<std::string> got;
  void on_user_event(int n) override {
    // Stores empty commands as well, so a test can tell an empty answer from none.
    if (n == 10) got.push_back(valueReturn.str());
  }
};

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    frame::hooks() = frame::Hooks{};
    plat::RoomDef r;
    r.name = "rmMessages";
    r.width = 854;
    r.height = 240;
    r.view = plat::View{0, 0, 240 * 16.0 / 9.0, 240, 0, true};
    plat::room_add(r);
    rt.start_room("rmMessages");
    rt.set_gui_size(480 * 16.0 / 9.0, 480);
    rt.create<frame::objAlarm>(0, 0);
    screen = rt.create<Screen>(0, 0);
  }
  void TearDown() override { frame::hooks() = frame::Hooks{}; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
  }
  // Opening takes 20 + 4 + 20 units; the OK button then needs 1 + 20 more.
  template <class Box>
  void open_fully(Box* box) {
    // Opening needs about 44 frames; the limit of 200 turns a box that never opens into a failure
    // instead of an endless loop.
    for (int i = 0; i < 200 && box->ok == 0; ++i) frames(1);
    ASSERT_EQ(box->ok, 1);
  }
  void tap_button(plat::InstanceId button) {
    auto* b = rt.get<frame::Boton>(button);
    ASSERT_NE(b, nullptr);
    // A button ignores taps until it has finished appearing, which happens some time after the box
    // itself is ready.
    for (int i = 0; i < 60 && b->ok == 0; ++i) frames(1);
    const double gx = b->gui_x, gy = b->gui_y - 20;
    // Press directly on the hit area's room position, whatever the sprite.
    b->on_press();
    // Press and release are both queued before the single frame that follows, so the tap is over
    // within it.
    rt.input().pointer_press(0, gx, gy);
    rt.input().pointer_release(0, gx, gy);
    frames(1);
  }
  plat::Runtime rt;
  Screen* screen = nullptr;
};

TEST_F(Messages, OpensThenAnswersOnceAfterFadingOut) {
  auto* bubble = rt.create<frame::objTutorialDisplay>(0, 0);
  (void)bubble;
  frame::Message* m = frame::message_new(screen->id, "Header", "Body", "mnAfter");
  EXPECT_TRUE(frame::message_box_exists());
  int opened_at = 0;
  while (m->ok == 0 && opened_at < 200) {
    frames(1);
    ++opened_at;
  }
  // 20 + 4 + 20 units at 60 frames per second, each phase noticing its
  // end one step later.
  EXPECT_GE(opened_at, 44);
  // Three phases can each end one frame late, so 44 units may take up to 47 frames.
  EXPECT_LE(opened_at, 47);
  ASSERT_NE(m->bt_ok, plat::kNoone);
  tap_button(m->bt_ok);
  EXPECT_TRUE(screen->got.empty());  // never at the press itself
  // The fade-out has to finish within these frames, since the answer is sent at its end.
  frames(25);
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnAfter"});
  EXPECT_FALSE(frame::message_box_exists());
}

TEST_F(Messages, AnEmptyCommandStillAnswers) {
  frame::Message* m = frame::message_new(screen->id, "H", "B", "");
  open_fully(m);
  tap_button(m->bt_ok);
  frames(25);
  EXPECT_EQ(screen->got, std::vector<std::string>{""});
}

TEST_F(Messages, AChoiceAnswersTheChosenCommand) {
  const struct {
    bool yes;
    const char* expected;
  } cases[] = {{true, "mnRelease"}, {false, "mnKeep"}};
  for (const auto& c : cases) {
    // The same screen serves both cases, so the first answer has to be dropped before the second
    // box opens.
    screen->got.clear();
    frame::MessageChoice* m = frame::message_choice_new(screen->id, "H", "B", "Yes", "mnRelease", "No", "mnKeep",
                                                        nullptr, nullptr, -1, 0, "", nullptr, nullptr);
    open_fully(m);
    frames(25);
    tap_button(c.yes ? m->bt_ok : m->bt_no);
    frames(25);
    EXPECT_EQ(screen->got, std::vector<std::string>{c.expected});
  }
}

TEST_F(Messages, AGoneOwnerGetsNoAnswer) {
  frame::Message* m = frame::message_new(screen->id, "H", "B", "mnX");
  open_fully(m);
  // The screen pointer is dead from here on, so the test can check just that the box still closes.
  rt.destroy(screen);
  tap_button(m->bt_ok);
  frames(25);
  EXPECT_FALSE(frame::message_box_exists());
}

TEST_F(Messages, SlotsFromAMapAndFromTheSharingList) {
  const int map = plat::map_create();
  plat::map_get(map)->set("n_elements", plat::Value(3));
  // Keys are a slot number and a field name. Slot 0 gets no keys, slot 1 is emptied by kind -1 and
  // slot 2 is an egg through stage -1, so of the three just slot 0 asks for a mini icon.
  plat::map_get(map)->set("1_kind", plat::Value(-1));
  plat::map_get(map)->set("2_stage", plat::Value(-1));
  plat::map_get(map)->set("2_display", plat::Value(1));
  int mini_icons = 0;
  frame::hooks().kind_mini_icon = [&](int, int, int) {
    ++mini_icons;
    return static_cast<const plat::Sprite*>(nullptr);
  };
  frame::Message* m = frame::message_zorletlist_new(screen->id, "H", "B", "mnX", map);
  open_fully(m);
  // The box lays out its full 20 slots although the map describes three.
  EXPECT_EQ(rt.count<frame::DisplayerZL>(), 20);
  EXPECT_EQ(mini_icons, 1);  // slot 0: kind 0, stage 0 (missing keys read 0)
  int silhouettes = 0;
  rt.each<frame::DisplayerZL>([&](frame::DisplayerZL& s) { silhouettes += s.display_kind; });
  EXPECT_EQ(silhouettes, 1);  // slot 0 has display 0; slot 2 shows the egg in colour
  plat::map_destroy(map);

  // A count of -1 shows no slots, 0 still shows the 20 empty ones, and 25 is held to 20. Kind 1
  // shows none, even with a count of 3.
  const struct {
    int count, kind;
    int shown;
  } choices[] = {{-1, 0, 0}, {0, 0, 20}, {25, 0, 20}, {3, 1, 0}};
  for (const auto& c : choices) {
    // Slots left from the previous box would be added to the count, so they are removed first.
    rt.each<frame::DisplayerZL>([&](frame::DisplayerZL& s) { rt.destroy(&s); });
    frame::MessageChoice* mc = frame::message_choice_new(screen->id, "H", "B", "Y", "y", "N", "n", nullptr, nullptr,
                                                         c.count, c.kind, "", nullptr, nullptr);
    open_fully(mc);
    EXPECT_EQ(rt.count<frame::DisplayerZL>(), c.shown) << c.count << "/" << c.kind;
    rt.destroy(mc);
  }
}

TEST_F(Messages, ScreenButtonsBehindABoxStartNoPress) {
  frame::Boton* behind = frame::boton_new(screen->id, 100, 100, 1, nullptr, 0, "mnBehind", 0);
  // The button is given time to become ready, so that the refusal below comes from the box and not
  // from its own appearance. No frame runs after the box is made: it blocks from the moment it
  // exists.
  frames(25);
  frame::message_new(screen->id, "H", "B", "mnX");
  EXPECT_FALSE(behind->press_allowed());
}

}  // namespace
