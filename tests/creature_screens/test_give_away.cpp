#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creature_screens/zorlet_refund.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/state.h"
#include "creatures/table_keys.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/boton_txt.h"
#include "frame/keyed_map.h"
#include "frame/message.h"
#include "frame/state.h"
#include "gamedata/currencies.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "startup/save_set.h"
#include "tests/creature_screens/view_room.h"
#include "tests/dungeon/save_log.h"
#include "tests/frame/live_button.h"
#include "tests/support/test_env.h"

namespace {

using creature_screens::ZorletRefund;
using creature_screens::ZorletView;

TEST(ZorletRefund, GemsFromTheHatchCostCoinsFromRarityAndLevel) {
  const struct {
    int hatch, rarity, stage, level;
    ZorletRefund refund;
  } cases[] = {
      {135, 2, -1, 1, {41, 10}},    // an egg: rarity counts 1
      {135, 2, 0, 7, {81, 140}},    // hatched: twice the egg's gems
      {512, 3, -1, 1, {154, 10}},
      {512, 3, 1, 12, {308, 360}},
      {512, 3, 0, 1, {308, 30}},
      {10, 1, -1, 1, {3, 10}},      // 0.3 x 10 is whole: no rounding up past it
      {100, 1, 0, 1, {60, 10}},
      {-400, -2, 0, 5, {0, 0}},     // a damaged table never takes currency
  };
  for (const auto& c : cases) {
    EXPECT_EQ(creature_screens::zorlet_refund_of(c.hatch, c.rarity, c.stage, c.level), c.refund)
        << c.hatch << " rarity " << c.rarity << " stage " << c.stage << " level " << c.level;
  }
}

// The detail view over a few Zorlets whose kinds cost 135 (rarity 2) and
// 512 (rarity 3), with the texts of the menu and its boxes.
class GiveAwayRoom : public viewtest::ViewRoom, public maptest::SaveLog {
 protected:
  void SetUp() override {
    ViewRoom::SetUp();
    saved_dir_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("give_away"));
    for (const char* k : {"al_header_send_zorlet", "al_body_send_zorlet_fav", "al_body_send_zorlet_team",
                          "al_header_transfer_to_CR", "al_body_transfer_to_CR", "al_bt_transfer_yes", "s_cancel",
                          "s_transfer_to_CR", "s_send_to_friend", "s_game_not_saved"})
      frame::zl_map_add(frame::state().db_system_strings, k, plat::Value(std::string("text ") + k));
    frame::zl_map_add(frame::state().db_system_strings, "s_ex_magma_coins", plat::Value("%MAGMAGEMS% / %COINS%"));
    kind_costs(1, 135, 2);
    kind_costs(2, 512, 3);
    start_save_log();
  }
  void TearDown() override {
    stop_save_log();
    plat::set_data_dir(saved_dir_);
    ViewRoom::TearDown();
  }
  static void kind_costs(int kind, int hatch, int rarity) {
    const int map = creatures::state().zorlet_kind_map;
    frame::zl_map_add(map, creatures::version_row_key(plat::Value(kind), plat::Value(0), "_eg"), plat::Value(hatch));
    frame::zl_map_add(map, creatures::version_row_key(plat::Value(kind), plat::Value(0), "_ra"), plat::Value(rarity));
  }
  // A Zorlet of `kind` at `stage` (below 0 an egg) and `level`.
  int zorlet_of(int kind, int stage, int level) {
    const int id = zorlet(stage < 0);
    creatures::zorlet_set_stat(id, "kind", kind);
    creatures::zorlet_set_stat(id, "stage", stage);
    creatures::zorlet_set_stat(id, "LV", level);
    return id;
  }
  frame::Boton* live(const std::string& command) { return testroom::live_button(rt, view()->id, command); }
  // Taps one of the menu's text buttons on its text.
  void tap_option(const std::string& command) {
    auto* b = dynamic_cast<frame::BotonTXT*>(live(command));
    ASSERT_NE(b, nullptr) << command;
    tap(b, b->gui_xt, b->gui_yt);
  }
  // Opens the view on `id`, its options menu, and asks to give it away.
  void ask(int id) {
    open(id);
    tap(live("mnMenu"));
    ASSERT_TRUE(view()->options_shown);
    tap_option("mnRemove");
    ASSERT_GT(frames_until([&] { return frame::message_box_exists(); }), 0);
  }
  // Taps the open box's confirming or cancelling button and waits until
  // the view takes input again.
  void answer(bool yes) {
    frame::Message* m = rt.first<frame::Message>();
    ASSERT_NE(m, nullptr);
    auto* choice = dynamic_cast<frame::MessageChoice*>(m);
    const auto button_id = [&] { return yes || !choice ? m->bt_ok : choice->bt_no; };
    ASSERT_GT(frames_until([&] { return rt.exists(button_id()); }), 0);
    const plat::InstanceId button = button_id();
    if (auto* text_button = rt.get<frame::BotonTXT>(button)) tap(text_button, text_button->gui_xt, text_button->gui_yt);
    else tap(rt.get<frame::Boton>(button));
    ASSERT_GT(frames_until([&] { return !frame::message_box_exists() && view() && view()->ok == 1; }), 0);
  }
  static std::vector<double> ids_of(int list) {
    std::vector<double> out;
    if (const plat::ValueList* l = plat::list_get(list))
      for (int i = 0; i < l->size(); ++i) out.push_back(l->at(i).real());
    return out;
  }
  struct Lists {
    std::vector<double> zorlets, eggs, favourites;
    std::vector<int> team;
    bool operator==(const Lists&) const = default;
  };
  static Lists lists() {
    const auto& st = creatures::state();
    return {ids_of(st.zorlet_list), ids_of(st.zorlet_list_eggs), ids_of(st.zorlet_list_favourites),
            creatures::team_ids()};
  }
  static bool has_keys(int id) {
    const std::string prefix = std::to_string(id) + "_";
    const std::vector<std::string> keys = plat::map_get(creatures::state().zorlet_map)->keys();
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return k.rfind(prefix, 0) == 0; });
  }
  int toasts(const std::string& text) { return maptest::toasts_saying(rt, text); }

 private:
  std::string saved_dir_;
};

TEST_P(GiveAwayRoom, RefundsReadFromTheRecordAndSummed) {
  const int egg = zorlet_of(1, -1, 1);
  const int grown = zorlet_of(2, 1, 12);
  EXPECT_EQ(creature_screens::zorlet_refund(egg), (ZorletRefund{41, 10}));
  EXPECT_EQ(creature_screens::zorlet_refund(grown), (ZorletRefund{308, 360}));
  EXPECT_EQ(creature_screens::zorlets_refund({egg, grown}), (ZorletRefund{349, 370}));
}

// The menu dims every other button and stops the swipe; its friend option
// never reacts; a tap outside hides it and brings every button back, the
// Skills button of an egg staying dimmed.
TEST_P(GiveAwayRoom, TheMenuDimsTheViewAndATapOutsideHidesIt) {
  const int egg = zorlet_of(1, -1, 1);
  zorlet_of(2, 0, 3);
  ZorletView* v = open(egg);
  tap(live("mnMenu"));
  ASSERT_TRUE(v->options_shown);
  EXPECT_FALSE(v->swipe_enabled);
  frames(30);
  EXPECT_EQ(live("mnClose")->alpha_factor, 0.5);
  EXPECT_EQ(live("mnMenu")->alpha_factor, 0.5);
  EXPECT_EQ(live("mnRemove")->alpha_factor, 1);
  EXPECT_GT(v->give_away.shade_alpha, 0);
  tap_option("");
  frames(10);
  EXPECT_TRUE(v->options_shown) << "the friend option never reacts";
  EXPECT_FALSE(frame::message_box_exists());

  gui_press(500, 60);
  gui_release(500, 60);
  ASSERT_GT(frames_until([&] { return !v->options_shown; }), 0);
  EXPECT_TRUE(v->swipe_enabled);
  EXPECT_EQ(live("mnRemove"), nullptr);
  EXPECT_EQ(live("mnClose")->alpha_factor, 1);
  EXPECT_EQ(live("mnSkills")->alpha_factor, 0.5) << "an egg's Skills button stays dimmed";
  EXPECT_EQ(v->ok, 1);
}

// A favourite is refused before the team test; a team member, egg or
// hatched, in either slot is refused; nothing is paid or removed and the
// view takes input again once the box is answered.
TEST_P(GiveAwayRoom, FavouritesThenTeamMembersAreRefused) {
  const struct {
    const char* name;
    bool favourite;
    int team_slot;  // -1 none
    bool egg;
    const char* body;
  } cases[] = {
      {"favourite in the team", true, 0, false, "text al_body_send_zorlet_fav"},
      {"favourite", true, -1, false, "text al_body_send_zorlet_fav"},
      {"team egg", false, 0, true, "text al_body_send_zorlet_team"},
      {"second member", false, 1, false, "text al_body_send_zorlet_team"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int other = zorlet_of(2, 0, 3);
    const int shown = zorlet_of(1, c.egg ? -1 : 0, 4);
    if (c.favourite) creatures::zorlet_set_favourite(shown, 1);
    if (c.team_slot == 0) team({shown, other});
    if (c.team_slot == 1) team({other, shown});
    if (c.team_slot < 0) team({other});
    const double coins = gamedata::coins_held(), gems = gamedata::magmarocks_held();
    ask(shown);
    frame::Message* m = rt.first<frame::Message>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(dynamic_cast<frame::MessageChoice*>(m), nullptr) << "a refusal asks nothing";
    EXPECT_EQ(m->str_body, c.body);
    EXPECT_EQ(view()->ok, 0);
    answer(true);
    EXPECT_FALSE(view()->options_shown);
    EXPECT_TRUE(has_keys(shown));
    EXPECT_EQ(gamedata::coins_held(), coins);
    EXPECT_EQ(gamedata::magmarocks_held(), gems);
    EXPECT_TRUE(events.empty()) << "nothing is saved";
    view()->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return view() == nullptr; }), 0);
  }
}

// Cancelling the box keeps the Zorlet, pays nothing and frees the list the
// box showed.
TEST_P(GiveAwayRoom, CancellingKeepsTheZorlet) {
  const int shown = zorlet_of(2, 1, 12);
  team({zorlet_of(1, 0, 2)});
  ask(shown);
  auto* box = rt.first<frame::MessageChoice>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->sub_text, "308 / 360");
  EXPECT_EQ(ids_of(frame::state().sharing_list), std::vector<double>{static_cast<double>(shown)});
  const Lists before = lists();
  answer(false);
  EXPECT_EQ(lists(), before);
  EXPECT_TRUE(has_keys(shown));
  EXPECT_EQ(frame::state().sharing_list, -1);
  EXPECT_EQ(gamedata::coins_held(), 0);
  EXPECT_EQ(view()->member.id, shown);
  EXPECT_EQ(live("mnClose")->alpha_factor, 1);
}

// Giving away removes the record from every list, moves the team's
// positions down so it keeps its Zorlets, pays the refund, writes both
// sets (which read back equal) and shows the member that followed, or the
// first one after the last.
TEST_P(GiveAwayRoom, GivingAwayRemovesPaysSavesAndShowsTheNext) {
  const struct {
    const char* name;
    int cycle_index;
  } cases[] = {{"a middle member", 2}, {"the last member", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    creatures::clear_containers();
    events.clear();
    const int first = zorlet_of(1, 0, 7), egg = zorlet_of(1, -1, 1), grown = zorlet_of(2, 1, 12), last = zorlet_of(2, 0, 2);
    (void)egg;
    (void)grown;
    team({first, last});
    ZorletView* v = open(first);
    const std::vector<int> cycle = v->cycle;
    const int shown = cycle[static_cast<size_t>(c.cycle_index)];
    const int next = cycle[static_cast<size_t>((c.cycle_index + 1) % static_cast<int>(cycle.size()))];
    v->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return view() == nullptr; }), 0);
    const double coins = gamedata::coins_held(), gems = gamedata::magmarocks_held();
    const ZorletRefund pay = creature_screens::zorlet_refund(shown);
    ask(shown);
    answer(true);
    EXPECT_FALSE(has_keys(shown));
    const Lists after = lists();
    for (const auto* l : {&after.zorlets, &after.eggs, &after.favourites})
      EXPECT_EQ(std::count(l->begin(), l->end(), shown), 0);
    EXPECT_EQ(after.team, (std::vector<int>{first, last}));
    EXPECT_EQ(gamedata::coins_held(), coins + static_cast<double>(pay.coins));
    EXPECT_EQ(gamedata::magmarocks_held(), gems + static_cast<double>(pay.gems));
    EXPECT_EQ(count_of("savedata/profile"), 1);
    EXPECT_EQ(count_of("savedata/profile_bk"), 1);
    EXPECT_TRUE(view()->give_away.last_saved);
    EXPECT_EQ(toasts("text s_game_not_saved"), 0);
    ASSERT_GT(frames_until([&] { return view()->member.id == next; }), 0);
    EXPECT_EQ(view()->cycle.size(), cycle.size() - 1);
    for (int bk : {0, 1}) {
      creatures::clear_containers();
      ASSERT_EQ(bk == 0 ? startup::zl_game_load_all() : startup::zl_game_load_all_bk(), 1) << "set " << bk;
      EXPECT_EQ(lists(), after) << "set " << bk;
      EXPECT_FALSE(has_keys(shown)) << "set " << bk;
    }
    view()->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return view() == nullptr; }), 0);
  }
}

// A set not written whole is told as every failed save is, and the Zorlet
// stays given away in memory for the next save.
TEST_P(GiveAwayRoom, AFailedWriteIsToldAndNeverShownAsDone) {
  for (const char* failing_file : {"savedata/profile", "savedata/profile_bk"}) {
    SCOPED_TRACE(failing_file);
    failing = {failing_file};
    const int shown = zorlet_of(1, 0, 7);
    team({zorlet_of(2, 0, 2)});
    ASSERT_GT(frames_until([&] { return toasts("text s_game_not_saved") == 0; }, 2000), 0);
    ask(shown);
    answer(true);
    EXPECT_FALSE(view()->give_away.last_saved);
    EXPECT_FALSE(has_keys(shown));
    EXPECT_EQ(toasts("text s_game_not_saved"), 1);
    view()->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return view() == nullptr; }), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, GiveAwayRoom, ::testing::Values(60, 20));

}  // namespace
