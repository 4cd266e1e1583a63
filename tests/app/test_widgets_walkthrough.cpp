#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "app/driver.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/fonts.h"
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
    plat::RoomDef keyboard = init;
    keyboard.name = "rmWalkKeyboard";
    keyboard.width = 854;
    keyboard.height = 240;
    keyboard.background_color = kRoomBackground;
    keyboard.instances = {plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}}};
    plat::room_add(keyboard);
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
  // Reads the shipped texts in a language, as the start room does, then
  // enters `room`.
  void load_texts_then_enter(const std::string& lang, const std::string& room) {
    frame::state().game_lang = lang;
    rt.start_room("rmWalkInit");
    rt.create<startup::objSystemStringsLoader>(0, 0);
    ASSERT_TRUE(frames_until([&] { return rt.count<startup::objSystemStringsLoader>() == 0; }));
    rt.goto_room(room);
    frames(1);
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
  // Real texts on the widgets, read before the first screen.
  load_texts_then_enter("en", "rmWalkA");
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

// The widest name the keys can type: the widest capital, then the widest
// lower-case letter eleven times, in the font the keyboard draws it in.
std::string widest_name() {
  frame::draw_set_font(frame::font_of(frame::FontRole::Title));
  std::string first, rest;
  for (const char* row : frame::ZLBoard::kKeyRows) {
    for (const char* c = row; *c; ++c) {
      const std::string upper(1, *c), lower(1, static_cast<char>(std::tolower(*c)));
      if (*c == '-') continue;
      if (first.empty() || frame::text_width_full(upper) > frame::text_width_full(first)) first = upper;
      if (rest.empty() || frame::text_width_full(lower) > frame::text_width_full(rest)) rest = lower;
    }
  }
  std::string name = first;
  for (int i = 1; i < frame::ZLBoard::maxCharacters; ++i) name += rest;
  return name;
}

// A part's box on the GUI layer, from a sprite's bounding box.
struct Box {
  double left, top, right, bottom;
  bool inside(const Box& o) const { return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom; }
  bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};
Box sprite_box(const char* name, double x, double y, double xscale, double yscale) {
  const plat::Sprite* s = plat::sprite(name);
  EXPECT_NE(s, nullptr) << name;
  if (!s) return {};
  const double l = x + (s->box_left() - s->xorigin) * xscale, r = x + (s->box_right() + 1 - s->xorigin) * xscale;
  const double t = y + (s->box_top() - s->yorigin) * yscale, b = y + (s->box_bottom() + 1 - s->yorigin) * yscale;
  return Box{std::min(l, r), t, std::max(l, r), b};
}
Box text_box(frame::FontRole font, double x, double y, const std::string& text, double max_width = 1e9) {
  frame::draw_set_font(frame::font_of(font));
  return Box{x, y, x + std::min(max_width, frame::text_width_full(text) * 0.5), y + frame::text_height_full(text) * 0.5};
}

// The longest name typed, in both languages: the name and its cursor stay
// in their field, the title in the header band, and nothing overlaps.
TEST_F(WidgetsWalkthrough, TheNameKeyboardHoldsTheLongestNameAndItsTitle) {
  const auto& L = frame::kZLBoardLayout;
  namespace sprites = frame::ui_sprites;
  for (const char* lang : {"en", "es"}) {
    load_texts_then_enter(lang, "rmWalkKeyboard");
    auto* owner = rt.create<frame::Owner>(0, 0);
    auto* board = rt.create<frame::ZLBoard>(0, 0);
    board->myCTRL = owner->id;
    board->zl_board_kind = 2;  // the longest title
    ASSERT_TRUE(frames_until([&] { return board->ok == 1; }));
    const std::string name = widest_name();
    for (char c : name) board->send_command(std::string(1, c));
    ASSERT_EQ(board->current_string, name);
    const double h = rt.gui_width() / 2;
    // The band is two mirrored halves meeting on the centre line.
    const Box left_half = sprite_box(sprites::kKeyboardHeaderHalf, h, 0, 0.5, 0.5);
    const Box band{left_half.left, left_half.top, 2 * h - left_half.left, left_half.bottom};
    const Box field = sprite_box(sprites::kKeyboardTextGuide, h + L.guide_x, L.guide_y, 0.5, 0.5);
    const Box picture = sprite_box(sprites::kKeyboardPictureBox, h + L.picture_x, L.picture_y, 0.5, 0.5);
    const Box title = text_box(frame::FontRole::Title, h + L.title_x, L.title_y, board->str_show, L.title_max_width);
    Box typed = text_box(frame::FontRole::Title, h + L.name_x, L.name_y, name);
    typed.right += text_box(frame::FontRole::Title, 0, 0, "|").right;  // the cursor after eleven letters looks alike
    const Box count = text_box(frame::FontRole::Small, h + L.count_x, L.count_y, "0");
    EXPECT_NEAR(field.left, h + L.guide_x, 3) << "the field is drawn from its left edge";
    EXPECT_TRUE(typed.inside(field)) << lang << ": the name ends at " << typed.right << ", its field at " << field.right;
    EXPECT_TRUE(title.inside(band)) << lang << ": the title " << board->str_show << " reaches " << title.bottom
                                    << ", the band " << band.bottom;
    EXPECT_FALSE(count.meets(field)) << lang;
    EXPECT_FALSE(picture.meets(field)) << lang;
    EXPECT_FALSE(picture.meets(band)) << lang;
    shot(std::string("6_keyboard_longest_") + lang);
    // In the picture: the name's last letter shows inside the field and no
    // white of the name shows beyond it.
    testshot::Shot picture_shot;
    ASSERT_TRUE(picture_shot.load(shots + "6_keyboard_longest_" + lang + ".png"));
    const auto white_in = [&](double x0, double x1) {
      int n = 0;
      for (double y = L.name_y; y < L.name_y + 24; y += 1)
        for (double x = x0; x < x1; x += 1) {
          const auto c = picture_shot.at(x, y);
          n += c.r > 0xE8 && c.g > 0xE8 && c.b > 0xE8;
        }
      return n;
    };
    const Box typed_name = text_box(frame::FontRole::Title, h + L.name_x, L.name_y, name);
    EXPECT_GT(white_in(typed_name.right - 12, typed_name.right), 10) << lang;
    EXPECT_EQ(white_in(field.right, h + L.count_x - 4), 0) << lang;
    // The title's orange stays above the band's lower edge.
    const auto orange = testshot::rgb_of(frame::state().palette.color_orange);
    int below = 0, within = 0;
    for (double y = title.top; y < title.bottom + 6; y += 1)
      for (double x = title.left; x < title.right; x += 1) {
        const auto c = picture_shot.at(x, y);
        const bool is_orange = std::abs(c.r - orange.r) < 24 && std::abs(c.g - orange.g) < 24 && std::abs(c.b - orange.b) < 24;
        (y < band.bottom - 3 ? within : below) += is_orange;
      }
    EXPECT_GT(within, 50) << lang;
    EXPECT_EQ(below, 0) << lang;
    // A default longer than any typed name is shrunk into the field.
    board->current_string = "Bartholomew-Maximilian-Wolfgang";
    shot(std::string("7_keyboard_long_default_") + lang);
    ASSERT_TRUE(picture_shot.load(shots + "7_keyboard_long_default_" + lang + ".png"));
    EXPECT_GT(white_in(field.left, field.right), 100) << lang;
    EXPECT_EQ(white_in(field.right, h + L.count_x - 4), 0) << lang;
  }
}

}  // namespace
