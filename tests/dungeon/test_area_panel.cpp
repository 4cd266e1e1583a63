#include <string>
#include <vector>

#include "dungeon/area_panel.h"
#include "dungeon/map_unlock.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "platform/backend.h"
#include "platform/gfx.h"
#include "platform/image_io.h"
#include "platform/room.h"
#include "startup/battle_handover.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"
#include "startup/strings_loader.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"
#include "tests/dungeon/panel_room.h"

namespace {

using dungeon::AreaPanel;
using dungeon::AreaPanelLine;
using maptest::PanelRoom;

// Stands in for the battle transition, which lives above the map.
class objBattlePrepareMap : public plat::Instance {
 public:
  ZL_KIND(objBattlePrepareMap)
};

constexpr int kWorld = 0;
// The egg kinds of the first floor, in table order, and the Game events
// of the entrance's event table.
constexpr int kEggKinds[] = {8, 10, 11, 7, 14, 15, 16, 17, 18};
constexpr int kEventIds[] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13};

class AreaPanelTest : public PanelRoom {
 protected:
  void SetUp() override {
    PanelRoom::SetUp();
    plat::kind_register<objBattlePrepareMap>();
    name_texts({"s_entrance", "s_none", "s_completed", "s_main_elements", "s_current_floor", "s_floor_record",
                "s_shrines_found", "s_zorlets_found", "s_secret_events_found", "s_habitat"});
    set_text("s_area_zorlets_over", "over %ZORLETAMOUNT%");
    set_text("s_area_zorlets_amount", "all %ZORLETAMOUNT%");
  }
  // The panel opened for an area and shown with its buttons ready.
  AreaPanel* open(int area) {
    AreaPanel* p = dungeon::area_panel_open(owner->id, kWorld, area);
    EXPECT_GT(frames_until([&] { return p->ok == 1 && buttons_ready(p->id); }), 0);
    return p;
  }
  // The value shown beside a label.
  static std::string value_of(const AreaPanel& p, const std::string& label) {
    for (const AreaPanelLine& l : p.lines)
      if (l.look == AreaPanelLine::Look::LabelValue && l.text == label) return l.value;
    return "(missing)";
  }
  static bool shows_completed(const AreaPanel& p) {
    for (const AreaPanelLine& l : p.lines)
      if (l.look == AreaPanelLine::Look::Completed) return true;
    return false;
  }
  frame::Message* open_box() {
    frame::Message* found = nullptr;
    rt.each<frame::Message>([&](frame::Message& m) { found = &m; });
    return found;
  }
  bool transition_started() { return rt.first<objBattlePrepareMap>() != nullptr; }
};

// The dungeon's progress as area 1's panel counts it, and the habitat list
// its button opens: registered kinds first, then those only seen, and one
// empty icon while any kind is still unknown.
TEST_P(AreaPanelTest, TheDungeonAreaCountsItsProgressAndListsItsHabitat) {
  const struct {
    const char* name;
    int floor, record;
    std::vector<int> registered, seen;  // seen only
    int events_done;
    std::vector<int> shrines_enabled;
    const char* floor_text;
    const char* record_text;
    const char* eggs, *events, *shrines;
    std::vector<int> listed_kinds;  // -1: the empty icon
    int silhouettes;
    const char* body;
  } cases[] = {
      {"nothing yet", 0, 0, {}, {}, 0, {}, "s_entrance", "s_entrance", "0/??", "0/??", "0/??", {-1}, 0, "over 2"},
      {"all seen, four registered", 3, 7, {11, 8, 16, 18}, {10, 7, 14, 15, 17}, 7, {3, 1, 0},
       "3", "7", "4/9", "7/10", "3/4", {8, 11, 16, 18, 10, 7, 14, 15, 17}, 5, "all 9"},
      {"a few", 0, 2, {17}, {14, 8}, 6, {2, 0}, "s_entrance", "2", "1/??", "6/??", "2/??", {17, 8, 14, -1}, 2,
       "over 3"},
      {"everything", 25, 25, {8, 10, 11, 7, 14, 15, 16, 17, 18}, {}, 10, {0, 1, 2, 3}, "25", "25", "9/9", "10/10",
       "4/4", {8, 10, 11, 7, 14, 15, 16, 17, 18}, 0, "all 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    creatures::zorldex_create();
    for (int k : c.registered) creatures::zorldex_register(k, 0);
    for (int k : c.seen) creatures::zorldex_zorlet_set_seen(k);
    gamedata::state().dungeon_floor[0] = c.floor;
    gamedata::state().dungeon_floor_record[0] = c.record;
    auto& done = startup::state().game_event_done;
    std::fill(done.begin(), done.end(), 0);
    for (int i = 0; i < c.events_done; ++i) done[static_cast<size_t>(kEventIds[i])] = 1;
    for (int s = 0; s < 4; ++s) startup::control_var_set(startup::flags::shrine_enabled(s), 0);
    for (int s : c.shrines_enabled) startup::control_var_set(startup::flags::shrine_enabled(s), 1);

    AreaPanel* p = open(1);
    EXPECT_EQ(p->place_kind, gamedata::kAreaDungeon);
    EXPECT_EQ(value_of(*p, "s_current_floor"), c.floor_text);
    EXPECT_EQ(value_of(*p, "s_floor_record"), c.record_text);
    EXPECT_EQ(value_of(*p, "s_zorlets_found"), c.eggs);
    EXPECT_EQ(value_of(*p, "s_secret_events_found"), c.events);
    EXPECT_EQ(value_of(*p, "s_shrines_found"), c.shrines);
    EXPECT_EQ(value_of(*p, "s_main_elements"), "s_none");

    tap_button(p->id, "mnHabitat");
    const int map = p->habitat_map();
    ASSERT_TRUE(plat::map_exists(map));
    const int n = static_cast<int>(frame::zl_map_find_int(map, "n_elements", -9));
    ASSERT_EQ(n, static_cast<int>(c.listed_kinds.size()));
    int silhouettes = 0;
    for (int i = 0; i < n; ++i) {
      const std::string k = std::to_string(i);
      EXPECT_EQ(frame::zl_map_find_int(map, k + "_kind", -9), c.listed_kinds[static_cast<size_t>(i)]) << i;
      silhouettes += frame::zl_map_find_int(map, k + "_display", -9) == 0 ? 1 : 0;
    }
    EXPECT_EQ(silhouettes, c.silhouettes);
    frame::Message* box = open_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->str_body, c.body);
    EXPECT_FALSE(p->closing()) << "the habitat button is no tap outside";

    // Its OK brings the panel's buttons back.
    const plat::InstanceId box_id = box->id;
    ASSERT_GT(frames_until([&] { return buttons_ready(box_id); }), 0);
    tap_button(box_id, "mnOK");
    EXPECT_GT(frames_until([&] { return buttons_ready(p->id); }), 0);
    EXPECT_FALSE(plat::map_exists(map));
    EXPECT_EQ(p->ok, 1);
    EXPECT_FALSE(p->closing());
    rt.each<frame::Message>([&](frame::Message& m) { rt.destroy(&m); });
    rt.destroy(p);
    frames(1);
  }
}

// Go on a fight area fills the hand-over with the area's team and starts
// the battle transition; the area's egg is given only until its fight has
// been won, and a won fight shows as completed.
TEST_P(AreaPanelTest, GoOnAFightAreaGivesTheEggOnlyUntilTheFightIsWon) {
  const struct {
    int area;
    bool won;
    int enemies, background, tint;
    int rewards;
  } cases[] = {
      {2, false, 5, 1, 0, 1},
      {2, true, 5, 1, 0, 0},
      {10, false, 3, 2, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    SCOPED_TRACE(c.won);
    startup::reset_battle_handover();
    rt.each<objBattlePrepareMap>([&](objBattlePrepareMap& t) { rt.destroy(&t); });
    dungeon::unlock_area(kWorld, c.area);
    startup::control_var_set(startup::flags::zorlet_fight(kWorld, c.area), c.won ? 1 : 0);
    AreaPanel* p = open(c.area);
    EXPECT_EQ(p->egg_is_gottten, c.won ? 1 : 0);
    EXPECT_EQ(shows_completed(*p), c.won);
    EXPECT_EQ(startup::battle_handover().current_battle_level_id, c.area);

    tap_button(p->id, "mnGo");
    const startup::BattleHandover& h = startup::battle_handover();
    EXPECT_EQ(h.battle_kind, startup::kBattleAreaFight);
    EXPECT_EQ(h.aux_battle_enemies, c.enemies);
    EXPECT_EQ(h.axu_battle_bg, c.background);
    EXPECT_EQ(gamedata::state().current_crystal_color, c.tint);
    EXPECT_EQ(h.battle_flee_enabled, 0);
    ASSERT_EQ(h.aux_battle_items, c.rewards);
    if (c.rewards == 1) {
      const startup::HandoverReward egg = startup::handover_reward(0);
      EXPECT_EQ(egg.kind, -4);
      EXPECT_EQ(egg.id, 9);
      EXPECT_EQ(egg.amount, 1);
    }
    EXPECT_TRUE(transition_started());
    EXPECT_TRUE(p->closing());
    EXPECT_TRUE(owner->got.empty()) << "leaving for a fight is no closing";
    frames_until([&] { return rt.first<AreaPanel>() == nullptr; });
  }
}

// Go on the dungeon area leaves through a cover that answers the map
// "mnDungeonGo"; the panel stays until the room changes.
// A fight that cannot start (its transition cannot be made) never leaves
// the map waiting behind a panel that is gone: the panel answers it.
TEST_P(AreaPanelTest, AFightThatCannotStartGivesTheMapBackItsScreen) {
  plat::kind_register(objBattlePrepareMap::kKindName, [] { return std::unique_ptr<plat::Instance>(); });
  dungeon::unlock_area(kWorld, 2);
  AreaPanel* p = open(2);
  tap_button(p->id, "mnGo");
  EXPECT_EQ(owner->got, std::vector<std::string>{"mnZLClose"});
  EXPECT_FALSE(rt.any<objBattlePrepareMap>());
  plat::kind_register<objBattlePrepareMap>();
}

TEST_P(AreaPanelTest, GoOnTheDungeonAreaHasTheMapEnterTheFloor) {
  AreaPanel* p = open(1);
  tap_button(p->id, "mnGo");
  EXPECT_NE(rt.first<frame::objLoadingDisplay>(), nullptr);
  EXPECT_GT(frames_until([&] { return !owner->got.empty(); }, 1200), 0);
  EXPECT_EQ(owner->got, std::vector<std::string>{"mnDungeonGo"});
  EXPECT_EQ(rt.first<AreaPanel>(), p);
  EXPECT_FALSE(p->closing());
  EXPECT_FALSE(transition_started());
}

// Which taps and drags close the panel (answering the map "mnZLClose").
TEST_P(AreaPanelTest, OnlyAPlainTapOutsideThePanelClosesIt) {
  const double cx = rt.gui_width() / 2;
  const struct {
    const char* name;
    int area;
    const char* button;  // tapped instead of (x, y) when set
    double x, y;
    bool drag;
    bool closes;
  } cases[] = {
      {"left of the panel", 1, nullptr, cx - 191, 200, false, true},
      {"right of the panel", 1, nullptr, cx + 200, 300, false, true},
      {"below the panel", 1, nullptr, cx, 407, false, true},
      {"on the panel", 1, nullptr, cx + 150, 400, false, false},
      {"in the status bar", 1, nullptr, 20, 40, false, false},
      {"just below the bar", 1, nullptr, 20, 41, false, true},
      {"a drag outside", 1, nullptr, 60, 300, true, false},
      {"the close button", 1, "mnClose", 0, 0, false, true},
      // The status bar counts a release over any button as used, the
      // dimmed go button's too: that tap neither closes nor enters.
      {"the go button of a locked area", 3, "mnGo", 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    owner->got.clear();
    AreaPanel* p = open(c.area);
    if (c.button) tap_button(p->id, c.button);
    else if (c.drag) drag_gui(c.x, c.y, c.x + 80, c.y + 60, 8);
    else tap_gui(c.x, c.y);
    EXPECT_EQ(p->closing(), c.closes);
    EXPECT_EQ(owner->got == std::vector<std::string>{"mnZLClose"}, c.closes);
    EXPECT_FALSE(transition_started());
    EXPECT_EQ(rt.first<frame::objLoadingDisplay>(), nullptr);
    if (c.closes) {
      EXPECT_GT(frames_until([&] { return rt.first<AreaPanel>() == nullptr; }), 0);
    }
    rt.each<frame::Boton>([&](frame::Boton& b) { rt.destroy(&b); });
    rt.each<AreaPanel>([&](AreaPanel& panel) { rt.destroy(&panel); });
    frames(1);
  }
}

// A locked area shows its hint and a dimmed go button.
TEST_P(AreaPanelTest, ALockedAreaShowsItsHintAndCannotBeEntered) {
  name_texts({"s_locked_level_desc", "s_hint", "level_hint_w0_lv3"});
  AreaPanel* p = open(3);
  EXPECT_EQ(p->place_kind, -1);
  ASSERT_EQ(p->lines.size(), 3u);
  EXPECT_EQ(p->lines[0].text, "s_locked_level_desc");
  EXPECT_EQ(p->lines[2].text, "level_hint_w0_lv3");
  EXPECT_EQ(button(p->id, "mnGo")->alpha_factor, 0.5);
  EXPECT_EQ(button(p->id, "mnHabitat"), nullptr);
  p->send_command("mnGo");
  EXPECT_FALSE(transition_started());
  EXPECT_EQ(rt.first<frame::objLoadingDisplay>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, AreaPanelTest, ::testing::Values(60, 20));

}  // namespace

namespace {

// The panel as a player sees it: its box over the map dimmed by the
// backdrop, with the texts of the table.
class AreaPanelLook : public AreaPanelTest {
 protected:
  // A picture of the GUI after the frames the panel needs to be shown.
  testshot::Shot shot_of(int area, const std::string& name) {
    plat::Backend backend(plat::BackendOptions{true, 854, 480, "t", plat::Drawing::Pixman});
    rt.set_gfx(backend.gfx());
    rt.create<startup::objSystemStringsLoader>(0, 0);
    frames_until([&] { return rt.first<startup::objSystemStringsLoader>() == nullptr; });
    open(area);
    frames(1);
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    EXPECT_TRUE(backend.gfx()->read_output(out, w, h));
    const std::string png = testenv::fresh_dir("area_panel_" + name) + "shot.png";
    EXPECT_TRUE(plat::image_write_png(png, out, w, h));
    rt.set_gfx(nullptr);
    plat::assets_release_gpu();
    testshot::Shot shot;
    EXPECT_TRUE(shot.load(png));
    return shot;
  }
};

// Each layout's box is drawn whole in the panel's colour over the dimmed
// map, and a locked area's go button is seen dimmed.
TEST_P(AreaPanelLook, TheBoxStandsOutOfTheDimmedMapAndALockedGoIsDimmed) {
  dungeon::unlock_area(kWorld, 2);
  const double cx = rt.gui_width() / 2;
  const testshot::Rgb box = testshot::rgb_of(frame::state().palette.color_back);
  std::vector<int> go_green;
  for (int area : {1, 2, 3}) {
    SCOPED_TRACE(area);
    const testshot::Shot shot = shot_of(area, std::to_string(area));
    for (const double y : {150.0, 250.0, 395.0}) {
      const testshot::Rgb in = shot.at(cx - 180, y);
      EXPECT_NEAR(in.r, box.r, 8) << y;
      EXPECT_NEAR(in.g, box.g, 8) << y;
      EXPECT_NEAR(in.b, box.b, 8) << y;
    }
    const testshot::Rgb out = shot.at(120, 250);
    EXPECT_GT(out.b, out.r + 40) << "the backdrop's blue";
    go_green.push_back(shot.at(rt.gui_width() - 40, 440).g);
    rt.each<frame::Boton>([&](frame::Boton& b) { rt.destroy(&b); });
    rt.each<AreaPanel>([&](AreaPanel& p) { rt.destroy(&p); });
    frames(1);
  }
  EXPECT_NEAR(go_green[0], go_green[1], 4) << "both open areas";
  EXPECT_LT(go_green[2], go_green[0] - 25) << "the locked area";
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, AreaPanelLook, ::testing::Values(60));

}  // namespace
