#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill_table.h"
#include "creature_screens/skills_window.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "frame/boton.h"
#include "frame/boton_hex.h"
#include "frame/state.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "startup/save_io.h"
#include "startup/save_zorlets.h"
#include "tests/creature_screens/view_room.h"
#include "tests/frame/live_button.h"
#include "tests/support/test_env.h"

namespace {

using creature_screens::SkillsWindow;
using creature_screens::ZorletView;

TEST(SkillSlots, TwoBeforeGrowingThreeAfter) {
  struct Case {
    int stage, limit;
  };
  for (const Case& c : {Case{0, 2}, Case{1, 3}, Case{-1, 2}, Case{1000000, 3}, Case{-50, 2}}) {
    EXPECT_EQ(creature_screens::skill_slot_limit(c.stage), c.limit) << "stage " << c.stage;
  }
}

// The detail view with its skills window open on a Zorlet that has learned
// some skills and equipped some of them.
class SkillsRoom : public viewtest::ViewRoom {
 protected:
  void SetUp() override {
    ViewRoom::SetUp();
    battle::skills_load();
  }
  // A hatched Zorlet at `stage` that has learned `learned` skills (ids 1
  // up), the first `equipped` of them equipped.
  int zorlet_with(int stage, int learned, int equipped) {
    const int id = zorlet();
    creatures::zorlet_set_stat(id, "stage", stage);
    creatures::zorlet_set_stat(id, "skills", 0);
    creatures::zorlet_set_stat(id, "equiped_skills", 0);
    for (int s = 1; s <= learned; ++s) creatures::zorlet_add_skill(id, s);
    while (creatures::zorlet_get_equiped_skills(id) > equipped)
      creatures::zorlet_equiped_skill_remove(id, creatures::zorlet_get_equiped_skills(id) - 1);
    team({id});
    return id;
  }
  frame::Boton* live(const std::string& command) { return testroom::live_button(rt, view()->id, command); }
  // The window opened by the detail panel's Skills button.
  SkillsWindow& open_skills(int id) {
    ZorletView* v = open(id);
    tap(live("mnSkills"));
    EXPECT_GT(frames_until([&] { return v->skills.alpha >= 1 && v->ok == 1; }), 0);
    frames(40);
    return v->skills;
  }
  std::vector<int> equipped(int id) {
    std::vector<int> out;
    for (int s = 0; s < creatures::zorlet_get_equiped_skills(id); ++s)
      out.push_back(creatures::zorlet_get_skill(id, creatures::zorlet_get_equiped_skill(id, s)));
    return out;
  }
};

// A stage-0 Zorlet with both slots in use: any bar cell offers a dimmed
// Equip that a tap does not fire; with one slot freed it is enabled.
TEST_P(SkillsRoom, AllSlotsInUseDimEquip) {
  const int id = zorlet_with(0, 4, 2);
  SkillsWindow& w = open_skills(id);
  EXPECT_EQ(w.slot_limit, 2);
  EXPECT_EQ(w.bar_skills.size(), 2u);
  for (int cell : {0, 1}) {
    tap(live("mnSkillSelect" + std::to_string(cell)));
    EXPECT_EQ(w.selected_cell, cell);
    frame::Boton* equip = live("mnEquip");
    ASSERT_NE(equip, nullptr);
    EXPECT_DOUBLE_EQ(equip->alpha_factor, 0.5);
    tap(equip);
    EXPECT_EQ(equipped(id), (std::vector<int>{1, 2})) << "a dimmed Equip equips nothing";
  }
  tap(live("mnEquipedSkillSelect1"));
  ASSERT_NE(live("mnRemoveSkill"), nullptr);
  EXPECT_EQ(live("mnEquip"), nullptr);
  tap(live("mnRemoveSkill"));
  EXPECT_EQ(equipped(id), std::vector<int>{1});
  tap(live("mnSkillSelect0"));
  ASSERT_NE(live("mnEquip"), nullptr);
  EXPECT_DOUBLE_EQ(live("mnEquip")->alpha_factor, 1);
}

// What is selected after equipping and after removing.
TEST_P(SkillsRoom, TheSelectionFollowsEquipAndRemove) {
  struct Case {
    const char* what;
    int stage, learned, equipped;
    std::string first_tap, action;
    std::vector<int> slots_after;
    int cell_after;  // -1: a slot is selected
    int slot_after;
    bool remove_offered;
  };
  for (const Case& c : {
           Case{"equipping the last cell selects the new last cell", 1, 4, 1, "mnSkillSelect2", "mnEquip",
                {1, 4}, 1, 0, false},
           Case{"equipping a middle cell selects the one after it", 1, 4, 0, "mnSkillSelect1", "mnEquip", {2}, 1,
                0, false},
           Case{"equipping the only bar skill selects slot 0", 1, 2, 1, "mnSkillSelect0", "mnEquip", {1, 2}, -1, 0,
                true},
           Case{"removing the only one selects cell 0", 0, 3, 1, "mnEquipedSkillSelect0", "mnRemoveSkill", {}, 0,
                0, false},
           Case{"removing the last slot selects the one before", 1, 3, 3, "mnEquipedSkillSelect2", "mnRemoveSkill",
                {1, 2}, -1, 1, true},
       }) {
    SCOPED_TRACE(c.what);
    const int id = zorlet_with(c.stage, c.learned, c.equipped);
    SkillsWindow& w = open_skills(id);
    tap(live(c.first_tap));
    tap(live(c.action));
    frames(30);
    EXPECT_EQ(equipped(id), c.slots_after);
    EXPECT_EQ(live("mnRemoveSkill") != nullptr, c.remove_offered);
    EXPECT_EQ(live("mnEquip") != nullptr, !c.remove_offered);
    const plat::InstanceId lit = frame::state().buton_instance_select_id[0];
    if (c.cell_after >= 0) {
      EXPECT_EQ(w.selected_cell, c.cell_after);
      EXPECT_EQ(lit, w.bar.cell_button(c.cell_after)) << "the selected cell is highlighted";
    } else {
      EXPECT_EQ(w.selected_slot, c.slot_after);
      EXPECT_EQ(lit, w.slots[static_cast<size_t>(c.slot_after)].button) << "the selected slot is highlighted";
    }
    view()->send_command("mnSkillsExit");
    frames(30);
    view()->send_command("mnClose");
    frames_until([&] { return !rt.any<ZorletView>(); });
  }
}

// A bar that fits neither scrolls nor shows arrows; a long one scrolls
// within its ends and keeps buttons only for the cells near the view.
TEST_P(SkillsRoom, TheBarScrollsOnlyWhenItDoesNotFit) {
  struct Case {
    int learned;
    bool scrolls;
  };
  for (const Case& c : {Case{3, false}, Case{22, true}}) {
    SCOPED_TRACE(c.learned);
    const int id = zorlet_with(0, c.learned, 0);
    SkillsWindow& w = open_skills(id);
    EXPECT_FALSE(w.bar.left_arrow());
    EXPECT_EQ(w.bar.right_arrow(), c.scrolls);
    drag(500, 450, -3000, 5);
    frames(60);
    EXPECT_EQ(w.bar.target < 0, c.scrolls);
    EXPECT_DOUBLE_EQ(w.bar.target, w.bar.lowest_offset(c.learned)) << "held at its lowest";
    EXPECT_EQ(w.bar.left_arrow(), c.scrolls);
    EXPECT_FALSE(w.bar.right_arrow());
    EXPECT_LE(static_cast<int>(w.bar.cells().size()), w.bar.cells_that_fit() + 4);
    drag(300, 450, 3000, 5);
    frames(60);
    EXPECT_DOUBLE_EQ(w.bar.target, 0);
    EXPECT_DOUBLE_EQ(w.bar.shown, 0);
    EXPECT_TRUE(rt.exists(w.bar.cell_button(0))) << "the first cell is made again";
    view()->send_command("mnSkillsExit");
    frames(30);
    view()->send_command("mnClose");
    frames_until([&] { return !rt.any<ZorletView>(); });
  }
}

// An egg's window: two free slots, an empty bar and a dimmed Equip; its
// hatch prompt comes back when the window closes.
TEST_P(SkillsRoom, AnEggShowsTwoFreeSlotsAndNothingToEquip) {
  const int egg = zorlet(true);
  team({egg});
  ZorletView* v = open(egg);
  v->send_command("mnSkills");
  ASSERT_GT(frames_until([&] { return v->skills.alpha >= 1 && v->ok == 1; }), 0);
  EXPECT_FALSE(rt.exists(v->prompt));
  EXPECT_EQ(v->skills.slot_limit, 2);
  EXPECT_EQ(v->skills.slots_used, 0);
  EXPECT_TRUE(v->skills.bar_skills.empty());
  EXPECT_DOUBLE_EQ(live("mnEquip")->alpha_factor, 0.5);
  v->send_command("mnSkillsExit");
  ASSERT_GT(frames_until([&] { return v->ok == 1; }), 0);
  EXPECT_TRUE(rt.exists(v->prompt));
}

// With the window open a swipe above the bar brings the next member, whose
// window is rebuilt with its own first slot selected; a tap outside the
// panel above the bar closes the window and leaves the view up.
TEST_P(SkillsRoom, TheWindowFollowsTheSwipeAndATapOutsideClosesIt) {
  const int first = zorlet_with(1, 3, 0);
  const int second = zorlet_with(1, 4, 2);
  team({first, second});
  SkillsWindow& w = open_skills(first);
  EXPECT_EQ(w.slots_used, 0);
  EXPECT_EQ(w.selected_cell, 0);
  drag(500, 200, -100, 30);
  ASSERT_GT(frames_until([&] { return view()->member.id == second && view()->ok == 1 && view()->moving == 0; }, 300),
            0);
  frames(30);
  EXPECT_TRUE(view()->skills_open);
  EXPECT_EQ(w.slots_used, 2);
  EXPECT_EQ(w.bar_skills.size(), 2u);
  EXPECT_NE(live("mnRemoveSkill"), nullptr) << "slot 0 of the new member is selected";
  EXPECT_EQ(frame::state().buton_instance_select_id[0], w.slots[0].button);
  gui_press(600, 100);
  gui_release(600, 100);
  frames(3);
  EXPECT_FALSE(view()->skills_open);
  EXPECT_TRUE(screen->got.empty()) << "the view stays";
  ASSERT_GT(frames_until([&] { return view()->ok == 1; }), 0);
  EXPECT_NE(live("mnSkills"), nullptr) << "the detail panel's buttons are back";
}

// Closing the window shows the new choice on the detail panel with the
// same figure, and the choice goes into the save and comes back equal.
TEST_P(SkillsRoom, TheChoiceReachesThePanelAndTheSave) {
  const std::string saved_dir = plat::data_dir();
  plat::set_data_dir(testenv::fresh_dir("skills_window"));
  const int id = zorlet_with(1, 5, 1);
  SkillsWindow& w = open_skills(id);
  const plat::InstanceId figure = view()->figure;
  tap(live("mnSkillSelect3"));
  tap(live("mnEquip"));
  tap(live("mnEquipedSkillSelect0"));
  tap(live("mnRemoveSkill"));
  EXPECT_EQ(equipped(id), std::vector<int>{5});
  (void)w;
  view()->send_command("mnSkillsExit");
  ASSERT_GT(frames_until([&] { return view()->ok == 1; }), 0);
  EXPECT_EQ(view()->figure, figure);
  EXPECT_EQ(view()->member.skill_slots,
            (std::vector<int>{battle::skill_get_icon(5), -1, -1}));

  startup::StagedFiles set(0);
  ASSERT_TRUE(startup::zl_save_zorlets(0, set));
  ASSERT_TRUE(set.commit());
  const std::vector<int> before = equipped(id);
  creatures::zorlet_equip_skill(id, 0, -1);
  ASSERT_NE(equipped(id), before);
  ASSERT_EQ(startup::zl_load_zorlets(0), 1);
  EXPECT_EQ(equipped(id), before);
  plat::set_data_dir(saved_dir);
}

INSTANTIATE_TEST_SUITE_P(Rates, SkillsRoom, ::testing::Values(60, 20));

}  // namespace
