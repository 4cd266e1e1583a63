// The action choice inside the battle room: the Choose request opens the
// menu with its widgets, taps on real buttons and figures choose, and the
// item bar's cells are made only where the bar keeps them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "battle/item_bar.h"
#include "battle/obj_ap_display.h"
#include "battle/obj_battle_camera.h"
#include "battle/obj_battle_cursor.h"
#include "frame/boton_hex.h"
#include "platform/assets.h"
#include "tests/battle/battle_room_fixture.h"
#include "tests/battle/choice_host_fake.h"

namespace {

using battle::CTRLBattle;
using battle::PumpWait;

class BattleRoomChoice : public battletest::BattleRoomFixture {
 protected:
  // Buttons and figures take taps through their images' masks.
  void SetUp() override {
    BattleRoomFixture::SetUp();
    plat::assets_load_manifests();
  }
  // The room entered and played until the first member chooses, with the
  // menu's buttons in place.
  CTRLBattle* choosing(int team, int enemies) {
    CTRLBattle* c = enter(team, enemies, 60, false);
    EXPECT_GT(frames_until([c] { return c->wait == PumpWait::Choose; }), 0);
    frames(40);
    return c;
  }
  bool tap(const CTRLBattle* c, const std::string& cmd) {
    const bool found = battletest::tap_button(rt, c->id, cmd, [this] { frames(1); });
    frames(30);
    return found;
  }
  // A tap on a figure, as the pointer's press on it and the release.
  void tap_figure(CTRLBattle* c, int slot) {
    c->figure(slot)->on_press();
    c->figure(slot)->on_global_release();
    frames(1);
  }
  int live_hex_cells(const CTRLBattle* c) {
    int n = 0;
    rt.each<frame::BotonHex>([&](frame::BotonHex& b) { n += b.myCTRL == c->id && !b.vanishing() ? 1 : 0; });
    return n;
  }
  // The live cursors by the slot they stand over (their x) and frame.
  std::map<double, int> cursors() {
    std::map<double, int> out;
    rt.each<battle::objBattleCursor>([&](battle::objBattleCursor& k) {
      if (!k.leaving) out[k.x] = k.cursor_frame;
    });
    return out;
  }
};

TEST_F(BattleRoomChoice, TheChooseRequestOpensTheMenuWithTheMembersGlowAPDisplayAndSwayingCamera) {
  CTRLBattle* c = choosing(2, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->battle.creature_turn, 0);
  EXPECT_EQ(live_hex_cells(c), battle::kMenuOptions);
  EXPECT_NE(battletest::live_button(c->id, "mnFlee"), nullptr);
  EXPECT_TRUE(c->figure(0)->myTurn);
  EXPECT_FALSE(c->figure(1)->myTurn);
  EXPECT_EQ(rt.count<battle::objAPDisplay>(), 1);
  const auto* cam = rt.get<battle::objBattleCamera>(c->camera);
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(cam->sway, battle::objBattleCamera::Sway::Off);
  // The info bar was laid out for this GUI.
  EXPECT_DOUBLE_EQ(c->layout.gui_width, rt.gui_width());
  const std::string dump = c->dump_json();
  EXPECT_NE(dump.find("\"step\":\"choose\""), std::string::npos) << dump;
  // A member who has not chosen yet finds the basic attack pre-highlighted.
  EXPECT_NE(dump.find("\"current_option\":\"basicAttack\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"enemy_select\":"), std::string::npos) << dump;
}

// One tap highlights an option, the second opens its page; a figure tap
// does nothing on the menu and chooses on a target page; OK records the
// action and the next member chooses.
TEST_F(BattleRoomChoice, TapsOnTheRealButtonsAndFiguresChooseAndRecordTheAction) {
  CTRLBattle* c = choosing(2, 1);
  ASSERT_NE(c, nullptr);
  const int enemy = 2;
  const int before = c->choice.st.enemy_select;
  tap_figure(c, enemy);
  EXPECT_EQ(c->choice.st.enemy_select, before) << "a figure tap on the menu";
  EXPECT_TRUE(cursors().empty());

  // The remembered basic attack is highlighted: after the skills option
  // took the highlight, one tap on it highlights it again, the second
  // opens its target page.
  for (const char* option : {"mnSkills", "mnBasicAttack"}) {
    ASSERT_TRUE(tap(c, option));
    EXPECT_EQ(c->choice.st.recent_option, option);
    EXPECT_EQ(c->enemy_selection, 0) << option << ": one tap only highlights";
    EXPECT_EQ(live_hex_cells(c), battle::kMenuOptions);
  }
  EXPECT_EQ(c->choice.st.current_option, "basicAttack");
  ASSERT_TRUE(tap(c, "mnBasicAttack"));
  EXPECT_EQ(c->enemy_selection, 1) << "the second tap opens the target page";
  EXPECT_TRUE(c->battle_look);
  EXPECT_EQ(live_hex_cells(c), 0);

  tap_figure(c, enemy);
  EXPECT_EQ(c->choice.st.enemy_select, enemy);
  EXPECT_TRUE(c->figure(enemy)->battle_selected);
  EXPECT_EQ(c->panel(enemy)->perma, 1);
  const std::map<double, int> marks = cursors();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_DOUBLE_EQ(marks.begin()->first, c->figure(enemy)->x);
  EXPECT_EQ(marks.begin()->second, 0);

  ASSERT_TRUE(tap(c, "mnDo"));
  ASSERT_EQ(c->battle.actions.size(), 1u);
  EXPECT_EQ(c->battle.creature_turn, 1);
  EXPECT_FALSE(c->figure(0)->myTurn);
  EXPECT_TRUE(c->figure(1)->myTurn);
  EXPECT_EQ(c->wait, PumpWait::Choose);
  EXPECT_EQ(live_hex_cells(c), battle::kMenuOptions);
  EXPECT_TRUE(cursors().empty());
}

// The last member's OK slides the bar out and the round is carried out.
TEST_F(BattleRoomChoice, TheLastMembersChoiceSlidesTheBarOut) {
  CTRLBattle* c = choosing(1, 1);
  ASSERT_NE(c, nullptr);
  // One tap on the pre-highlighted basic attack opens its target page.
  ASSERT_TRUE(tap(c, "mnBasicAttack"));
  ASSERT_EQ(c->enemy_selection, 1);
  tap_figure(c, 1);
  ASSERT_TRUE(tap(c, "mnDo"));
  EXPECT_EQ(rt.count<battle::objAPDisplay>(), 0);
  EXPECT_NE(c->wait, PumpWait::Choose);
  EXPECT_EQ(c->ok, 0);
  EXPECT_DOUBLE_EQ(c->bar_alpha, 0);
}

// While the item bar scrolls from its start to its end, each cell is made
// once, where the bar keeps it.
TEST_F(BattleRoomChoice, TheItemBarMakesEachCellOnceAndOnlyInsideItsWindowWhileScrolling) {
  CTRLBattle* c = choosing(1, 1);
  ASSERT_NE(c, nullptr);
  c->battle.items.clear();
  for (int i = 0; i < 14; ++i) c->battle.items.push_back({i % 4, 1});
  ASSERT_TRUE(tap(c, "mnItems"));
  ASSERT_TRUE(tap(c, "mnItems"));
  ASSERT_TRUE(c->enabled_list);
  ASSERT_LT(c->list_lowest, -300);

  std::set<plat::InstanceId> seen;
  std::map<std::string, int> made;
  int outside = 0;
  const auto look = [&] {
    rt.each<frame::BotonHex>([&](frame::BotonHex& b) {
      if (b.myCTRL != c->id || b.vanishing()) return;
      if (seen.insert(b.id).second) ++made[b.command() + "@" + std::to_string(static_cast<int>(b.orig_x - c->list_eased))];
      outside += battle::item_bar_keeps(b.gui_x, rt.gui_width()) ? 0 : 1;
    });
  };
  look();
  c->list_target = c->list_lowest;
  const int n = frames_until([&] {
    look();
    return c->list_eased == c->list_target;
  });
  ASSERT_GT(n, 5);
  EXPECT_EQ(outside, 0);
  for (const auto& [cell, times] : made) EXPECT_EQ(times, 1) << cell;
  // Cells came and went: more were made over the scroll than fit at once.
  EXPECT_GT(static_cast<int>(seen.size()), battle::max_elements_bitems(rt.gui_width()));
}

}  // namespace
