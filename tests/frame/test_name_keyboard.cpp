/*
 * Drives the on-screen name keyboard from opening to answer. A ZLBoard builds one ZLBoardKey per
 * character, takes typed characters and the erase and enter commands through send_command, and
 * shows or hides its two buttons to suit the text. On enter it writes the name into the Namer that
 * opened it, and sends user event 10 once it has faded out. Tests either send commands directly or
 * press keys through the pointer input, which needs a frame between press and release. The board
 * takes input only while its ok is 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/boton.h"
#include "frame/message.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/ui_sprites_overlays.h"
#include "frame/zl_board.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "tests/frame/widget_room.h"

namespace {

using frame::ZLBoard;
using frame::ZLBoardKey;

// The screen that opens the keyboard: it logs the commands it gets.
class Namer : public frame::Owner, public frame::KeyboardOwner {
 public:
  // One entry per answer, so a repeated answer would show up as well as a wrong one.
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
};

void add_key_sprite() {
  plat::Sprite s;
  s.name = frame::ui_sprites::kKeyboardKey;
  s.frames = 2;
  s.width = s.height = 80;
  // The origin is the middle of the 80 by 80 image, so a press at a key's gui_x, gui_y lands on
  // its centre.
  s.xorigin = s.yorigin = 40;
  plat::sprite_add(s);
}

class NameKeyboard : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    add_key_sprite();
    enter_room("rmKeyboard");
    namer = rt.create<Namer>(0, 0);
  }
  // The fields are filled in after create returns, so keys, default text and buttons can be looked
  // at only after at least one frame.
  ZLBoard* open(const std::string& def, int kind = 0) {
    auto* board = rt.create<ZLBoard>(0, 0, -100);
    board->myCTRL = namer->id;
    board->valueToReturn = "mnNameChoose";
    board->default_string = def;
    board->zl_board_kind = kind;
    return board;
  }
  ZLBoard* open_ready(const std::string& def) {
    ZLBoard* board = open(def);
    // The limit of 200 frames makes a board that never gets ready fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 200 && board->ok == 0; ++i) frames(1);
    EXPECT_EQ(board->ok, 1);
    return board;
  }
  // Gives nullptr while the keys are not built yet; one test waits on exactly that.
  ZLBoardKey* key(const std::string& letter) {
    ZLBoardKey* found = nullptr;
    rt.each<ZLBoardKey>([&](ZLBoardKey& k) {
      if (k.key_character == letter) found = &k;
    });
    return found;
  }
  void touch_down(int point, const std::string& letter) {
    const ZLBoardKey* k = key(letter);
    // A failed ASSERT leaves only this helper, and the calling test goes on without the press.
    ASSERT_NE(k, nullptr);
    rt.input().pointer_press(point, k->gui_x, k->gui_y);
  }
  // Releases where the pointer was last, not at the key it pressed, so a finger that slid away is
  // lifted off the key.
  void touch_up(int point) {
    const auto& p = rt.input().pointer(point);
    rt.input().pointer_release(point, p.gui_x, p.gui_y);
  }
  void tap(const std::string& letter) {
    touch_down(0, letter);
    // The press needs a frame of its own, or the key would never be seen held before the release.
    frames(1);
    touch_up(0);
    frames(1);
  }
  // The field may hold no id, or the id of an instance that is already gone; both count as hidden.
  bool shown(plat::InstanceId button) const { return button != plat::kNoone && rt.exists(button); }
  Namer* namer = nullptr;
};

TEST_P(NameKeyboard, BuildsItsKeysThenFadesInAndTakesInputFromThirdOfASecondOn) {
  ZLBoard* board = open("");
  frames(1);
  EXPECT_EQ(rt.count<ZLBoardKey>(), 27);
  EXPECT_EQ(board->str_show, "????");  // the title key, with no UI texts loaded
  // Keys stand one pitch apart: (GUI width - 64) / 10.
  const double pitch = (rt.gui_width() - 64) / 10;
  EXPECT_NEAR(key("W")->gui_x - key("Q")->gui_x, pitch, 1e-9);
  EXPECT_DOUBLE_EQ(key("Q")->gui_x, 64);
  // Rows are 64 apart and the first stands at 290, so Z in the third row rests at 418.
  EXPECT_DOUBLE_EQ(key("Z")->place_y, 290 + 2 * 64);
  // Starts at 1 because the frame stepped above, which built the keys, counts too.
  int ready = 1;
  while (board->ok == 0 && ready < 200) {
    frames(1);
    ++ready;
  }
  // The fade starts ceil(fps x 0.33) frames after the build (its first step
  // in that frame) and takes 10 units.
  const int fade_start = 1 + (fps() == 60 ? 20 : 7);
  // At 60 fps the fade starts in frame 21 and ends in frame 30 or 31; at 20 fps it starts in frame
  // 8, moves three units a frame and ends in frame 11 or 12. The spare frame covers rounding,
  // since ten steps of 0.1 add up to just under 1.
  const int fade_frames = fps() == 60 ? 10 : 4;
  EXPECT_GE(ready, fade_start + fade_frames - 1);
  EXPECT_LE(ready, fade_start + fade_frames);
  EXPECT_EQ(key("Q")->ok, 1);
  EXPECT_DOUBLE_EQ(key("Q")->gui_y, key("Q")->place_y);
}

TEST_P(NameKeyboard, TypingRulesAsATable) {
  const struct {
    const char* name;
    const char* default_string;
    std::vector<std::string> commands;
    const char* expected;
    bool erase_shown, enter_shown;
  } cases[] = {
      {"capital then lower case", "", {"A", "B"}, "Ab", true, false},
      {"no hyphen first", "", {"-"}, "", false, false},
      {"no two hyphens", "", {"A", "-", "-"}, "A-", true, false},
      {"three ending in a hyphen", "", {"A", "B", "-"}, "Ab-", true, false},
      {"a letter after it", "", {"A", "B", "-", "C"}, "Ab-c", true, true},
      {"three letters", "", {"Q", "W", "E"}, "Qwe", true, true},
      {"no thirteenth", "", std::vector<std::string>(13, "A"), "Aaaaaaaaaaaa", true, true},
      {"first erase clears the default", "Pepe", {"mnErase"}, "", false, false},
      {"then erase removes one", "Pepe", {"mnErase", "K", "I", "mnErase"}, "K", true, false},
      {"typing first keeps the default", "Pepe", {"X", "mnErase"}, "Pepe", true, true},
      {"erase on nothing", "", {"mnErase"}, "", false, false},
      {"an over-long default takes nothing", "Bartholomewsky", {"A"}, "Bartholomewsky", true, true},
  };
  for (const auto& c : cases) {
    ZLBoard* board = open_ready(c.default_string);
    // No frame runs between the commands and the checks, so the text and both buttons must be up
    // to date when send_command returns.
    for (const std::string& cmd : c.commands) board->send_command(cmd);
    EXPECT_EQ(board->current_string, c.expected) << c.name;
    EXPECT_EQ(shown(board->bt_erase), c.erase_shown) << c.name;
    EXPECT_EQ(shown(board->bt_enter), c.enter_shown) << c.name;
    rt.destroy(board);
    // The buttons are instances of their own and do not go with the board; the 40 frames let them
    // fade away before the next case opens its keyboard.
    frame::dismiss_buttons();
    frames(40);
  }
}

TEST_P(NameKeyboard, TheDefaultDecidesTheButtonsAtTheStart) {
  const struct {
    const char* default_string;
    bool erase_shown, enter_shown;
  } cases[] = {{"", false, false}, {"Al", true, false}, {"Al-", true, false}, {"Ali", true, true}};
  for (const auto& c : cases) {
    ZLBoard* board = open(c.default_string);
    // The board is still fading in after this one frame, yet its buttons must already suit the
    // default text.
    frames(1);
    EXPECT_EQ(shown(board->bt_erase), c.erase_shown) << c.default_string;
    EXPECT_EQ(shown(board->bt_enter), c.enter_shown) << c.default_string;
    rt.destroy(board);
    frame::dismiss_buttons();
    frames(40);
  }
  // From empty: the erase button comes with the first letter, enter with the third.
  ZLBoard* board = open_ready("");
  const struct {
    const char* letter;
    bool erase_shown, enter_shown;
  } steps[] = {{"M", true, false}, {"I", true, false}, {"A", true, true}};
  for (const auto& s : steps) {
    board->send_command(s.letter);
    EXPECT_EQ(shown(board->bt_erase), s.erase_shown) << s.letter;
    EXPECT_EQ(shown(board->bt_enter), s.enter_shown) << s.letter;
  }
}

TEST_P(NameKeyboard, EnterDropsATrailingHyphenAndAnswersAfterTheFadeOut) {
  ZLBoard* board = open_ready("");
  for (const char* l : {"A", "B", "C", "D", "-"}) board->send_command(l);
  board->send_command("mnEnter");
  // The name is handed over at once, while the event that announces it waits for the end of the
  // fade-out.
  EXPECT_EQ(namer->keyboard_return, "Abcd");
  EXPECT_EQ(board->ok, 0);
  EXPECT_TRUE(namer->got.empty());
  rt.each<frame::Boton>([](frame::Boton& b) { EXPECT_EQ(b.ok, 0); });  // every button is going
  board->send_command("E");                                            // a key still held types nothing once closing
  EXPECT_EQ(board->current_string, "Abcd");
  const double per_frame = 0.1 * 60 / fps();
  // Enough frames for the whole fade-out plus a rounding margin: 11 at 0.1 a frame, 4 at 0.3 a
  // frame.
  frames(static_cast<int>(1 / per_frame + 0.5) + 1);
  EXPECT_EQ(namer->got, std::vector<std::string>{"mnNameChoose"});
  EXPECT_FALSE(frame::name_keyboard_open());
  frames(30);
  EXPECT_EQ(rt.count<frame::Boton>(), 0);
}

// The limit of twelve applies to typing only, so all 14 letters of the default come back.
TEST_P(NameKeyboard, AnOverLongDefaultIsAcceptedUnchanged) {
  ZLBoard* board = open_ready("Bartholomewsky");
  board->send_command("mnEnter");
  EXPECT_EQ(namer->keyboard_return, "Bartholomewsky");
}

TEST_P(NameKeyboard, TheCursorHidesAtTwelveAndShowsAgainAfterAnErase) {
  ZLBoard* board = open_ready("");
  for (int i = 0; i < 12; ++i) board->send_command("B");
  EXPECT_FALSE(board->cursor_shown);
  // Three seconds span several blink periods, so a cursor that still blinked while hidden would be
  // caught.
  frames(3 * fps());
  EXPECT_FALSE(board->cursor_shown);
  board->send_command("mnErase");
  frames(1);
  EXPECT_TRUE(board->cursor_shown);
  EXPECT_EQ(board->length(), 11);
  // Then it blinks every half second.
  const bool before = board->cursor_shown;
  // Half a second is 30 frames at 60 fps and 10 at 20. The cursor must hold for one frame fewer
  // and flip on the last.
  frames(fps() / 2 - 1);
  EXPECT_EQ(board->cursor_shown, before);
  frames(1);
  EXPECT_NE(board->cursor_shown, before);
}

TEST_P(NameKeyboard, KeysTypeOnTheReleaseOfTheirOwnTouchPoint) {
  ZLBoard* board = open_ready("");
  tap("A");
  tap("B");
  EXPECT_EQ(board->current_string, "Ab");
  EXPECT_EQ(namer->called_ins, plat::kNoone);  // keys answer the keyboard, not the screen
  EXPECT_EQ(board->called_ins, key("B")->id);
  // Two fingers: each key fires on its own release, in the order of releases.
  touch_down(0, "Q");
  touch_down(1, "W");
  frames(1);
  EXPECT_EQ(key("Q")->button_frame(), 1);
  EXPECT_EQ(key("W")->button_frame(), 1);
  // Point 1 went down second but comes up first, so w is typed before q.
  touch_up(1);
  frames(1);
  EXPECT_EQ(board->current_string, "Abw");
  touch_up(0);
  frames(1);
  EXPECT_EQ(board->current_string, "Abwq");
  // A finger that slides off its key before the release types nothing.
  touch_down(2, "E");
  frames(1);
  // touch_up lifts the finger at this same spot, 60 units above the key's centre, so the release
  // does not land on E.
  rt.input().pointer_move(2, key("E")->gui_x, key("E")->gui_y - 60);
  frames(1);
  EXPECT_EQ(key("E")->button_frame(), 0);
  touch_up(2);
  frames(1);
  EXPECT_EQ(board->current_string, "Abwq");
}

TEST_P(NameKeyboard, KeysDoNothingBeforeTheKeyboardIsReadyOrUnderAMessageBox) {
  ZLBoard* board = open("");
  while (key("A") == nullptr || key("A")->ok == 0) frames(1);
  ASSERT_EQ(board->ok, 0);  // the keys stand, the keyboard still fades in
  // The key itself is ready but the board is not, so the tap is dropped. It is not kept for later
  // either, as the text is still empty at the end of the test.
  tap("A");
  EXPECT_EQ(board->current_string, "");
  while (board->ok == 0) frames(1);
  // The box has no text and no owner; its mere presence must stop the keys.
  rt.create<frame::Message>(0, 0);
  tap("A");
  EXPECT_EQ(board->current_string, "");
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, NameKeyboard, ::testing::Values(60, 20));

}  // namespace
