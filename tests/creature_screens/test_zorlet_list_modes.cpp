#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creature_screens/zorlet_refund.h"
#include "frame/boton_txt.h"
#include "frame/message.h"
#include "frame/tutorial.h"
#include "gamedata/currencies.h"
#include "platform/paths.h"
#include "startup/control_flags.h"
#include "startup/save_set.h"
#include "tests/creature_screens/list_room.h"
#include "tests/dungeon/save_log.h"
#include "tests/support/test_env.h"

namespace {

class OrderingRoom : public listtest::ListRoom {
 protected:
  void enter_ordering(ZorletList* l) {
    l->send_command("mnOrder");
    frames(2);
    ASSERT_EQ(l->acc_change, 1);
  }
  // Two picks by tapping their tiles.
  void pick(int first, int second) {
    tap_tile(first);
    ASSERT_EQ(list()->select_zorlet_, first);
    tap_tile(second);
    settle();
  }
};

// The exchanges of ordering mode: each case sets up the lists and the team,
// makes two picks and checks the team, zorlet_list and what the grid shows.
TEST_P(OrderingRoom, PicksExchangeZorletsAndChangeTheTeam) {
  // ids in list order: a b c d e (a made last, so it stands first).
  const struct {
    const char* what;
    int tab;
    std::vector<int> team;        // indices into the ids
    std::vector<int> favourites;  // indices into the ids
    int first, second;            // tile commands
    std::vector<int> team_after;
    std::vector<int> list_after;  // zorlet_list, as indices
    bool grid_unchanged;
  } cases[] = {
      {"team 1 with team 2", 0, {0, 1}, {}, -2, -3, {1, 0}, {1, 0, 2, 3, 4}, true},
      {"a grid Zorlet into team 1", 0, {0, 1}, {}, 1, -2, {3, 1}, {3, 1, 2, 0, 4}, false},
      {"two grid Zorlets", 0, {0}, {}, 0, 2, {0}, {0, 3, 2, 1, 4}, false},
      {"the failed tab-2 swap still changes the team", 2, {0}, {2, 3}, -2, 0, {2}, {0, 1, 2, 3, 4}, false},
      {"two favourites", 2, {0}, {2, 3}, 0, 1, {0}, {0, 1, 2, 3, 4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    creatures::clear_containers();
    const std::vector<int> ids = zorlets(5);
    std::vector<int> team_ids;
    for (int i : c.team) team_ids.push_back(ids[static_cast<size_t>(i)]);
    team(team_ids);
    // Marked last first, so the favourites list holds them in index order.
    for (auto it = c.favourites.rbegin(); it != c.favourites.rend(); ++it)
      creatures::zorlet_set_favourite(ids[static_cast<size_t>(*it)], 1);
    ZorletList* l = open_list();
    if (c.tab != 0) {
      l->current_list = c.tab;
      l->send_command("mnChangeList");
      settle();
    }
    const std::vector<int> grid_before = grid_ids();
    enter_ordering(l);
    pick(c.first, c.second);
    std::vector<int> expected_team, expected_list;
    for (int i : c.team_after) expected_team.push_back(ids[static_cast<size_t>(i)]);
    for (int i : c.list_after) expected_list.push_back(ids[static_cast<size_t>(i)]);
    EXPECT_EQ(team_now(), expected_team);
    EXPECT_EQ(ids_of(creatures::state().zorlet_list), expected_list);
    EXPECT_EQ(grid_ids() == grid_before, c.grid_unchanged);
    // The grid never shows a team member, and the team tiles show the team.
    for (int id : grid_ids()) EXPECT_EQ(std::count(expected_team.begin(), expected_team.end(), id), 0) << id;
    EXPECT_EQ(tile(ZorletList::kTeamOne)->zl_id, expected_team[0]);
    EXPECT_EQ(l->acc_change, 1) << "the mode goes on";
    EXPECT_EQ(l->select_zorlet_, -1);
    rt.each<ZorletButton>([&](ZorletButton& b) {
      if (b.vanishing()) return;
      EXPECT_EQ(b.alpha_factor, 1);
      EXPECT_EQ(b.button_frame(), 0);
      EXPECT_EQ(b.selind, 1);
    });
    l->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return list() == nullptr; }), 0);
  }
}

// Tapping the first pick again withdraws it.
TEST_P(OrderingRoom, TheFirstPickTappedAgainIsWithdrawn) {
  const std::vector<int> ids = zorlets(4);
  team({ids[0]});
  ZorletList* l = open_list();
  enter_ordering(l);
  pick(1, 1);
  EXPECT_EQ(l->select_zorlet_, -1);
  EXPECT_EQ(ids_of(creatures::state().zorlet_list), ids);
  EXPECT_EQ(tile(1)->button_frame(), 0);
}

// The empty second slot: outside the mode it enters ordering with the slot
// picked and every egg dimmed; a grid Zorlet picked then joins the team and
// leaves the grid.
TEST_P(OrderingRoom, TheEmptySlotIsFilled) {
  const std::vector<int> eggs = zorlets(1, true);
  const std::vector<int> ids = zorlets(3);
  team({ids[0]});
  ZorletList* l = open_list();
  ZorletButton* slot = tile(ZorletList::kTeamTwo);
  ASSERT_EQ(slot->isVoid, 1);
  EXPECT_EQ(slot->sole_to_join, 1);
  tap_tile(ZorletList::kTeamTwo);
  EXPECT_EQ(l->acc_change, 1);
  EXPECT_EQ(l->select_zorlet_, ZorletList::kTeamTwo);
  EXPECT_EQ(tile(ZorletList::kTeamTwo)->button_frame(), 1);
  // Grid: ids[1], ids[2], the egg.
  EXPECT_EQ(tile(2)->zl_id, eggs[0]);
  EXPECT_EQ(tile(2)->alpha_factor, 0.5) << "an egg cannot join the team";
  EXPECT_EQ(tile(0)->alpha_factor, 1);
  tap_tile(1);
  settle();
  EXPECT_EQ(team_now(), (std::vector<int>{ids[0], ids[2]}));
  EXPECT_EQ(grid_ids(), (std::vector<int>{ids[1], eggs[0]}));
  EXPECT_EQ(tile(ZorletList::kTeamTwo)->zl_id, ids[2]);
  EXPECT_EQ(l->acc_change, 1);
}

// With a single Zorlet the empty slot does not invite filling and takes no press.
TEST_P(OrderingRoom, ASingleZorletHasNoInvitation) {
  const std::vector<int> ids = zorlets(1);
  team({ids[0]});
  ZorletList* l = open_list();
  EXPECT_EQ(tile(ZorletList::kTeamTwo)->sole_to_join, 0);
  tap(tile(ZorletList::kTeamTwo));
  EXPECT_EQ(l->acc_change, 0);
}

// An egg picked first dims both team tiles; two eggs may exchange places.
TEST_P(OrderingRoom, AnEggPickedFirstDimsTheTeam) {
  const std::vector<int> eggs = zorlets(2, true);
  const std::vector<int> ids = zorlets(2);
  team({ids[0], ids[1]});
  ZorletList* l = open_list();
  l->current_list = ZorletList::kTabEggs;
  l->send_command("mnChangeList");
  settle();
  enter_ordering(l);
  tap_tile(0);
  EXPECT_EQ(tile(ZorletList::kTeamOne)->alpha_factor, 0.5);
  EXPECT_EQ(tile(ZorletList::kTeamTwo)->alpha_factor, 0.5);
  tap_tile(1);
  settle();
  EXPECT_EQ(ids_of(creatures::state().zorlet_list_eggs), (std::vector<int>{eggs[1], eggs[0]}));
  EXPECT_EQ(team_now(), (std::vector<int>{ids[0], ids[1]}));
}

// The ordering tutorial shows while the flag is clear and more than two
// Zorlets are owned; entering or leaving the mode then sets the flag.
TEST_P(OrderingRoom, TheTutorialFlag) {
  const struct {
    int zorlets;
    bool bubble, flag;
  } cases[] = {{3, true, true}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zorlets);
    creatures::clear_containers();
    startup::control_var_set("g_tutorial_8", plat::Value(0));
    const std::vector<int> ids = zorlets(c.zorlets);
    team({ids[0]});
    ZorletList* l = open_list();
    EXPECT_EQ(rt.count<frame::objTutorialDisplay>() > 0, c.bubble);
    enter_ordering(l);
    EXPECT_EQ(startup::control_var_get("g_tutorial_8", plat::Value(0)).real() == 1, c.flag);
    l->send_command("mnOrder");
    frames(30);
    EXPECT_EQ(l->acc_change, 0);
    l->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return list() == nullptr; }), 0);
    frames(40);
  }
  // Once set, the bubble no longer shows.
  creatures::clear_containers();
  startup::control_var_set("g_tutorial_8", plat::Value(1));
  const std::vector<int> ids = zorlets(3);
  team({ids[0]});
  open_list();
  EXPECT_EQ(rt.count<frame::objTutorialDisplay>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, OrderingRoom, ::testing::Values(60, 20));

// Release mode over Zorlets whose kinds cost 135 (rarity 2) and 512
// (rarity 3), with the box's texts, logging the save sets' writes.
class ReleaseRoom : public listtest::ListRoom, public maptest::SaveLog {
 protected:
  void SetUp() override {
    ListRoom::SetUp();
    saved_dir_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("zorlet_list_release"));
    for (const char* k : {"al_header_transfer_to_CR", "al_body_transfer_to_CR", "al_bt_transfer_yes", "s_cancel",
                          "s_game_not_saved"})
      frame::zl_map_add(frame::state().db_system_strings, k, plat::Value(std::string("text ") + k));
    frame::zl_map_add(frame::state().db_system_strings, "s_ex_magma_coins", plat::Value("%MAGMAGEMS% / %COINS%"));
    const int map = creatures::state().zorlet_kind_map;
    for (const auto& [kind, hatch, rarity] : {std::tuple{1, 135, 2}, std::tuple{2, 512, 3}}) {
      frame::zl_map_add(map, creatures::version_row_key(plat::Value(kind), plat::Value(0), "_eg"), plat::Value(hatch));
      frame::zl_map_add(map, creatures::version_row_key(plat::Value(kind), plat::Value(0), "_ra"), plat::Value(rarity));
    }
    start_save_log();
  }
  void TearDown() override {
    stop_save_log();
    plat::set_data_dir(saved_dir_);
    ListRoom::TearDown();
  }
  void enter_release(ZorletList* l) {
    l->send_command("mnRemove");
    frames(2);
    ASSERT_EQ(l->acc_remove, 1);
  }
  // Answers the open box and waits until the list takes input again.
  void answer(bool yes) {
    auto* box = rt.first<frame::MessageChoice>();
    ASSERT_NE(box, nullptr);
    ASSERT_GT(frames_until([&] { return rt.exists(yes ? box->bt_ok : box->bt_no); }), 0);
    const plat::InstanceId button = yes ? box->bt_ok : box->bt_no;
    if (auto* text_button = rt.get<frame::BotonTXT>(button)) tap(text_button, text_button->gui_xt, text_button->gui_yt);
    else tap(rt.get<frame::Boton>(button));
    ASSERT_GT(frames_until([&] { return !frame::message_box_exists() && list()->ok == 1 && tiles_ready(); }, 600), 0)
        << frame::message_box_exists() << " ok " << list()->ok << " ready " << tiles_ready();
    frames(2);
  }
  bool confirm_shown() { return testroom::live_button(rt, list()->id, "mnRemoveZL") != nullptr; }
  std::string saved_dir_;
};

// Picks: up to 20, never a favourite; a pick taken back is undone and the
// last one taken back removes the confirm button.
TEST_P(ReleaseRoom, PicksUpToTwentyNeverAFavourite) {
  narrow_gui();
  const std::vector<int> ids = zorlets(23);
  team({ids[0]});
  creatures::zorlet_set_favourite(ids[22], 1);
  ZorletList* l = open_list();
  enter_release(l);
  EXPECT_EQ(l->counter_text, "0/20");
  EXPECT_FALSE(confirm_shown());
  EXPECT_EQ(tile(ZorletList::kTeamOne)->alpha_factor, 0.4);
  EXPECT_EQ(tile(ZorletList::kTeamTwo)->alpha_factor, 0.4);
  // The grid holds ids[1..22]; the favourite is the last entry.
  for (int k = 0; k < 20; ++k) l->send_command(std::to_string(k));
  EXPECT_EQ(l->counter_text, "20/20");
  EXPECT_TRUE(confirm_shown());
  l->send_command("20");
  EXPECT_EQ(l->counter_text, "20/20") << "a 21st stays unchosen";
  EXPECT_EQ(l->map_remove.count(l->zl_list_act[20]), 0u);
  l->send_command("3");
  EXPECT_EQ(l->counter_text, "19/20");
  l->send_command("21");
  EXPECT_EQ(l->counter_text, "19/20") << "a favourite is never picked";
  l->send_command("20");
  EXPECT_EQ(l->counter_text, "20/20") << "a pick taken back lets another in";
  // A favourite scrolled into view is dimmed like those seen at the start,
  // and a pick made before shows chosen when it comes back.
  EXPECT_EQ(tile(21), nullptr);
  gui_press(790, 250);
  for (int i = 1; i <= 40; ++i) gui_move(790 - 19 * i, 250);
  frames(2);
  gui_release(30, 250);
  frames(3);
  ZorletButton* favourite = tile(21);
  ASSERT_NE(favourite, nullptr) << l->x_list << " gliding " << l->gliding << " moving " << l->moving;
  EXPECT_EQ(favourite->alpha_factor, 0.4);
  EXPECT_EQ(tile(19)->button_frame(), 1);
  EXPECT_EQ(tile(19)->selind, 1);
  l->send_command("mnRemove");
  frames(2);
  l->send_command("mnRemove");
  frames(2);
  EXPECT_EQ(l->counter_text, "0/20") << "leaving the mode discarded the picks";
  l->send_command("0");
  EXPECT_TRUE(confirm_shown());
  l->send_command("0");
  frames(1);
  EXPECT_FALSE(confirm_shown());
  EXPECT_EQ(l->counter_text, "0/20");
}

// The box lists the picks in the order of zorlet_list whatever order they
// were made in, with the summed amounts; NO keeps the picks; YES gives them
// away, pays, writes both sets, which read back equal, and the mode starts
// again with no pick.
TEST_P(ReleaseRoom, ReleasingGivesAwayPaysAndSavesBothSets) {
  const int egg = zorlet(true);                       // kind 1: 135, an egg
  const int grown = zorlet(false);                    // kind 2 at level 12 below
  creatures::zorlet_set_stat(grown, "kind", 2);
  creatures::zorlet_set_stat(grown, "stage", 1);
  creatures::zorlet_set_stat(grown, "LV", 12);
  const std::vector<int> others = zorlets(2);
  team({others[0]});
  const std::vector<int> before = ids_of(creatures::state().zorlet_list);
  ASSERT_EQ(before, (std::vector<int>{others[0], others[1], grown, egg}));
  ZorletList* l = open_list();
  enter_release(l);
  // Grid: others[1], grown, egg; picked egg first.
  tap_tile(2);
  tap_tile(1);
  EXPECT_EQ(l->counter_text, "2/20");
  EXPECT_EQ(tile(1)->button_frame(), 1);
  tap_command("mnRemoveZL");
  auto* box = rt.first<frame::MessageChoice>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->sub_text, "349 / 370");
  EXPECT_EQ(ids_of(frame::state().sharing_list), (std::vector<int>{grown, egg})) << "in zorlet_list's order";
  answer(false);
  EXPECT_EQ(l->counter_text, "2/20");
  EXPECT_EQ(l->map_remove.size(), 2u);
  EXPECT_EQ(ids_of(creatures::state().zorlet_list), before);
  EXPECT_TRUE(events.empty());
  tap_command("mnRemoveZL");
  const double coins = gamedata::coins_held(), gems = gamedata::magmarocks_held();
  answer(true);
  EXPECT_EQ(ids_of(creatures::state().zorlet_list), (std::vector<int>{others[0], others[1]}));
  EXPECT_EQ(team_now(), std::vector<int>{others[0]});
  EXPECT_EQ(gamedata::coins_held(), coins + 370);
  EXPECT_EQ(gamedata::magmarocks_held(), gems + 349);
  EXPECT_EQ(count_of("savedata/profile"), 1);
  EXPECT_EQ(count_of("savedata/profile_bk"), 1);
  EXPECT_TRUE(l->last_saved);
  EXPECT_EQ(l->acc_remove, 1) << "the mode starts again";
  EXPECT_EQ(l->counter_text, "0/20");
  EXPECT_TRUE(l->map_remove.empty());
  EXPECT_EQ(grid_ids(), std::vector<int>{others[1]});
  EXPECT_EQ(frame::state().sharing_list, -1);
  const auto lists_now = [&] {
    const auto& st = creatures::state();
    return std::vector<std::vector<int>>{ids_of(st.zorlet_list), ids_of(st.zorlet_list_eggs),
                                         ids_of(st.zorlet_list_favourites), team_now()};
  };
  const auto after = lists_now();
  for (int bk : {0, 1}) {
    creatures::clear_containers();
    ASSERT_EQ(bk == 0 ? startup::zl_game_load_all() : startup::zl_game_load_all_bk(), 1) << "set " << bk;
    EXPECT_EQ(lists_now(), after) << "set " << bk;
  }
}

// In the eggs tab the picks are positions in the egg list, which may stand
// in another order than zorlet_list: the box still lists them as
// zorlet_list does.
TEST_P(ReleaseRoom, TheBoxFollowsZorletListInTheEggsTab) {
  const std::vector<int> eggs = zorlets(3, true);
  const std::vector<int> hatched = zorlets(1);
  team({hatched[0]});
  ASSERT_EQ(creatures::zorlet_change(eggs[0], eggs[2], creatures::state().zorlet_list_eggs), 1);
  ZorletList* l = open_list();
  l->current_list = ZorletList::kTabEggs;
  l->send_command("mnChangeList");
  settle();
  enter_release(l);
  // Egg list: eggs[2], eggs[1], eggs[0]; picked in grid order.
  for (int k : {0, 1, 2}) l->send_command(std::to_string(k));
  l->send_command("mnRemoveZL");
  EXPECT_EQ(ids_of(frame::state().sharing_list), eggs);
  l->send_command("mnRemoveZLNo");
}

// A set not written whole is told as every failed save is; the release
// stays in memory.
TEST_P(ReleaseRoom, AFailedWriteIsTold) {
  for (const char* failing_file : {"savedata/profile", "savedata/profile_bk"}) {
    SCOPED_TRACE(failing_file);
    creatures::clear_containers();
    failing = {failing_file};
    const std::vector<int> ids = zorlets(3);
    team({ids[0]});
    ASSERT_GT(frames_until([&] { return maptest::toasts_saying(rt, "text s_game_not_saved") == 0; }, 2000), 0);
    ZorletList* l = open_list();
    enter_release(l);
    tap_tile(0);
    tap_command("mnRemoveZL");
    answer(true);
    EXPECT_FALSE(l->last_saved);
    EXPECT_EQ(ids_of(creatures::state().zorlet_list), (std::vector<int>{ids[0], ids[2]}));
    EXPECT_EQ(maptest::toasts_saying(rt, "text s_game_not_saved"), 1);
    l->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return list() == nullptr; }), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, ReleaseRoom, ::testing::Values(60, 20));

}  // namespace
