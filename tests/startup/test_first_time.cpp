/*
 * Plays the introduction through its controller, CTRL_FirstTime, from the first talk to the saved
 * game in the refuge room, then checks the starters' places, the leader's mouth, the reading of
 * choice numbers and the panel fade. In the full run talks alternate with choices: the test waits
 * for a dialog or panel, then sends the controller the command that a tap would send. The commands
 * must follow the story's order, from mnEnd1 to mnEnd5 with the avatar, name and starter between
 * them. Times are in units of a sixtieth of a second, which unit() turns into frames.
 */
#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <string>
#include <vector>

#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/boton.h"
#include "frame/boton_hex.h"
#include "frame/boton_menu.h"
#include "frame/keyed_map.h"
#include "frame/loading_screen.h"
#include "frame/obj_menu_bar.h"
#include "frame/overlays.h"
#include "frame/state.h"
#include "frame/talk_box.h"
#include "frame/zl_board.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "startup/ctrl_first_time.h"
#include "startup/ctrl_init.h"
#include "startup/hooks.h"
#include "startup/rescuer_xl.h"
#include "startup/rooms.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/startup/save_test.h"

namespace {

using startup::CTRL_FirstTime;

// The introduction in its room on a fresh new game, at 60 frames per
// second or, with battery saving on, at 20 (the parameter).
class Introduction : public SaveTest, public ::testing::WithParamInterface<int> {
 protected:
  // The saving mode has to agree with the frame rate: 20 sets config_saving to 1 and 60 leaves it
  // 0. The texts are in place before a room starts, and a test may still replace one before it
  // calls enter().
  void SetUp() override {
    SaveTest::SetUp();
    startup::new_game();
    plat::set_display_size(1920, 1080);
    frame::state().config_saving = GetParam() == 20 ? 1 : 0;
    give_texts();
    startup::register_startup_rooms();
  }
  // The hooks may hold lambdas that refer to a test's local vectors, so they are cleared before
  // the rest of the teardown runs.
  void TearDown() override {
    startup::hooks().pet_create_bykind = nullptr;
    startup::hooks().sparkle_field_create = nullptr;
    SaveTest::TearDown();
  }
  // Every line of the talks gets a text of its own; the greeting has the
  // name's place holder twice.
  static void give_texts() {
    auto& fr = frame::state();
    fr.db_system_strings = plat::map_create();
    for (int n = 1; n <= 19; ++n)
      frame::zl_map_add(fr.db_system_strings, "t_intro" + std::to_string(n), "line " + std::to_string(n));
    frame::zl_map_add(fr.db_system_strings, "t_intro14", "Hi %RESCUERNAME%, or %RESCUERNAME%!");
  }
  CTRL_FirstTime* enter() {
    rt.start_room(startup::kRoomFirstTime);
    return rt.first<CTRL_FirstTime>();
  }
  // Units that pass in one frame: 1 at 60 frames per second, 3 at 20.
  double unit() const { return 60.0 / GetParam(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / GetParam());
  }
  template <class F>
  int frames_until(F done, int limit = 2000) {
    // The condition is tested after a frame has run, so one that already holds still costs a frame
    // and returns 1; -1 means that the limit ran out.
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return -1;
  }
  // Waits for the next talk and returns its lines.
  std::vector<std::string> next_talk() {
    EXPECT_GT(frames_until([&] { return rt.any<frame::objBasicDialog>(); }), 0);
    auto* box = rt.first<frame::objBasicDialog>();
    // A failed EXPECT does not stop the function, so a missing box returns no lines and the
    // caller's comparison fails, instead of a null pointer being read.
    if (!box) return {};
    EXPECT_EQ(box->voice_pitch, 0);
    EXPECT_EQ(box->text_n, static_cast<int>(box->text_string.size()));
    return box->text_string;
  }
  // Ends the talk as its last tap does: the dialog answers and goes.
  void finish_talk(CTRL_FirstTime* c, const std::string& answer) {
    // Dialog and log are removed before the answer is sent, so a dialog found later is a new one;
    // the frame at the end lets the controller act on the answer.
    rt.each<frame::objBasicDialog>([this](frame::objBasicDialog& d) { rt.destroy(&d); });
    rt.each<frame::TextLog>([this](frame::TextLog& t) { rt.destroy(&t); });
    c->send_command(answer);
    frames(1);
  }
  // Waits for the choice panel to be fully shown.
  void wait_for_panel(CTRL_FirstTime* c) {
    // A failed ASSERT ends only this helper, not the test that called it.
    ASSERT_GT(frames_until([&] { return c->ok == 1; }), 0);
    EXPECT_DOUBLE_EQ(c->panel.alpha, 1);
  }
  static std::vector<std::string> lines(int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back("line " + std::to_string(n));
    return out;
  }
  plat::Runtime rt;
};

TEST_P(Introduction, FromTheFirstTalkToTheSavedGameAtHome) {
  CTRL_FirstTime* c = enter();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(rt.first<startup::objRescuerXL>(), nullptr);
  // The cover lifts 20 units after the graphics are in, the music starts
  // and the first talk comes 60 units later.
  const int to_lift = frames_until([] { return frame::state().create_load_screen == 0; });
  ASSERT_GT(to_lift, 0);
  EXPECT_EQ(frame::state().bgm_index, 22);
  const int to_talk = frames_until([&] { return rt.any<frame::objBasicDialog>(); });
  // The 60 units are 60 frames at 60 per second and 20 frames at 20.
  EXPECT_EQ(to_talk, static_cast<int>(60 / unit()));
  EXPECT_EQ(next_talk(), lines(1, 9));
  EXPECT_EQ(c->check_talk, 1);
  finish_talk(c, "mnEnd1");
  EXPECT_EQ(c->check_talk, 0);

  // The avatars: the first choice brings the OK button, the second keeps it.
  wait_for_panel(c);
  EXPECT_EQ(rt.count<frame::BotonBox>(), 10);
  EXPECT_EQ(c->bok, plat::kNoone);
  c->send_command("mnCharaSelect3");
  // The id is kept to prove that the second pick reuses this button and does not make another.
  const plat::InstanceId ok_button = c->bok;
  ASSERT_TRUE(rt.exists(ok_button));
  c->send_command("mnCharaSelect7");
  EXPECT_EQ(c->bok, ok_button);
  EXPECT_EQ(startup::state().chara_version, 7);
  c->send_command("mnChSel");
  // Checked with no frame in between: the command itself ends the choice, and the panel fades out
  // during the wait for the next talk.
  EXPECT_EQ(c->ok, 0);
  EXPECT_EQ(next_talk(), lines(10, 13));
  EXPECT_EQ(rt.count<frame::BotonBox>(), 0);
  EXPECT_DOUBLE_EQ(c->panel.alpha, 0);

  // The name keyboard shows avatar 7's portrait, and keeps showing it.
  finish_talk(c, "mnEnd2");
  auto* board = rt.first<frame::ZLBoard>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->zl_board_kind, 1);
  EXPECT_EQ(board->valueToReturn, "mnEnd3");
  EXPECT_EQ(board->default_string, "");
  EXPECT_EQ(board->icon, plat::sprite("spr_avatar_portraits"));
  frames(30);
  EXPECT_DOUBLE_EQ(board->icon_frame, 7);
  // The name is handed over in keyboard_return before mnEnd3 is sent, because the controller takes
  // it on that command: rescuer is checked right after it, with no frame between.
  c->keyboard_return = "Nora";
  rt.destroy(board);
  c->send_command("mnEnd3");
  EXPECT_EQ(frame::state().rescuer, "Nora");
  EXPECT_EQ(next_talk(), (std::vector<std::string>{"Hi Nora, or Nora!", "line 15"}));

  // The starters: six tiles, a choice replaced before OK.
  finish_talk(c, "mnEnd4");
  wait_for_panel(c);
  EXPECT_EQ(rt.count<frame::BotonMenu>(), 6);
  c->send_command("mnZorletSelect2");
  c->send_command("mnZorletSelect5");
  // The later pick wins, and this number is the kind that the zorlet at home must have.
  EXPECT_EQ(c->zorlet_chosen, 5);
  c->send_command("mnZlSel");
  EXPECT_EQ(next_talk(), lines(16, 19));
  const auto& gd = gamedata::state();
  EXPECT_EQ(gd.coins, 200);
  EXPECT_EQ(gd.hearts, 5);
  EXPECT_EQ(gd.magmarocks, 450);
  EXPECT_EQ(gd.chromacrystals, 0);
  EXPECT_EQ(rt.first<frame::objMenuBar>()->str_rescuer, "Nora");
  EXPECT_FALSE(plat::file_exists("savedata/profile"));  // nothing saved before the end

  finish_talk(c, "mnEnd5");
  ASSERT_GT(frames_until([&] { return rt.room_name() == startup::kRoomRefuge; }), 0);
  const auto& cr = creatures::state();
  EXPECT_EQ(creatures::zorlet_count(), 1);
  EXPECT_EQ(cr.team_zorlets, 1);
  EXPECT_EQ(cr.team_zorlet[0], 0);
  const int egg = creatures::team_ids().at(0);
  EXPECT_EQ(creatures::zorlet_get_kind(egg), 5);
  // The zorlet arrives with stage -1, while the figures shown in the scene are made with stage 0.
  EXPECT_EQ(creatures::zorlet_get_stage(egg), -1);
  EXPECT_EQ(creatures::zorlet_get_version(egg), 0);

  // The main set holds all of it: read back from fresh states it is equal.
  const auto saved = set_texts(0);
  ASSERT_EQ(saved.size(), 8u);
  // The states are started afresh, so what is compared below comes from the files and not from
  // leftovers in memory.
  start_up();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  // This comparison shows that loading left the files unchanged, the next that the loaded state
  // turns back into the same eight texts.
  EXPECT_EQ(set_texts(0), saved);
  EXPECT_EQ(texts_of_state(), saved);
  EXPECT_EQ(gamedata::state().magmarocks, 450);
  EXPECT_EQ(frame::state().rescuer, "Nora");
  EXPECT_EQ(startup::state().chara_version, 7);
  EXPECT_EQ(creatures::state().team_zorlets, 1);
}

TEST_P(Introduction, EnteringWithATeamGoesHomeWithoutTalkMusicOrSave) {
  // Set before the room starts, since a team that already exists is what makes the introduction
  // step aside.
  creatures::state().team_zorlets = 1;
  CTRL_FirstTime* c = enter();
  ASSERT_NE(c, nullptr);
  frames(120);
  EXPECT_EQ(rt.room_name(), startup::kRoomRefuge);
  EXPECT_EQ(frame::state().bgm_index, -1);
  EXPECT_FALSE(plat::file_exists("savedata/profile"));
  EXPECT_FALSE(rt.any<frame::objBasicDialog>());
}

TEST_P(Introduction, TheStartersStandFacingTheCentreWhenAFigureMakerIsConnected) {
  struct Made {
    double x, y;
    int kind, stage, version;
  };
  std::vector<Made> made;
  startup::hooks().pet_create_bykind = [&](plat::InstanceId, double x, double y, int kind, int stage, int version) {
    made.push_back({x, y, kind, stage, version});
    return plat::rt().create<plat::Instance>(x, y)->id;
  };
  std::vector<std::array<double, 3>> fields;
  startup::hooks().sparkle_field_create = [&](double x, double top, double depth) { fields.push_back({x, top, depth}); };
  CTRL_FirstTime* c = enter();
  ASSERT_NE(c, nullptr);
  const double cx = rt.room_width() / 2.0;
  // The sparkles stand just in front of the backdrop, around the centre.
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_DOUBLE_EQ(fields[0][0], cx);
  EXPECT_DOUBLE_EQ(fields[0][1], rt.view().y);
  const auto* backdrop = rt.first<frame::objBackgroundViewer>();
  ASSERT_NE(backdrop, nullptr);
  // The depth must lie strictly between the backdrop's and 2 less than it; the smaller depth is
  // nearer the viewer.
  EXPECT_LT(fields[0][2], backdrop->depth);
  EXPECT_GT(fields[0][2], backdrop->depth - 2);
  // Pairs mirror each other about the centre: kind 5 stands at cx - 48 with facing 1 and kind 4 at
  // cx + 48 with facing -1, both at y 143. Rows are in the order of creation, as the loop compares
  // by index.
  const struct {
    int kind;
    double dx, y, facing;
  } expected[] = {{0, -100, 155, 1}, {5, -48, 143, 1}, {3, -64, 191, 1},
                  {1, 100, 155, -1}, {4, 48, 143, -1}, {2, 64, 191, -1}};
  ASSERT_EQ(made.size(), 6u);
  ASSERT_EQ(c->starters.size(), 6u);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].kind, expected[i].kind);
    EXPECT_DOUBLE_EQ(made[i].x, cx + expected[i].dx) << i;
    EXPECT_DOUBLE_EQ(made[i].y, expected[i].y) << i;
    EXPECT_EQ(made[i].stage, 0);
    EXPECT_EQ(made[i].version, 0);
    // The maker is not told the facing, so it is read from the scale of the instance that it
    // returned.
    EXPECT_EQ(rt.find(c->starters[i])->image_xscale, expected[i].facing) << i;
  }
}

TEST_P(Introduction, WithoutAFigureMakerTheSceneHasNoStarters) {
  CTRL_FirstTime* c = enter();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->starters.empty());
}

// The leader's mouth follows the talk box: open while a line is typed,
// beating every 10 units, closed once the line is complete.
TEST_P(Introduction, TheLeaderTalksWhileALineIsTyped) {
  std::string long_line = "word";
  // The 31 words make 154 characters, enough for the mouth to close and open again before the line
  // is complete.
  for (int i = 0; i < 30; ++i) long_line += " word";  // typed in about 90 units
  frame::zl_map_add(frame::state().db_system_strings, "t_intro1", long_line);
  CTRL_FirstTime* c = enter();
  ASSERT_NE(c, nullptr);
  auto* leader = rt.first<startup::objRescuerXL>();
  ASSERT_GT(frames_until([&] { return rt.any<frame::objBasicDialog>(); }), 0);
  auto* box = rt.first<frame::objBasicDialog>();
  ASSERT_GT(frames_until([&] { return box->talking == 1; }), 0);
  frames(1);
  EXPECT_EQ(leader->talking, 1);
  EXPECT_EQ(leader->image_index, startup::objRescuerXL::kFrameMouthOpen);
  // Waiting for the closed mouth first makes the count below start at a change, so it measures one
  // whole beat.
  ASSERT_GT(frames_until([&] { return leader->image_index == startup::objRescuerXL::kFrameIdle; }), 0);
  const int beat = frames_until([&] { return leader->image_index == startup::objRescuerXL::kFrameMouthOpen; });
  // The box is still typing, so the mouth had closed as part of the beat and not because the line
  // had ended.
  EXPECT_EQ(box->talking, 1);
  // A beat takes 10 frames at 1 unit each and 4 frames at 3 units each, as 10 / 3 is rounded up.
  EXPECT_EQ(beat, static_cast<int>(std::ceil(10 / unit())));  // soft alarms fire once they reach 0
  ASSERT_GT(frames_until([&] { return box->talking == 0; }), 0);
  frames(1);
  EXPECT_EQ(leader->talking, 0);
  EXPECT_EQ(leader->image_index, startup::objRescuerXL::kFrameIdle);
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, Introduction, ::testing::Values(60, 20));

// The answer is -1 when there is no usable number: two of the commands have no digits, and
// 99999999999 does not fit a 32-bit int.
TEST(IntroChoices, TheNumberIsReadFromTheCommandsDigits) {
  const struct {
    const char* command;
    int number;
  } cases[] = {{"mnCharaSelect0", 0}, {"mnCharaSelect7", 7}, {"mnZorletSelect5", 5},
               {"mnChSel", -1},       {"mnCharaSelect", -1}, {"mnCharaSelect99999999999", -1}};
  for (const auto& k : cases) EXPECT_EQ(startup::choice_number(k.command), k.number) << k.command;
}

// The panels fade by a tenth of the frame-time factor a frame and are
// shown on the frame they reach full opacity.
TEST(IntroChoices, APanelFadesInAndOutByTheFrameTimeFactor) {
  // At factor 1 the panel gains 0.1 a frame and is full after 10. At factor 3 it gains 0.3, so it
  // stands at 0.9 after three frames and is held at 1 on the fourth.
  const struct {
    double factor;
    int frames_in;
  } cases[] = {{1, 10}, {3, 4}};
  for (const auto& k : cases) {
    startup::IntroPanel panel;
    panel.fading = 1;
    int shown_at = -1;
    for (int f = 1; f <= 20 && shown_at < 0; ++f)
      if (panel.step(k.factor)) shown_at = f;
    EXPECT_EQ(shown_at, k.frames_in) << k.factor;
    EXPECT_DOUBLE_EQ(panel.alpha, 1);
    panel.close();
    int gone_at = -1;
    for (int f = 1; f <= 20 && gone_at < 0; ++f) {
      // Reaching full opacity is what makes step return true; a true during the fade out would
      // report a closing panel as shown.
      EXPECT_FALSE(panel.step(k.factor));
      if (panel.alpha <= 0) gone_at = f;
    }
    EXPECT_EQ(gone_at, k.frames_in) << k.factor;
    EXPECT_EQ(panel.fading, 0);
  }
}

}  // namespace
