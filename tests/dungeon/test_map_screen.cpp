#include <cmath>
#include <string>
#include <vector>

#include "dungeon/area_panel.h"
#include "dungeon/map_unlock.h"
#include "dungeon/obj_map_menu.h"
#include "frame/loading_screen.h"
#include "gamedata/world_graph.h"
#include "platform/path.h"
#include "startup/save_set.h"
#include "tests/dungeon/map_screen.h"

namespace {

using mapscreen::MapScreen;

// Every field the map's start resets, with the value it leaves.
TEST_P(MapScreen, TheStartResetsTheReturnHalfOfTheHandover) {
  startup::BattleHandover& h = startup::battle_handover();
  h.battle_flee_enabled = 1;
  h.battle_kind = startup::kBattleAreaFight;
  h.dg_chara_status_change = 3;
  h.dg_chara_id = 4;
  h.dg_chara_bresult = startup::kBattleResultWon;
  h.dg_chara_status_change_id_act = 2;
  h.dg_chara_refuge_return = 1;
  h.current_battle_level_id = 2;
  frame::state().dg_monster_destroy = 7;
  startup::state().refuge_visit_id = 5;
  startup::state().notif_id_to_change_bt = 6;
  startup::state().notif_space_y = 56;
  dungeon::state().area_discovering_id = 3;
  enter(false);
  const struct {
    const char* field;
    double value, expected;
  } cases[] = {
      {"battle_flee_enabled", static_cast<double>(h.battle_flee_enabled), 0},
      {"battle_kind", static_cast<double>(h.battle_kind), startup::kBattleWildMonster},
      {"dg_chara_status_change", h.dg_chara_status_change, -1},
      {"dg_chara_id", h.dg_chara_id, -1},
      {"dg_chara_bresult", static_cast<double>(h.dg_chara_bresult), startup::kBattleResultNone},
      {"dg_chara_status_change_id_act", h.dg_chara_status_change_id_act, -1},
      {"dg_chara_refuge_return", static_cast<double>(h.dg_chara_refuge_return), 0},
      {"current_battle_level_id", static_cast<double>(h.current_battle_level_id), -1},
      {"dg_monster_destroy", frame::state().dg_monster_destroy, -1},
      {"refuge_visit_id", startup::state().refuge_visit_id, -1},
      {"notif_id_to_change_bt", static_cast<double>(startup::state().notif_id_to_change_bt), -1},
      {"notif_space_y", startup::state().notif_space_y, 0},
      {"area_discovering_id", static_cast<double>(dungeon::state().area_discovering_id), -1},
      {"ok", static_cast<double>(map_->ok), 0},
      {"p_move", static_cast<double>(map_->p_move), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.field;
}

// A new game stands on the shop with the three main buttons, the area bar
// and a plate reading 0 %; a saved area puts the avatar there instead.
TEST_P(MapScreen, TheAvatarStartsWhereItWasLastLeft) {
  const struct {
    double last;
    int area;
  } cases[] = {{-1, 0}, {1, 1}, {0, 0}, {99, 0}};
  for (const auto& c : cases) {
    new_map_game();
    startup::state().last_chara_position[0] = c.last;
    enter();
    EXPECT_EQ(chara_->current_level, c.area) << c.last;
    EXPECT_EQ(chara_->x, gamedata::world_area_get_x(0, c.area, -1)) << c.last;
    EXPECT_EQ(chara_->y, gamedata::world_area_get_y(0, c.area, -1)) << c.last;
    for (const char* command : {"mnZorlets", "mnOptions", "mnRefuge"}) EXPECT_NE(button(command), nullptr) << command;
    EXPECT_EQ(map_->str_current_progress, "0%");
    EXPECT_EQ(map_->info_display, 1);
    EXPECT_EQ(startup::state().notif_space_y, 56);
  }
}

// The clouds drift left by 0.16 a unit and wrap at 700; the two sea looks
// swap after half the room's frame rate in units, then every 30 units.
TEST_P(MapScreen, TheBackgroundsDriftAndAlternate) {
  enter(false);
  frames(1);
  plat::BackgroundLayer& clouds = rt.background(0);
  const double start = clouds.x;
  units(60);
  EXPECT_NEAR(clouds.x, start - 0.16 * 60, 0.02);
  clouds.x = -699.95;
  frames(1);
  EXPECT_NEAR(clouds.x, -699.95 - 0.16 * unit() + 700, 1e-6);

  new_map_game();
  enter(false);
  const int first_swap_frames = static_cast<int>(std::ceil(GetParam() / 2.0 / unit()));
  std::vector<int> swaps;
  bool second_shown = rt.background(2).visible;
  EXPECT_FALSE(second_shown);
  for (int f = 1; f <= first_swap_frames + static_cast<int>(90 / unit()) + 1; ++f) {
    frames(1);
    EXPECT_NE(rt.background(1).visible, rt.background(2).visible);
    if (rt.background(2).visible != second_shown) {
      swaps.push_back(f);
      second_shown = rt.background(2).visible;
    }
  }
  const int per_30 = static_cast<int>(30 / unit());
  ASSERT_EQ(swaps.size(), 4u);
  EXPECT_NEAR(swaps[0], first_swap_frames, 1);
  for (size_t i = 1; i < swaps.size(); ++i) EXPECT_NEAR(swaps[i] - swaps[i - 1], per_30, 1);
}

// An opened area's discovery plays once, before the map takes input; its
// mark stays until the place answers, and the cleared mark is saved.
TEST_P(MapScreen, ADiscoveryClearsItsMarkOnlyWhenThePlaceAnswers) {
  dungeon::unlock_area(0, 2);
  enter(false);
  ASSERT_GT(frames_until([] { return dungeon::state().area_discovering_id == 2; }), 0);
  EXPECT_EQ(gamedata::level_intro_pending(0, 2), 1);
  const dungeon::MapPlaceDisplay* place = dungeon::map_place_of(2);
  ASSERT_NE(place, nullptr);
  ASSERT_GT(frames_until([&] { return place->fading_in(); }), 0);
  EXPECT_EQ(gamedata::level_intro_pending(0, 2), 1);
  EXPECT_EQ(map_->ok, 0);
  ASSERT_GT(frames_until([this] { return usable(); }), 0);
  EXPECT_EQ(gamedata::level_intro_pending(0, 2), 0);
  EXPECT_EQ(dungeon::state().area_discovering_id, -1);

  // Leaving saves it: a fresh load reads the mark cleared.
  rt.goto_room(startup::kRoomRefuge);
  frames(2);
  startup::reset_and_prepare_saved_game();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  EXPECT_EQ(gamedata::level_is_unlocked(0, 2), 1);
  EXPECT_EQ(gamedata::level_intro_pending(0, 2), 0);
}

// Open, marked areas without a place (10 and 11) never hold the map up.
TEST_P(MapScreen, AnOpenAreaWithoutAPlaceNeverBlocksTheMap) {
  for (int area : {10, 11}) {
    new_map_game();
    gamedata::state().level_unlocked[0][static_cast<size_t>(area)] = 1;
    gamedata::state().level_intro_unlock[0][static_cast<size_t>(area)] = 1;
    enter();
    EXPECT_EQ(gamedata::level_intro_pending(0, area), 0) << area;
  }
}

// Every ready member grows in team order, 45 units apart, before the map
// takes input; a member below its grow level is passed over.
TEST_P(MapScreen, ReadyMembersGrowOneAfterTheOtherBeforeTheMapOpens) {
  const struct {
    bool first_ready, second_ready;
  } cases[] = {{true, true}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    new_map_game();
    const int first = add_member(c.first_ready);
    const int second = add_member(c.second_ready);
    std::vector<std::string> expected;
    for (auto [ready, z] : {std::pair{c.first_ready, first}, std::pair{c.second_ready, second}})
      if (ready) expected.push_back("grow " + std::to_string(z) + " mnCheckGrow");
    enter(false);
    ASSERT_GT(frames_until([] { return frame::state().create_load_screen == 0; }), 0);
    std::vector<int> grown_at;
    size_t seen = 0;
    const int done = frames_until([&] {
      if (calls.size() > seen) {
        seen = calls.size();
        grown_at.push_back(rt.current_frame());
        // Only the answer to the last ceremony opens the map.
        if (seen < expected.size()) {
          EXPECT_EQ(map_->ok, 0);
        }
      }
      return usable();
    });
    ASSERT_GT(done, 0);
    EXPECT_EQ(hook_calls(), expected);
    if (grown_at.size() == 2) {
      EXPECT_NEAR(grown_at[1] - grown_at[0], 45 / unit(), 1);
    }
    EXPECT_EQ(creatures::zorlet_get_stage(first), c.first_ready ? 1 : 0);
    EXPECT_EQ(creatures::zorlet_get_stage(second), c.second_ready ? 1 : 0);
  }
}

// With the hub's page remembered the map reopens the hub instead of its
// main view; closing the hub brings the main view.
TEST_P(MapScreen, ARememberedHubPageReopensTheHub) {
  frame::state().dg_zorletMenu_last_return = "mnZorletList";
  enter(false);
  ASSERT_GT(frames_until([this] { return !calls.empty(); }), 0);
  EXPECT_EQ(hook_calls(), std::vector<std::string>{"hub -1 mnZLClose"});
  frames(5);
  EXPECT_EQ(button("mnZorlets"), nullptr);
  EXPECT_EQ(area_bar(), nullptr);
  EXPECT_EQ(map_->p_move, 0);
  EXPECT_EQ(map_->info_display, 0);
  frame::state().dg_zorletMenu_last_return = "none";
  map_->send_command("mnZLClose");
  ASSERT_GT(frames_until([this] { return usable(); }), 0);
  EXPECT_NE(button("mnZorlets"), nullptr);
}

// The area bar's texts for the shop, a dungeon and a locked boss area.
TEST_P(MapScreen, TheAreaBarNamesTheArea) {
  frame::zl_map_add(frame::state().db_system_strings, "z_string_zone", "Zone %LEVELKEY%");
  const struct {
    int area;
    bool open_boss;
    dungeon::MapAreaTexts expected;
  } cases[] = {
      {0, false, {"z_shop", "", "level_name_w0_lv0", "spr_icon_shop"}},
      {1, false, {"Zone 1-1", "z_kind_dungeon", "level_name_w0_lv1", "spr_icon_area_dungeon"}},
      {2, false, {"Zone 1-2", "z_kind_unknown", "s_locked", "spr_icon_lock"}},
      {2, true, {"Zone 1-2", "z_kind_boss", "level_name_w0_lv2", "spr_icon_area_boss"}},
      {3, false, {"Zone 1-3", "z_kind_unknown", "s_locked", "spr_icon_lock"}},
  };
  for (const auto& c : cases) {
    gamedata::state().level_unlocked[0][2] = c.open_boss ? 1 : 0;
    const dungeon::MapAreaTexts t = dungeon::map_area_texts(0, c.area);
    EXPECT_EQ(t.level, c.expected.level) << c.area;
    EXPECT_EQ(t.kind, c.expected.kind) << c.area;
    EXPECT_EQ(t.name, c.expected.name) << c.area;
    EXPECT_EQ(t.icon, c.expected.icon) << c.area;
  }
}

// Tapping area 1's button walks the avatar there with every button dimmed
// and the camera following; on arrival the bar names area 1.
TEST_P(MapScreen, ATapOnAnAreaWalksThereAndShowsItsBar) {
  enter();
  dungeon::BotonMap* target = nullptr;
  ASSERT_GT(frames_until([&] {
              rt.each<dungeon::BotonMap>([&](dungeon::BotonMap& b) {
                if (b.myArea == 1 && b.ok == 1) target = &b;
              });
              return target != nullptr;
            }),
            0);
  tap_gui(target->gui_x, target->gui_y);
  EXPECT_EQ(chara_->current_level, 1);
  EXPECT_TRUE(chara_->walking());
  EXPECT_EQ(map_->ok, 0);
  EXPECT_EQ(map_->follow_chara, 1);
  EXPECT_EQ(button("mnZorlets")->alpha_factor, 0.5);
  EXPECT_EQ(area_bar(), nullptr);
  ASSERT_GT(frames_until([this] { return usable(); }), 0);
  EXPECT_FALSE(chara_->walking());
  EXPECT_EQ(map_->str_zone_kind, "z_kind_dungeon");
  EXPECT_EQ(area_bar()->str_zone_name, "level_name_w0_lv1");
  EXPECT_EQ(button("mnZorlets")->alpha_factor, 1);
  EXPECT_EQ(map_->follow_chara, 0);
}

// A command for an area that no route joins starts no walk, and a tap on
// the open shop, where the avatar stands, comes back to the map while the
// shop's room does not exist.
TEST_P(MapScreen, UnreachableAreasAndTheMissingShopLeaveTheMapUsable) {
  enter();
  for (const char* command : {"lv99", "lv", "lvx"}) {
    map_->send_command(command);
    frames(2);
    EXPECT_TRUE(usable()) << command;
    EXPECT_EQ(chara_->current_level, 0) << command;
    EXPECT_FALSE(chara_->walking()) << command;
  }
  map_->send_command("lv0");
  frames(1);
  EXPECT_EQ(map_->ok, 0);
  ASSERT_GT(frames_until([this] { return usable(); }), 0);
  EXPECT_EQ(rt.room_name(), dungeon::kRoomMap);
}

// A press pans the map only once it has moved more than 15 GUI units;
// then the camera follows the finger and a release ends the drag.
TEST_P(MapScreen, ADragPansOnlyPastFifteenUnits) {
  enter();
  const double start = frame::menu_bar()->centro_camara;
  const double ratio = rt.view().w / rt.gui_width();
  press(500, 250);
  move(486, 250);
  EXPECT_EQ(map_->moving, 0);
  EXPECT_EQ(frame::menu_bar()->centro_camara, start);
  move(484, 250);
  EXPECT_EQ(map_->moving, 1);
  EXPECT_NEAR(frame::menu_bar()->centro_camara, start + 16 * ratio, 0.5);
  move(444, 250);
  EXPECT_NEAR(frame::menu_bar()->centro_camara, start + 56 * ratio, 0.5);
  release(444, 250);
  EXPECT_EQ(map_->moving, 0);
  EXPECT_EQ(chara_->current_level, 0);
}

// Leaving by the home button, or by a room change of its own (as the
// battle transition makes), keeps the avatar's area, deletes the route and
// saves: the next load starts the map there.
TEST_P(MapScreen, LeavingStoresTheAvatarsAreaAndSaves) {
  for (bool by_home_button : {true, false}) {
    new_map_game();
    startup::state().last_chara_position[0] = 0;
    enter();
    map_->send_command("lv1");
    ASSERT_GT(frames_until([this] { return usable(); }), 0);
    const int route = dungeon::state().path_found;
    ASSERT_GE(route, 0);
    if (by_home_button) {
      ASSERT_GT(frames_until([this] { return button("mnRefuge") && button("mnRefuge")->ok == 1; }), 0);
      tap_gui(button("mnRefuge")->gui_x, button("mnRefuge")->gui_y);
    } else {
      rt.goto_room(startup::kRoomRefuge);
    }
    ASSERT_GT(frames_until([this] { return rt.room_name() == startup::kRoomRefuge; }), 0);
    EXPECT_EQ(startup::state().last_chara_position[0], 1) << by_home_button;
    EXPECT_EQ(dungeon::state().path_found, -1) << by_home_button;
    EXPECT_EQ(plat::path_get(route), nullptr) << by_home_button;
    startup::reset_and_prepare_saved_game();
    ASSERT_EQ(startup::zl_game_load_all(), 1);
    EXPECT_EQ(startup::state().last_chara_position[0], 1) << by_home_button;
  }
}

// A tap on the avatar's own dungeon area opens its panel, the options
// button the map menu; either hides the map's buttons, bars and plate and
// stops its direct input, and its closing answer brings the map back.
TEST_P(MapScreen, OverlaysHideTheMapUntilTheyAnswer) {
  const struct {
    const char* command;
    bool panel;
    int ok_while_open;
  } cases[] = {{"lv1", true, 0}, {"mnZoneInfo", true, 0}, {"mnOptions", false, 1}};
  for (const auto& c : cases) {
    new_map_game();
    startup::state().last_chara_position[0] = 1;
    enter();
    map_->send_command(c.command);
    frames(25);
    const dungeon::MapOverlay* overlay =
        c.panel ? static_cast<dungeon::MapOverlay*>(rt.first<dungeon::AreaPanel>()) : rt.first<dungeon::objMapMenu>();
    ASSERT_NE(overlay, nullptr) << c.command;
    EXPECT_EQ(overlay->myCTRL, map_->id) << c.command;
    if (c.panel) {
      EXPECT_EQ(rt.first<dungeon::AreaPanel>()->current_area, 1);
    }
    EXPECT_EQ(map_->ok, c.ok_while_open) << c.command;
    EXPECT_EQ(map_->p_move, 0) << c.command;
    EXPECT_EQ(map_->info_display, 0) << c.command;
    EXPECT_EQ(startup::state().notif_space_y, 0) << c.command;
    EXPECT_EQ(area_bar(), nullptr) << c.command;
    EXPECT_EQ(button("mnZorlets"), nullptr) << c.command;
    map_->send_command("mnZLClose");
    ASSERT_GT(frames_until([this] { return usable(); }), 0) << c.command;
    EXPECT_NE(button("mnZorlets"), nullptr) << c.command;
    EXPECT_EQ(map_->info_display, 1) << c.command;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MapScreen, ::testing::Values(60, 20));

}  // namespace
