/*
 * Checks how an egg hatches in the detail view, from the tap that spends gems to the confirmed
 * name. The mnHatchEgg command reaches ZorletView, which either refuses it or takes the cost and
 * sets hatching; a flash then rises, the egg becomes stage 0 at full white, and a keyboard offers
 * a name before input returns. The tests send commands or real presses and count the frames
 * between steps. The fixture shares egg and cost, and cost belongs to the latest new_egg, so gems
 * are given after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creature_screens/hatching_window.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "frame/keyed_map.h"
#include "frame/toasts.h"
#include "frame/zl_board.h"
#include "gamedata/currencies.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "startup/control_flags.h"
#include "tests/creature_screens/view_room.h"

namespace {

using creature_screens::HatchingWindow;
using creature_screens::objPet;
using creature_screens::ZorletView;

class Hatching : public viewtest::ViewRoom {
 protected:
  void SetUp() override {
    ViewRoom::SetUp();
    creatures::zorldex_create();
    new_egg();
  }
  void new_egg() {
    egg = zorlet(true);
    team({egg});
    cost = creatures::zorlet_get_hatching(egg);
  }
  void give_gems(double n) {
    // Spending the whole balance first makes the new balance exactly n, whatever an earlier case
    // left over.
    gamedata::inventory_use_magmagems(gamedata::magmarocks_held());
    gamedata::inventory_add_magmagems(n);
  }
  // Ends whatever a case left on screen.
  void clear_screen() {
    // A toast or keyboard left by one case would satisfy rt.any in the next, so leftovers are
    // destroyed by type and a frame runs before anything new is opened.
    rt.each<plat::Instance>([this](plat::Instance& i) {
      if (dynamic_cast<ZorletView*>(&i) || dynamic_cast<objPet*>(&i) || dynamic_cast<frame::Boton*>(&i) ||
          dynamic_cast<frame::ZLBoard*>(&i) || dynamic_cast<frame::objFloatingInfo*>(&i))
        rt.destroy(&i);
    });
    frames(1);
  }
  static int flag(const char* name) { return static_cast<int>(startup::control_var_get(name, plat::Value(0)).real()); }
  bool in_eggs_list() const {
    return plat::list_get(creatures::state().zorlet_list_eggs)->find_index(plat::Value(egg)) >= 0;
  }
  // Waits for the keyboard and confirms the name it offers.
  void confirm_name() {
    ASSERT_GT(frames_until([&] { return rt.any<frame::ZLBoard>(); }, 1000), 0);
    frames(60);
    rt.first<frame::ZLBoard>()->send_command("mnEnter");
    frames(60);
  }
  int egg = -1;
  double cost = 0;
};

TEST_P(Hatching, TheGemsDecideAtTheTap) {
  struct Case {
    const char* what;
    double extra;  // gems beyond the cost
    bool hatches;
    double left;  // beyond the cost when it does not hatch
  };
  for (const Case& c : {Case{"gems equal to the cost", 0, true, 0}, Case{"more than enough", 50, true, 50},
                        Case{"one short", -1, false, -1}}) {
    SCOPED_TRACE(c.what);
    clear_screen();
    new_egg();
    // A hatching case leaves both flags at 1, so they go back to 0 here; otherwise the refused
    // case would read 1.
    startup::control_var_set("g_tutorial_0", plat::Value(0));
    startup::control_var_set("g_tutorial_1", plat::Value(0));
    give_gems(cost + c.extra);
    ZorletView* v = open(egg);
    v->send_command("mnHatchEgg");
    // No frame has run since the command, so these checks show that payment, flags and toast
    // belong to the tap itself. One gem short, the balance stays at cost - 1; with 50 extra it
    // falls to 50.
    EXPECT_EQ(v->hatching, c.hatches);
    EXPECT_EQ(v->ok, c.hatches ? 0 : 1);
    EXPECT_DOUBLE_EQ(gamedata::magmarocks_held(), c.hatches ? c.left : cost + c.left);
    EXPECT_EQ(flag("g_tutorial_0"), c.hatches ? 1 : 0) << "set at the tap";
    EXPECT_EQ(flag("g_tutorial_1"), c.hatches ? 1 : 0);
    EXPECT_EQ(rt.any<frame::objFloatingInfo>(), !c.hatches);
    frames(2);
    if (!c.hatches) {
      EXPECT_TRUE(v->member.egg);
      EXPECT_TRUE(rt.exists(v->prompt));
      EXPECT_EQ(creatures::zorlet_get_stage(egg), -1);
    }
  }
}

// An egg of a damaged save never turns a tap into gems: a cost below 0
// reads as the default cost, and an egg whose kind has no hatched form
// takes no gems for a hatching that cannot happen.
TEST_P(Hatching, ADamagedEggNeitherPaysOutNorTakesGemsForNothing) {
  struct Case {
    const char* what;
    const char* field;
    plat::Value value;
  };
  for (const Case& c : {Case{"a negative cost", "_eg", plat::Value(-500)},
                        Case{"a kind without a hatched form", "_kind", plat::Value(99)}}) {
    SCOPED_TRACE(c.what);
    clear_screen();
    new_egg();
    // Written after new_egg and before open, so that the view meets the damaged value. Taken as it
    // stands, a cost of -500 would pass the gem check and turn 450 gems into 450 + 500 = 950.
    frame::zl_map_add(creatures::state().zorlet_map, std::to_string(egg) + c.field, c.value);
    give_gems(450);
    ZorletView* v = open(egg);
    v->send_command("mnHatchEgg");
    frames(2);
    EXPECT_FALSE(v->hatching);
    EXPECT_DOUBLE_EQ(gamedata::magmarocks_held(), 450);
    EXPECT_EQ(creatures::zorlet_get_stage(egg), -1);
  }
}

TEST_P(Hatching, OneReleaseOverPromptAndEggPaysOnce) {
  // Three times the cost leaves room for a second payment, so a double charge would show as a
  // balance of cost instead of 2 * cost.
  give_gems(3 * cost);
  ZorletView* v = open(egg);
  auto* pet = rt.get<objPet>(v->figure);
  auto* prompt = rt.get<HatchingWindow>(v->prompt);
  // The prompt is laid over the egg's top so that one point lies on both.
  prompt->room_y = pet->bbox().top + 4;
  // room_y was changed by hand, so the prompt's camera twin is updated before point_inside is
  // asked about it.
  prompt->camera_twin_update(frame::camera_frame());
  double px = -1, py = -1;
  // The break leaves just the inner loop; px < 0 in the outer condition is what ends the search
  // after the first hit.
  for (double y = pet->bbox().top; y <= pet->bbox().bottom && px < 0; y += 1)
    for (double x = pet->bbox().left; x <= pet->bbox().right; x += 1)
      if (pet->point_inside(x, y) && prompt->point_inside(x, y)) {
        px = x;
        py = y;
        break;
      }
  ASSERT_GE(px, 0) << "no point on both";
  press_at(px, py);
  EXPECT_TRUE(pet->press_taken());
  EXPECT_EQ(prompt->select, 1);
  release_at(px, py);
  EXPECT_DOUBLE_EQ(gamedata::magmarocks_held(), 2 * cost);
  EXPECT_TRUE(v->hatching);
}

TEST_P(Hatching, ThePromptsCommandThenTheEggsPayOnce) {
  give_gems(3 * cost);
  ZorletView* v = open(egg);
  // No frame runs between the three commands, so the later two arrive with hatching already under
  // way and must neither charge nor raise a toast.
  for (const char* cmd : {"mnHatchEgg", "mnPetTouch", "mnHatchEgg"}) v->send_command(cmd);
  EXPECT_DOUBLE_EQ(gamedata::magmarocks_held(), 2 * cost);
  EXPECT_EQ(rt.count<frame::objFloatingInfo>(), 0);
}

TEST_P(Hatching, FlashAndKeyboardKeepTheirTimesAtEitherRate) {
  give_gems(cost);
  ZorletView* v = open(egg);
  v->send_command("mnHatchEgg");
  const int to_flash = frames_until([&] { return v->flash_alpha > 0; });
  // Frames times unit() gives elapsed time units, and the flash must start on the first frame at
  // or past 54. If a frame is 3 units, that is frame 18; frame 19 would fail at 57.
  EXPECT_GE(to_flash * unit(), 54);
  EXPECT_LT(to_flash * unit(), 54 + unit());
  EXPECT_EQ(creatures::zorlet_get_stage(egg), -1);
  const int to_white = frames_until([&] { return v->flash_alpha >= 1; });
  EXPECT_EQ(creatures::zorlet_get_stage(egg), 0) << "grown at full white";
  EXPECT_FALSE(v->member.egg);
  EXPECT_FALSE(rt.exists(v->prompt));
  const int to_board = frames_until([&] { return rt.any<frame::ZLBoard>(); }, 1000);
  ASSERT_GT(to_board, 0);
  // The three waits are whole frames counted back to back, hence a tolerance instead of an exact
  // sum.
  EXPECT_NEAR((to_flash + to_white + to_board) * unit(), 194, 6);
  EXPECT_EQ(v->flash_alpha, 0);
  EXPECT_EQ(v->ok, 0);
}

TEST_P(Hatching, TheOfferedNameIsTheKindsAndIsKept) {
  int registrations = 0;
  // The count must still be 0 while the keyboard waits and reach 1 once the name is confirmed.
  frame::hooks().nexus_new_rescuer = [&registrations] { ++registrations; };
  const int kind = creatures::zorlet_get_kind(egg);
  const std::string kind_name = creatures::zorletkind_get_name(kind);
  give_gems(cost);
  ZorletView* v = open(egg);
  v->send_command("mnHatchEgg");
  ASSERT_GT(frames_until([&] { return rt.any<frame::ZLBoard>(); }, 1000), 0);
  EXPECT_EQ(rt.first<frame::ZLBoard>()->default_string, kind_name);
  EXPECT_EQ(registrations, 0);
  confirm_name();
  EXPECT_EQ(creatures::zorlet_get_name(egg), kind_name);
  EXPECT_EQ(v->member.title, kind_name);
  EXPECT_EQ(registrations, 1);
  EXPECT_TRUE(creatures::zorldex_stage_is_registered(kind, 0));
  EXPECT_FALSE(in_eggs_list());
  EXPECT_NEAR(creatures::zorlet_get_foodtime(egg), plat::datetime_inc_hour(plat::datetime_now(), -12), 1.0 / 24);
  EXPECT_FALSE(v->hatching);
  EXPECT_EQ(v->ok, 1);
  EXPECT_TRUE(rt.exists(v->bt_close));
  EXPECT_TRUE(rt.exists(v->bt_options));
  EXPECT_DOUBLE_EQ(v->panel_alpha, 1);
  v->send_command("mnClose");
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnRestart"});
}

// Both rates run the same cases, which is why times above go through unit() instead of fixed frame
// counts.
INSTANTIATE_TEST_SUITE_P(Rates, Hatching, ::testing::Values(60, 20));

}  // namespace
