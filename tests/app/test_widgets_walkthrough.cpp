#include <gtest/gtest.h>

#include <string>
#include <tuple>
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
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_sprites_overlays.h"
#include "frame/zl_board.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/strings_loader.h"
#include "tests/support/shot_pixels.h"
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

constexpr uint32_t kRoomBackground = 0x1E3A5F;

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
      r.background_color = kRoomBackground;
      r.instances = {plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}},
                     plat::PlacedInstance{"objMenuBar", 0, 0, 1, 1, 0, {}},
                     plat::PlacedInstance{"objWalkthrough", 0, 0, 1, 1, 0, {}}};
      plat::room_add(r);
    }
    plat::RoomDef init;
    init.name = "rmWalkInit";
    plat::room_add(init);
    plat::assets_load_manifests();
    rt.set_gfx(backend.gfx());
    rt.set_deterministic(true);
    // Kept in the build tree, so each step can be looked at after a run.
    shots = std::string(ZL_BINARY_DIR) + "/test-shots/walkthrough/";
    plat::make_dirs(shots);
    frame::clear_unknown_text_frames();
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
    keys_seen.emplace_back(letter, key->gui_x, key->gui_y);
    tap(key->gui_x, key->gui_y);
  }
  bool cover_shown() { return rt.count<frame::objLoadingDisplay>() > 0; }
  // What each shot must show, checked once the walk is done. Opaque faces
  // are compared with a few levels of slack, as scaling and blending round
  // differently from one drawing path to another.
  void check_shots() {
    using testshot::Placed;
    using testshot::shows_colour;
    using testshot::shows_face;
    namespace sprites = frame::ui_sprites;
    constexpr int tolerance = 6;
    const double w = rt.gui_width();
    const testshot::Rgb back = testshot::rgb_of(kRoomBackground);
    testshot::Shot shot;
    // The question button in place over the uncovered room.
    ASSERT_TRUE(shot.load(shots + "1_button.png"));
    EXPECT_TRUE(shows_face(shot, Placed{sprites::kButton, 0, 300, 300, 0.5, 0.5}, 0, 25, tolerance));
    for (const auto& [x, y] : {std::pair{w / 2 + 150, 300.0}, std::pair{w - 120, 480.0 - 95}})
      EXPECT_TRUE(shows_colour(shot, x, y, back, tolerance)) << "1_button";
    // The two-answer box with its NO and OK tabs at the bottom corners.
    ASSERT_TRUE(shot.load(shots + "2_choice.png"));
    EXPECT_TRUE(shows_face(shot, Placed{sprites::kMessageBoxHalf, 0, w / 2, 244, 0.5, 0.5}, -100, 40, tolerance));
    EXPECT_TRUE(shows_face(shot, Placed{sprites::kButtonText, 0, 0, 480, 0.5, 0.5}, 40, -10, tolerance));
    EXPECT_TRUE(shows_face(shot, Placed{sprites::kButtonText, 0, w, 480, -0.5, 0.5}, -40, -10, tolerance));
    // The keyboard's keys and its erase and enter buttons.
    ASSERT_TRUE(shot.load(shots + "3_keyboard.png"));
    for (const auto& [letter, x, y] : keys_seen)
      EXPECT_TRUE(shows_face(shot, Placed{sprites::kKeyboardKey, 0, x, y, 0.5, 0.5}, -12, 10, tolerance)) << letter;
    EXPECT_TRUE(shows_face(shot, Placed{sprites::kButtonCancel, 0, 40, 440, 0.5, 0.5}, 0, 25, tolerance));
    EXPECT_TRUE(shows_face(shot, Placed{sprites::kButtonConfirm, 0, w - 40, 440, -0.5, 0.5}, 0, 25, tolerance));
    // The cover, opaque, with its emblem.
    ASSERT_TRUE(shot.load(shots + "4_cover.png"));
    EXPECT_TRUE(shows_face(shot, Placed{sprites::kLoadingCoverBack, 0, w / 2, 0, 0.5, 0.5}, 0, 200, tolerance));
    EXPECT_TRUE(shows_face(shot, Placed{sprites::kLoadingEmblem, 0, w - 120, 480 - 95, 0.5, 0.5}, 0, -33, tolerance));
    // The next room once its cover has gone.
    ASSERT_TRUE(shot.load(shots + "5_next_room.png"));
    for (const auto& [x, y] : {std::pair{w / 2, 300.0}, std::pair{w - 120, 480.0 - 95}, std::pair{100.0, 440.0}})
      EXPECT_TRUE(shows_colour(shot, x, y, back, tolerance)) << "5_next_room";
  }
  void shot(const std::string& name) {
    frames(1);
    EXPECT_TRUE(backend.gfx()->save_png(shots + name + ".png"));
  }
  plat::Backend backend{plat::BackendOptions{true, 854, 480, "t"}};
  plat::Runtime rt;
  std::string shots;
  std::vector<std::tuple<std::string, double, double>> keys_seen;  // letter, GUI point
};

TEST_F(WidgetsWalkthrough, TapAButtonAnswerAChoiceTypeANameAndChangeRoom) {
  objWalkthrough::log.clear();
  // Real texts on the widgets, read before the first screen as the start
  // room of the game does.
  rt.start_room("rmWalkInit");
  rt.create<startup::objSystemStringsLoader>(0, 0);
  ASSERT_TRUE(frames_until([&] { return rt.count<startup::objSystemStringsLoader>() == 0; }));
  rt.goto_room("rmWalkA");
  frames(1);
  auto* screen = rt.first<objWalkthrough>();
  ASSERT_NE(screen, nullptr);
  // Each shot is taken once its step shows: the button in place with the
  // cover gone, the box's buttons ready, the name typed, the cover up, and
  // the next room uncovered.
  ASSERT_TRUE(frames_until([&] {
    const auto* b = rt.get<frame::Boton>(screen->button);
    return b && b->ok == 1 && !cover_shown();
  }));
  shot("1_button");
  tap_button(screen->button);
  ASSERT_TRUE(frames_until([&] { return rt.count<frame::MessageChoice>() == 1; }));
  auto* box = rt.first<frame::MessageChoice>();
  ASSERT_TRUE(frames_until([&] { return box->bt_ok != plat::kNoone && box->bt_no != plat::kNoone; }));
  ASSERT_TRUE(frames_until([&] {
    return rt.get<frame::Boton>(box->bt_ok)->ok == 1 && rt.get<frame::Boton>(box->bt_no)->ok == 1;
  }));
  shot("2_choice");
  tap_button(box->bt_ok);
  ASSERT_TRUE(frames_until([&] { return frame::name_keyboard_open(); }));
  auto* board = rt.first<frame::ZLBoard>();
  ASSERT_TRUE(frames_until([&] { return board->ok == 1; }));
  for (const char* letter : {"B", "O", "L", "T"}) tap_key(letter);
  EXPECT_EQ(board->current_string, "Bolt");
  ASSERT_TRUE(frames_until([&] { return rt.get<frame::Boton>(board->bt_enter)->ok == 1; }));
  shot("3_keyboard");
  tap_button(board->bt_enter);
  ASSERT_TRUE(frames_until([&] { return rt.room_name() == "rmWalkB"; }));
  shot("4_cover");
  ASSERT_TRUE(frames_until([&] {
    return !objWalkthrough::log.empty() && objWalkthrough::log.back() == "rmWalkB:mnMain" && !cover_shown();
  }));
  shot("5_next_room");
  const std::vector<std::string> expected = {"rmWalkA:mnGraphLoaded", "rmWalkA:mnMain", "rmWalkA:mnAsk",
                                             "rmWalkA:mnYes",         "rmWalkA:mnNamed", "name:Bolt",
                                             "rmWalkA:mnGoB",         "rmWalkB:mnGraphLoaded", "rmWalkB:mnMain"};
  EXPECT_EQ(objWalkthrough::log, expected);
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << ::testing::PrintToString(frame::unknown_text_frames());
  check_shots();
}

}  // namespace
