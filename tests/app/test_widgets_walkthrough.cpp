#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driver.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/keyed_map.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/zl_board.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/strings_loader.h"
#include "tests/support/test_env.h"

namespace {

// A screen of the walkthrough: it follows the room-change protocol and, in
// the first room, offers a button that asks a question, names something on
// the keyboard and leaves for the second room.
class objWalkthrough : public frame::Owner, public frame::KeyboardOwner {
 public:
  ZL_KIND(objWalkthrough)
  static inline std::vector<std::string> log;
  plat::InstanceId cover = plat::kNoone;
  plat::InstanceId button = plat::kNoone;

  void on_create() override { cover = frame::loading_screen_enter(id); }
  void on_alarm(int timer) override {
    if (timer != 0) return;
    frame::loading_screen_lift(cover);
    ok = 1;
    send_command("mnMain");
  }
  void on_user_event(int n) override {
    if (n != 10) return;
    const std::string cmd = valueReturn.str();
    log.push_back(plat::rt().room_name() + ":" + cmd);
    if (cmd == "mnGraphLoaded") {
      frame::set_alarm(id, 0, 20, frame::kAlarmEventFamily, 0, "");
    } else if (cmd == "mnMain" && plat::rt().room_name() == "rmWalkA") {
      button = frame::boton_new(id, 300, 300, 1, plat::sprite("spr_icon_ok"), 1, "mnAsk", 0)->id;
    } else if (cmd == "mnAsk") {
      frame::message_choice_new(id, "A question", "Shall we name it?", "Yes", "mnYes", "No", "mnNo", nullptr,
                                nullptr, -1, 0, "", nullptr, nullptr);
    } else if (cmd == "mnYes") {
      auto* board = plat::rt().create<frame::ZLBoard>(0, 0);
      board->myCTRL = id;
      board->valueToReturn = "mnNamed";
    } else if (cmd == "mnNamed") {
      log.push_back("name:" + keyboard_return);
      frame::loading_screen_leave(id, "mnGoB");
    } else if (cmd == "mnGoB") {
      frame::flush_memory();
      plat::rt().goto_room("rmWalkB");
    }
  }
};

class WidgetsWalkthrough : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    plat::set_display_size(1920, 1080);
    app::register_game();
    plat::kind_register<objWalkthrough>();
    for (const char* name : {"rmWalkA", "rmWalkB"}) {
      plat::RoomDef r;
      r.name = name;
      r.width = 854;
      r.height = 240;
      r.background_color = 0x1E3A5F;
      r.instances = {plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}},
                     plat::PlacedInstance{"objMenuBar", 0, 0, 1, 1, 0, {}},
                     plat::PlacedInstance{"objWalkthrough", 0, 0, 1, 1, 0, {}}};
      plat::room_add(r);
    }
    plat::assets_load_manifests();
    rt.set_gfx(backend.gfx());
    rt.set_deterministic(true);
    // Kept in the build tree, so each step can be looked at after a run.
    shots = std::string(ZL_BINARY_DIR) + "/test-shots/walkthrough/";
    plat::make_dirs(shots);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      backend.set_window_size(plat::window_get_width(), plat::window_get_height());
      rt.frame(1.0 / rt.room_speed());
    }
  }
  template <class F>
  bool frames_until(F done, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  void tap(double gx, double gy) {
    rt.input().pointer_move(0, gx, gy);
    rt.input().pointer_press(0, gx, gy);
    frames(1);
    rt.input().pointer_release(0, gx, gy);
    frames(1);
  }
  void tap_button(plat::InstanceId id) {
    auto* b = rt.get<frame::Boton>(id);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(frames_until([&] { return b->ok == 1; }));
    // A text button is anchored at a screen corner: tap its text.
    if (auto* t = dynamic_cast<frame::BotonTXT*>(b)) tap(t->gui_x + t->gui_xt, t->gui_y + t->gui_yt);
    else tap(b->gui_x, b->gui_y);
  }
  void tap_key(const std::string& letter) {
    frame::ZLBoardKey* key = nullptr;
    rt.each<frame::ZLBoardKey>([&](frame::ZLBoardKey& k) {
      if (k.key_character == letter) key = &k;
    });
    ASSERT_NE(key, nullptr) << letter;
    ASSERT_TRUE(frames_until([&] { return key->ok == 1; }));
    tap(key->gui_x, key->gui_y);
  }
  void shot(const std::string& name) {
    frames(1);
    EXPECT_TRUE(backend.gfx()->save_png(shots + name + ".png"));
  }
  plat::Backend backend{plat::BackendOptions{true, 854, 480, "t"}};
  plat::Runtime rt;
  std::string shots;
};

TEST_F(WidgetsWalkthrough, TapAButtonAnswerAChoiceTypeANameAndChangeRoom) {
  objWalkthrough::log.clear();
  rt.start_room("rmWalkA");
  rt.create<startup::objSystemStringsLoader>(0, 0);  // real texts on the widgets
  auto* screen = rt.first<objWalkthrough>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(frames_until([&] { return screen->button != plat::kNoone; }));
  shot("1_button");
  tap_button(screen->button);
  ASSERT_TRUE(frames_until([&] { return rt.count<frame::MessageChoice>() == 1; }));
  auto* box = rt.first<frame::MessageChoice>();
  ASSERT_TRUE(frames_until([&] { return box->bt_ok != plat::kNoone; }));
  ASSERT_TRUE(frames_until([&] { return rt.get<frame::Boton>(box->bt_ok)->ok == 1; }));
  shot("2_choice");
  tap_button(box->bt_ok);
  ASSERT_TRUE(frames_until([&] { return frame::name_keyboard_open(); }));
  auto* board = rt.first<frame::ZLBoard>();
  ASSERT_TRUE(frames_until([&] { return board->ok == 1; }));
  for (const char* letter : {"B", "O", "L", "T"}) tap_key(letter);
  EXPECT_EQ(board->current_string, "Bolt");
  shot("3_keyboard");
  tap_button(board->bt_enter);
  ASSERT_TRUE(frames_until([&] { return rt.room_name() == "rmWalkB"; }));
  shot("4_cover");
  ASSERT_TRUE(frames_until([&] {
    return !objWalkthrough::log.empty() && objWalkthrough::log.back() == "rmWalkB:mnMain";
  }));
  shot("5_next_room");
  const std::vector<std::string> expected = {"rmWalkA:mnGraphLoaded", "rmWalkA:mnMain", "rmWalkA:mnAsk",
                                             "rmWalkA:mnYes",         "rmWalkA:mnNamed", "name:Bolt",
                                             "rmWalkA:mnGoB",         "rmWalkB:mnGraphLoaded", "rmWalkB:mnMain"};
  EXPECT_EQ(objWalkthrough::log, expected);
  for (const char* name : {"1_button", "2_choice", "3_keyboard", "4_cover", "5_next_room"}) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(plat::image_read_rgba(shots + name + ".png", px, w, h)) << name;
  }
}

}  // namespace
