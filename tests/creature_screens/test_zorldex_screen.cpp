#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creature_screens/command_number.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/zorldex_particle_generator.h"
#include "creature_screens/zorldex_screen.h"
#include "creatures/zorldex.h"
#include "frame/boton_hex.h"
#include "frame/camera_twin.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "tests/creature_screens/view_room.h"
#include "tests/frame/live_button.h"

namespace {

using creature_screens::Zorldex;

TEST(ZorldexStatBars, CappedAtAThousandEmptyAtZeroCeiledBetween) {
  struct Case {
    double stat, cap, width;
  };
  for (const Case& c : {Case{1000, 386, 386}, Case{1000, 390, 390}, Case{2500, 386, 386}, Case{0, 390, 0},
                        Case{-4, 386, 0}, Case{500, 390, 193}, Case{500, 386, 193}, Case{1, 390, 11},
                        Case{999, 390, 376}}) {
    EXPECT_DOUBLE_EQ(creature_screens::zorldex_stat_bar_width(c.stat, c.cap), c.width) << c.stat << " cap " << c.cap;
  }
}

TEST(CommandNumbers, OnlyAPrefixFollowedByFewDigitsCounts) {
  struct Case {
    const char* command;
    int number;
  };
  for (const Case& c : {Case{"zl12", 12}, Case{"zl0", 0}, Case{"zl", -1}, Case{"zlx", -1}, Case{"zl1x", -1},
                        Case{"st3", -1}, Case{"zl-1", -1}, Case{"zl1234567", -1}, Case{"none", -1}}) {
    EXPECT_EQ(creature_screens::command_number(c.command, "zl"), c.number) << c.command;
  }
}

// The Zorldex opened over a screen, with some display slots registered.
class ZorldexScreen : public viewtest::ViewRoom {
 protected:
  void SetUp() override {
    ViewRoom::SetUp();
    creatures::zorldex_create();
  }
  // Registers the kind of a display slot at the given stages.
  void register_slot(int slot, std::vector<int> stages = {0}) {
    for (int s : stages) creatures::zorldex_register(creatures::kZorldexDisplayOrder[static_cast<size_t>(slot)], s);
  }
  Zorldex* open() {
    Zorldex* z = creature_screens::zorldex_open(screen->id);
    const plat::InstanceId zid = z->id;
    EXPECT_GT(frames_until([&] { return rt.exists(rt.get<Zorldex>(zid)->close_button); }), 0);
    frames(30);
    return rt.get<Zorldex>(zid);
  }
  void close(Zorldex* z) {
    z->send_command("mnClose");
    frames_until([&] { return !rt.any<Zorldex>(); });
    frames(20);
  }
  frame::BotonHex* live(const std::string& command) {
    return dynamic_cast<frame::BotonHex*>(testroom::live_button(rt, rt.first<Zorldex>()->id, command));
  }
  std::string stage_command(Zorldex* z, int stage) {
    const auto* b = rt.get<frame::BotonHex>(z->stage_buttons[static_cast<size_t>(stage)]);
    return b ? b->command() : "gone";
  }
};

// Slots 0 and 5 registered list six slots: the four between are blank
// entries with the unregistered icon, the cells after them empty.
TEST_P(ZorldexScreen, SlotsZeroAndFiveRegisteredListSixSlots) {
  register_slot(0);
  register_slot(5);
  Zorldex* z = open();
  EXPECT_EQ(z->slots, 6);
  for (int cell = 0; cell < 6; ++cell) {
    SCOPED_TRACE(cell);
    frame::BotonHex* b = live("zl" + std::to_string(cell));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->str, std::to_string(cell + 1));
    EXPECT_EQ(b->ico == plat::sprite("spr_icon_unregistered"), cell != 0 && cell != 5);
  }
  const plat::InstanceId empty = z->bar.cell_button(6);
  ASSERT_NE(empty, plat::kNoone);
  EXPECT_EQ(rt.get<frame::BotonHex>(empty)->command(), "none");
  EXPECT_EQ(rt.get<frame::BotonHex>(empty)->button_frame(), 2);

  struct Case {
    int slot;
    bool visible;
  };
  for (const Case& c : {Case{3, false}, Case{5, true}, Case{0, true}}) {
    SCOPED_TRACE(c.slot);
    z->send_command("zl" + std::to_string(c.slot));
    frames(40);
    EXPECT_EQ(z->current_slot, c.slot);
    EXPECT_EQ(z->entry.visible, c.visible);
    EXPECT_EQ(z->entry.name == "?????", !c.visible);
    const auto* pet = rt.get<creature_screens::objPet>(z->figure);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->sp_normal == plat::sprite("spr_no_zorlet"), !c.visible) << "the placeholder figure";
    EXPECT_LT(pet->image_xscale, 0) << "mirrored";
    for (size_t i = 0; i < z->bar_target.size(); ++i) {
      EXPECT_EQ(z->bar_target[i] == 0, !c.visible) << "stat row " << i;
      EXPECT_DOUBLE_EQ(z->bar_shown[i], z->bar_target[i]) << "the bars have reached their widths";
    }
  }
  close(z);
}

// A stage button opens only a registered pair of a registered kind.
TEST_P(ZorldexScreen, AStageButtonOnlyForARegisteredPair) {
  struct Case {
    const char* what;
    std::vector<int> stages;
    bool seen_only;
    std::vector<std::string> commands;
  };
  for (const Case& c : {
           Case{"stage 0 only", {0}, false, {"st0", "none", "none", "none"}},
           Case{"both stages", {0, 1}, false, {"st0", "st1", "none", "none"}},
           Case{"met only in battle", {}, true, {"none", "none", "none", "none"}},
       }) {
    SCOPED_TRACE(c.what);
    creatures::zorldex_create();
    register_slot(1);  // so slot 0 is listed whatever it holds
    if (c.seen_only) creatures::zorldex_zorlet_set_seen(creatures::kZorldexDisplayOrder[0]);
    else register_slot(0, c.stages);
    Zorldex* z = open();
    std::vector<std::string> got;
    for (int s = 0; s < Zorldex::kStages; ++s) got.push_back(stage_command(z, s));
    EXPECT_EQ(got, c.commands);
    EXPECT_EQ(z->entry.visible, !c.seen_only);
    if (c.stages.size() == 2) {
      const double stage0_hp = z->bar_target[0];
      z->send_command("st1");
      EXPECT_EQ(z->current_stage, 1);
      EXPECT_NE(z->bar_target[0], stage0_hp) << "the second stage's stats";
      EXPECT_EQ(frame::state().buton_instance_select_id[1], z->stage_buttons[1]);
    }
    close(z);
  }
}

// Released 30 room units out the figure glides back to the same entry;
// 40 units and it glides on, the previous entry coming in from the left
// (to the left: the next, wrapping at the ends).
TEST_P(ZorldexScreen, ASwipeGlidesBackOrBringsTheNeighbour) {
  register_slot(0);
  register_slot(5);
  struct Case {
    int from;
    double room_travel;
    int shown;
  };
  for (const Case& c : {Case{2, 30, 2}, Case{2, -30, 2}, Case{2, 40, 1}, Case{2, -40, 3}, Case{5, -40, 0},
                        Case{0, 40, 5}}) {
    SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.room_travel));
    screen->got.clear();
    Zorldex* z = open();
    z->send_command("zl" + std::to_string(c.from));
    frames(30);
    const double gui_travel = c.room_travel / frame::camera_frame().gui_ratio;
    drag(500, 200, gui_travel, 40);
    frames_until([&] { return !z->swiping() && z->ok == 1; }, 300);
    EXPECT_EQ(z->current_slot, c.shown);
    EXPECT_NEAR(z->figure_offset(), 0, 1);
    EXPECT_TRUE(screen->got.empty()) << "a swipe is no tap outside";
    close(z);
  }
}

// A press on a slot that stays within 25 GUI units selects it; one that
// moves further drags the bar and selects nothing.
TEST_P(ZorldexScreen, ASlotPressSelectsUnlessItDragsTheBar) {
  creatures::zorldex_register(creatures::kZorldexDisplayOrder[19], 0);  // twenty slots: more than fit
  struct Case {
    double travel;
    bool selects;
  };
  for (const Case& c : {Case{20, true}, Case{-60, false}}) {
    SCOPED_TRACE(c.travel);
    Zorldex* z = open();
    ASSERT_EQ(z->slots, 20);
    const auto* cell = rt.get<frame::BotonHex>(z->bar.cell_button(2));
    ASSERT_NE(cell, nullptr);
    const double x = cell->gui_x, y = cell->gui_y;
    gui_press(x, y);
    for (int i = 1; i <= 4; ++i) gui_move(x + c.travel * i / 4, y);
    gui_release(x + (c.selects ? 0 : c.travel), y);
    frames(30);
    EXPECT_EQ(z->current_slot == 2, c.selects);
    EXPECT_EQ(z->bar.target < 0, !c.selects) << "the bar moved with the finger";
    close(z);
  }
}

// The counters are those of the opening, whatever registers later.
TEST_P(ZorldexScreen, TheCountersAreTakenAtOpening) {
  register_slot(0, {0, 1});
  register_slot(2);
  Zorldex* z = open();
  EXPECT_EQ(z->registered_kinds, 2);
  EXPECT_EQ(z->registered_stages, 3);
  register_slot(3);
  frames(2);
  EXPECT_EQ(z->registered_kinds, 2);
  EXPECT_EQ(z->registered_stages, 3);
  close(z);
}

// With nothing registered the bar holds only empty cells and no figure is
// made; closing answers the opener, ends the sparkles and the screen.
TEST_P(ZorldexScreen, NothingRegisteredAndClosing) {
  Zorldex* z = open();
  EXPECT_EQ(z->slots, 0);
  EXPECT_FALSE(rt.exists(z->figure));
  EXPECT_EQ(stage_command(z, 0), "none");
  for (const auto& [cell, button] : z->bar.cells()) EXPECT_EQ(rt.get<frame::BotonHex>(button)->command(), "none");
  EXPECT_TRUE(rt.any<creature_screens::ZorldexParticleGenerator>());
  gui_press(600, 300);
  gui_release(600, 300);
  frames(2);
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnRestart"});
  EXPECT_FALSE(rt.any<creature_screens::ZorldexParticleGenerator>());
  EXPECT_GT(frames_until([&] { return !rt.any<Zorldex>(); }), 0);
}

// Where a tap lands decides whether it closes the screen.
TEST_P(ZorldexScreen, ATapOutsideClosesOnlyOverTheEntry) {
  register_slot(0);
  struct Case {
    const char* what;
    double x, y;  // GUI units; x below 0 counts from the right edge
    bool closes;
  };
  for (const Case& c : {Case{"on the panel", 200, 200, false}, Case{"in the status bar", 500, 60, false},
                        Case{"on the slot bar's strip", 500, 430, false},
                        Case{"on the stage column", -30, 250, false}, Case{"over the entry", 500, 250, true},
                        Case{"beside the column, higher up", -30, 100, true}}) {
    SCOPED_TRACE(c.what);
    screen->got.clear();
    Zorldex* z = open();
    const double x = c.x < 0 ? rt.gui_width() + c.x : c.x;
    gui_press(x, c.y);
    gui_release(x, c.y);
    frames(2);
    EXPECT_EQ(!screen->got.empty(), c.closes);
    if (!c.closes) close(z);
    frames_until([&] { return !rt.any<Zorldex>(); });
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, ZorldexScreen, ::testing::Values(60, 20));

}  // namespace
