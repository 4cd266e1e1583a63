/*
 * Exercises the zorlet tile: what it loads from a zorlet or from another rescuer's team map, how
 * it dims, and when a tap reaches its owner. The fixture makes zorlets, puts their ids in a shared
 * list and builds tiles that refer to them by position in that list. Most tests are tables of
 * cases that build a tile, read its fields and destroy it before the next. Taps are judged by the
 * commands that arrive in the owning screen's got list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "creature_screens/tile_chooser.h"
#include "creature_screens/zorlet_button.h"
#include "creatures/state.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "frame/boton.h"
#include "frame/message.h"
#include "frame/text_draw.h"
#include "frame/fonts.h"
#include "gamedata/state.h"
#include "platform/backend.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "startup/state.h"
#include "tests/creature_screens/figure_room.h"

namespace {

using creature_screens::ZorletButton;

// A screen with an ordering and a release mode.
class ChoosingScreen : public figuretest::Screen, public creature_screens::TileChooser {
 public:
  ZL_KIND(ChoosingScreen)
};

// Holds the list of zorlet ids that the tiles are built on. A zorlet has to be made through
// zorlet() or hatched() before tile_of() can find its position.
class Tile : public figuretest::FigureRoom {
 protected:
  void SetUp() override {
    FigureRoom::SetUp();
    // The hunger text is put together from these entries: amount 5 and the word "hours" in the
    // style string give "5 hours". The tests compare against these exact words.
    for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
             {"s_hungry", "Hungry!"}, {"s_time_style", "%AMOUNT% %TIME%"}, {"tk_hours", "hours"}})
      frame::zl_map_add(frame::state().db_system_strings, k, plat::Value(v));
    list = plat::list_create();
  }
  // The id is read from the counter before zorlet_new runs, since that is the number the new
  // zorlet takes. A new zorlet is an egg; setting its stage to 0 makes it a hatched one.
  int zorlet(bool egg) {
    const int id = creatures::state().zorletMaxID;
    creatures::zorlet_new(1, 0);
    if (!egg) creatures::zorlet_set_stat(id, "stage", 0);
    plat::list_get(list)->push_back(plat::Value(id));
    return id;
  }
  int hatched(double hp, double max_hp, double ap, double max_ap) {
    const int z = zorlet(false);
    creatures::zorlet_set_stat(z, "HP", hp);
    creatures::zorlet_set_stat(z, "maxHP", max_hp);
    creatures::zorlet_set_stat(z, "AP", ap);
    creatures::zorlet_set_stat(z, "maxAP", max_ap);
    return z;
  }
  // Looks the zorlet up in the list and passes its position, not its id. The value 7 is what the
  // owner receives when the tile fires. Without an owner given, the fixture's screen is used.
  ZorletButton* tile_of(int z, int filter = -1, plat::InstanceId owner = plat::kNoone, double delay = 0) {
    const int position = plat::list_get(list)->find_index(plat::Value(z));
    return creature_screens::boton_zorlet_new(owner == plat::kNoone ? screen->id : owner, 400, 200,
                                              plat::sprite("spr_tile_slide"), position, 0, plat::Value(7), delay,
                                              list, filter);
  }
  // Describes the member at index 0 of another rescuer's team: "_kind" is stored as "0_kind". The
  // team map must be current before the tile is created. Fields left out of the argument stay out
  // of the map, which is how the defaults for missing values are tested.
  ZorletButton* other_tile(const std::vector<std::pair<std::string, plat::Value>>& fields) {
    const int team = plat::map_create();
    for (const auto& [k, v] : fields) frame::zl_map_add(team, "0" + k, v);
    startup::state().current_rescuer_team = team;
    return creature_screens::boton_zorlet_other_new(screen->id, 400, 200, plat::sprite("spr_tile_slide"), 0, 0,
                                                    plat::Value(7), 0);
  }
  // Date values count in days, so hours are divided by 24: six hours ago is now minus 0.25.
  static double hours_ago(double h) { return plat::datetime_now() - h / 24; }
  void tap(ZorletButton* t) {
    press_at(t->x, t->y);
    release_at(t->x, t->y);
  }
  int list = -1;
};

// The egg's bar compares the player's gems with the cost in "eg". A part-filled bar is 4 + 417
// times the fraction, so 120 of 300 gives 170.8; a full one is 425 and an empty one exactly 0.
// Only a part-filled bar glows. The number turns to the error colour while the gems fall short of
// the cost.
TEST_P(Tile, EggCostBarAgainstTheMagmaGems) {
  const uint32_t error = frame::state().palette.color_error;
  struct Case {
    const char* what;
    bool another;
    double gems, fill;
    bool glow;
    uint32_t colour;
    const char* text;
  };
  for (const Case& c : {
           Case{"own, 120 of 300", false, 120, 4 + 417 * 0.4, true, error, "300"},
           Case{"own, 300 of 300", false, 300, 425, false, 0xFFFFFF, "300"},
           Case{"own, more than the cost", false, 1000, 425, false, 0xFFFFFF, "300"},
           Case{"own, none", false, 0, 0, false, error, "300"},
           Case{"another's, some gems", true, 50, 425, false, 0xFFFFFF, "0"},
           Case{"another's, none", true, 0, 0, false, 0xFFFFFF, "0"},
       }) {
    SCOPED_TRACE(c.what);
    gamedata::state().magmarocks = c.gems;
    ZorletButton* t = nullptr;
    if (c.another) {
      t = other_tile({{"_kind", plat::Value(1)}, {"_stage", plat::Value(-1)}});
    } else {
      const int z = zorlet(true);
      creatures::zorlet_set_stat(z, "eg", 300);
      t = tile_of(z);
    }
    EXPECT_EQ(t->bar_kind, 1);
    EXPECT_EQ(t->str_lv, "-");
    EXPECT_NEAR(t->long_bar.fill, c.fill, 1e-9);
    EXPECT_EQ(t->long_bar.glow, c.glow);
    EXPECT_EQ(t->long_text_color, c.colour);
    EXPECT_EQ(t->long_text, c.text);
    rt.destroy(t);
  }
}

// Filter 2 switches the long bar to hunger. The text counts the hours left until seven have
// passed, rounded up: fed 2.5 hours ago leaves 4.5, shown as 5. From seven hours on the bar is
// full and the text says hungry.
TEST_P(Tile, HungerTextAndBarBySevenHours) {
  struct Case {
    double hours;
    const char* text;
    double fill;
    bool glow;
  };
  for (const Case& c : {
           Case{2.5, "5 hours", 4 + 417 * 2.5 / 7, true},
           Case{6.9, "1 hours", 4 + 417 * 6.9 / 7, true},
           Case{7, "Hungry!", 425, false},
           Case{30, "Hungry!", 425, false},
           Case{5.0 / 60, "7 hours", 0, false},
       }) {
    SCOPED_TRACE(c.hours);
    const int z = hatched(10, 10, 10, 10);
    creatures::zorlet_set_stat(z, "food_time", hours_ago(c.hours));
    ZorletButton* t = tile_of(z, 2);
    EXPECT_EQ(t->bar_kind, 2);
    EXPECT_EQ(t->long_text, c.text);
    // The clock may move on between setting food_time and loading the tile, and one second shifts
    // the bar by about 0.017, hence a wider tolerance than for the other bars.
    EXPECT_NEAR(t->long_bar.fill, c.fill, 1e-3);
    EXPECT_EQ(t->long_bar.glow, c.glow);
    rt.destroy(t);
  }
}

// Both bars follow the long bar's pattern with their own sizes: HP is 4 + 334 times the fraction
// and 342 when full, AP is 4 + 58 times the fraction and 66 when full. Half HP gives 171, half AP
// 33. Half a point of HP out of 300 counts as empty.
TEST_P(Tile, StatBarsEmptyFullAndBetween) {
  struct Case {
    const char* what;
    double hp, max_hp, ap, max_ap;
    int filter;
    int mode;
    double hp_fill, ap_fill;
    bool hp_glow;
  };
  for (const Case& c : {
           Case{"HP 0.5 of 300", 0.5, 300, 10, 10, -1, 0, 0, 66, false},
           Case{"HP 300 of 300", 300, 300, 10, 10, -1, 0, 342, 66, false},
           Case{"HP half", 150, 300, 0, 10, -1, 0, 4 + 334 * 0.5, 0, true},
           Case{"full HP, AP not, filter 9", 300, 300, 5, 10, 9, 3, 342, 4 + 58 * 0.5, false},
           Case{"both full, filter 9", 300, 300, 10, 10, 9, 0, 342, 66, false},
           Case{"filter 4", 10, 300, 10, 10, 4, 0, 4 + 334 * 10 / 300.0, 66, true},
       }) {
    SCOPED_TRACE(c.what);
    ZorletButton* t = tile_of(hatched(c.hp, c.max_hp, c.ap, c.max_ap), c.filter);
    EXPECT_EQ(t->bar_kind, c.mode);
    EXPECT_NEAR(t->hp_bar.fill, c.hp_fill, 1e-9);
    EXPECT_NEAR(t->ap_bar.fill, c.ap_fill, 1e-9);
    EXPECT_EQ(t->hp_bar.glow, c.hp_glow);
    rt.destroy(t);
  }
}

// Runs each filter code against each state and reads alpha_factor: 0.5 for a dimmed tile, 1 for a
// bright one. Codes 3 to 8 leave a single state bright, while 9 leaves bright the hatched ones
// with low HP, low AP or a status. Codes -1, 1 and 12 dim nothing.
TEST_P(Tile, FilterCodesDimByState) {
  struct State {
    const char* what;
    bool egg;
    double hp, ap, fed_hours;
    int status;  // slot, or -1
  };
  // Apart from the egg and the 6 hour case, the states are fed 8 hours ago, past the seven hour
  // limit, so they count as hungry. That is why code 2 dims only those two.
  const std::vector<State> states{
      {"egg", true, 0, 0, 0, -1},          {"fit, fed 8 h ago", false, 10, 10, 8, -1},
      {"fed 6 h ago", false, 10, 10, 6, -1}, {"HP low", false, 5, 10, 8, -1},
      {"AP low", false, 10, 5, 8, -1},      {"stressed", false, 10, 10, 8, 0},
      {"poisoned", false, 10, 10, 8, 1},    {"asleep", false, 10, 10, 8, 2},
      {"paralysed", false, 10, 10, 8, 3},
  };
  // Per code, which of the states above it dims (1) or leaves bright (0).
  struct Code {
    int code;
    // Matched to the states by index, so each list needs nine entries in the same order. Adding a
    // state means adding a column to every code, or the lookup runs past the end.
    std::vector<int> dims;
  };
  for (const Code& c : {
           Code{-1, {0, 0, 0, 0, 0, 0, 0, 0, 0}}, Code{0, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
           Code{1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},  Code{2, {1, 0, 1, 0, 0, 0, 0, 0, 0}},
           Code{3, {1, 1, 1, 0, 1, 1, 1, 1, 1}},  Code{4, {1, 1, 1, 1, 0, 1, 1, 1, 1}},
           Code{5, {1, 1, 1, 1, 1, 1, 1, 1, 0}},  Code{6, {1, 1, 1, 1, 1, 1, 0, 1, 1}},
           Code{7, {1, 1, 1, 1, 1, 0, 1, 1, 1}},  Code{8, {1, 1, 1, 1, 1, 1, 1, 0, 1}},
           Code{9, {1, 1, 1, 0, 0, 0, 0, 0, 0}},  Code{12, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
       }) {
    for (size_t i = 0; i < states.size(); ++i) {
      const State& s = states[i];
      SCOPED_TRACE(std::to_string(c.code) + ": " + s.what);
      const int z = s.egg ? zorlet(true) : hatched(s.hp, 10, s.ap, 10);
      creatures::zorlet_set_stat(z, "food_time", hours_ago(s.fed_hours));
      if (s.status == 0) creatures::zorlet_set_stressed(z, 1);
      if (s.status == 1) creatures::zorlet_set_poisoned(z, 1);
      if (s.status == 2) creatures::zorlet_set_sleeping(z, 1);
      if (s.status == 3) creatures::zorlet_set_paralyzed(z, 1);
      ZorletButton* t = tile_of(z, c.code);
      EXPECT_DOUBLE_EQ(t->alpha_factor, c.dims[i] ? 0.5 : 1);
      rt.destroy(t);
    }
  }
}

// Values from another rescuer's map can be anything a number can hold. A kind outside the known
// ones becomes -1 with the placeholder icon, a missing or huge level reads as -1, and stage 7
// falls back to -1, which makes the tile look like an egg with "-" for its level.
TEST_P(Tile, AnotherRescuersMemberIsRangeChecked) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, plat::Value>> fields;
    bool placeholder;
    int stage;
    std::string level;
  };
  for (const Case& c : std::vector<Case>{
           {"known kind", {{"_kind", plat::Value(1)}, {"_stage", plat::Value(0)}, {"_level", plat::Value(12)}}, false, 0, "Lv 12"},
           {"kind 999", {{"_kind", plat::Value(999)}, {"_stage", plat::Value(0)}, {"_level", plat::Value(3)}}, true, 0, "Lv 3"},
           {"kind -5", {{"_kind", plat::Value(-5)}, {"_stage", plat::Value(1)}}, true, 1, "Lv -1"},
           {"version 70", {{"_kind", plat::Value(1)}, {"_stage", plat::Value(0)}, {"_version", plat::Value(70)}}, false, 0, "Lv -1"},
           {"kind NaN, level huge", {{"_kind", plat::Value(nan)}, {"_stage", plat::Value(0)}, {"_level", plat::Value(1e300)}}, true, 0, "Lv -1"},
           {"stage 7", {{"_kind", plat::Value(1)}, {"_stage", plat::Value(7)}}, false, -1, "-"},
       }) {
    SCOPED_TRACE(c.what);
    ZorletButton* t = other_tile(c.fields);
    EXPECT_EQ(t->zl_icon == plat::sprite("spr_no_zorlet_icon"), c.placeholder);
    EXPECT_EQ(t->zl_kind, c.placeholder ? -1 : 1);
    ASSERT_NE(t->zl_icon, nullptr);
    EXPECT_EQ(t->zl_stage, c.stage);
    EXPECT_EQ(t->str_lv, c.level);
    EXPECT_EQ(t->bar_kind, c.stage < 0 ? 1 : 0);
    rt.destroy(t);
  }
  // Bars show full from the one maximum each; a long name is cut to the tile.
  ZorletButton* t = other_tile({{"_kind", plat::Value(1)}, {"_stage", plat::Value(0)}, {"_maxHP", plat::Value(80)},
                                {"_maxAP", plat::Value(20)},
                                {"_name", plat::Value(std::string(20, 'w') + " " + std::string(400, 'w'))}});
  EXPECT_DOUBLE_EQ(t->hp_bar.fill, 342);
  EXPECT_DOUBLE_EQ(t->ap_bar.fill, 66);
  // The cut falls at the space: the 400 letter word is dropped whole and the dots follow the first
  // word directly.
  EXPECT_EQ(t->zl_name, std::string(20, 'w') + "...");
  EXPECT_TRUE(t->status_list.empty());
}

// The name is fitted in the tile's own font: whatever font another drawing
// left chosen, the same name is cut at the same place.
TEST_P(Tile, ANameIsCutTheSameWhateverFontWasChosenBefore) {
  const std::string name = "Wanderwing Featherfoot the Great";
  std::vector<std::string> cuts;
  for (frame::FontRole before : {frame::FontRole::Huge, frame::FontRole::Small, frame::FontRole::Body}) {
    // The font is chosen before the tile is created, because the name is read straight after
    // creation, without a frame in between.
    frame::draw_set_font(frame::font_of(before));
    cuts.push_back(other_tile({{"_kind", plat::Value(1)}, {"_name", plat::Value(name)}})->zl_name);
  }
  EXPECT_NE(cuts[0], name) << "the name is long enough to be cut";
  EXPECT_EQ(cuts[0], cuts[1]);
  EXPECT_EQ(cuts[1], cuts[2]);
}

// The tile's value 7 arrives as the text "7", with the tile as sender, and the released tile is
// back to its normal look.
TEST_P(Tile, TapFiresIntoItsOwner) {
  ZorletButton* t = tile_of(hatched(10, 10, 10, 10));
  tap(t);
  ASSERT_EQ(screen->got, std::vector<std::string>{"7"});
  EXPECT_EQ(screen->last_sender, t->id);
  EXPECT_EQ(t->button_frame(), 0);
}

// Each case keeps a function that makes its tile rather than the tile itself, so the flags it sets
// on the screen or the frame state are in force only during its own tap.
TEST_P(Tile, PressRules) {
  struct Case {
    const char* what;
    bool fires;
  };
  // AP is at half but HP is full, so filter 3, which leaves only low HP bright, dims this zorlet
  // and its tile refuses the tap.
  auto fresh = [&](int filter = -1) { return tile_of(hatched(10, 10, 5, 10), filter); };
  std::vector<std::pair<Case, std::function<ZorletButton*()>>> cases;
  cases.push_back({{"plain", true}, [&] { return fresh(); }});
  cases.push_back({{"dimmed", false}, [&] { return fresh(3); }});
  cases.push_back({{"still coming in", false}, [&] {
                     const int z = hatched(10, 10, 10, 10);
                     return tile_of(z, -1, plat::kNoone, 30);
                   }});
  cases.push_back({{"owner busy", false}, [&] {
                     screen->ok = 0;
                     return fresh();
                   }});
  cases.push_back({{"owner dragging", false}, [&] {
                     screen->moving = 1;
                     return fresh();
                   }});
  cases.push_back({{"grid tile while the view glides", false}, [&] {
                     frame::state().fact_move = 20;
                     ZorletButton* t = fresh();
                     // This mark is what separates a grid tile from a fixed one: with the same
                     // fact_move, the tile without it still fires.
                     t->mover = 1;
                     return t;
                   }});
  cases.push_back({{"fixed tile while the view glides", true}, [&] {
                     frame::state().fact_move = 20;
                     return fresh();
                   }});
  for (auto& [c, make] : cases) {
    SCOPED_TRACE(c.what);
    screen->got.clear();
    ZorletButton* t = make();
    tap(t);
    EXPECT_EQ(!screen->got.empty(), c.fires);
    // Put back before the next case, whose tile would otherwise be blocked by the previous case's
    // flag.
    screen->ok = 1;
    screen->moving = 0;
    frame::state().fact_move = 0;
    rt.destroy(t);
  }
}

// Position -1 makes an empty slot. It ignores taps unless it carries the plus sign, or its owner
// is ordering with a first pick made and is not in release mode. The second half checks that an
// open message box blocks a tile until the tile is marked as belonging to it.
TEST_P(Tile, MessageBoxesAndEmptySlots) {
  auto* chooser = rt.create<ChoosingScreen>(0, 0);
  auto empty_slot = [&](int join) {
    ZorletButton* t = creature_screens::boton_zorlet_new(chooser->id, 400, 200, plat::sprite("spr_tile_slide"), -1,
                                                         0, plat::Value(7), 0, list, -1);
    t->sole_to_join = join;
    return t;
  };
  struct Case {
    const char* what;
    int acc_change, acc_remove;
    double first_pick;
    int join;
    bool fires;
  };
  for (const Case& c : {
           Case{"empty slot", 0, 0, -1, 0, false},
           Case{"empty slot with a plus sign", 0, 0, -1, 1, true},
           Case{"ordering with a first pick", 1, 0, 3, 0, true},
           Case{"ordering without a first pick", 1, 0, -1, 0, false},
           Case{"release mode", 1, 1, 3, 0, false},
       }) {
    SCOPED_TRACE(c.what);
    chooser->got.clear();
    chooser->acc_change = c.acc_change;
    chooser->acc_remove = c.acc_remove;
    // A negative value stands for no first pick.
    chooser->select_zorlet_ = c.first_pick;
    ZorletButton* t = empty_slot(c.join);
    EXPECT_EQ(t->isVoid, 1);
    tap(t);
    EXPECT_EQ(!chooser->got.empty(), c.fires);
    rt.destroy(t);
  }
  // A message box stops every tile but its own.
  ZorletButton* t = tile_of(hatched(10, 10, 10, 10));
  auto* box = rt.create<frame::Message>(0, 0);
  tap(t);
  EXPECT_TRUE(screen->got.empty());
  t->MessageOwned = 1;
  tap(t);
  // One command in total: the tap before the mark was swallowed, not stored for later.
  EXPECT_EQ(screen->got.size(), 1u);
  rt.destroy(box);
}

// One tile goes through all the steps, each starting from the look and the count of commands the
// last one left, so the order matters. With selind set, frame 1 doubles as the sign that the tile
// is chosen. The count goes 0, 1, 1, 2 and then stays at 2.
TEST_P(Tile, SlidingOffAndChoosing) {
  ZorletButton* t = tile_of(hatched(10, 10, 10, 10));
  const double off = t->x + 2000;
  // Unchosen, slid off: nothing fires and the tile looks normal.
  press_at(t->x, t->y);
  move_to(off, t->y);
  EXPECT_EQ(t->button_frame(), 0);
  release_at(off, t->y);
  EXPECT_TRUE(screen->got.empty());
  // Choosing: a first tap chooses (pressed look kept) and fires.
  t->selind = 1;
  tap(t);
  EXPECT_EQ(screen->got.size(), 1u);
  EXPECT_EQ(t->button_frame(), 1);
  // Chosen, slid off: nothing fires, still chosen.
  press_at(t->x, t->y);
  move_to(off, t->y);
  EXPECT_EQ(t->button_frame(), 1);
  release_at(off, t->y);
  EXPECT_EQ(screen->got.size(), 1u);
  EXPECT_EQ(t->button_frame(), 1);
  // Chosen, released on the tile: fires and looks normal again.
  tap(t);
  EXPECT_EQ(screen->got.size(), 2u);
  EXPECT_EQ(t->button_frame(), 0);
  // The owner began dragging while the chosen press was held: nothing fires.
  press_at(t->x, t->y);
  screen->moving = 1;
  release_at(t->x, t->y);
  EXPECT_EQ(screen->got.size(), 2u);
  EXPECT_EQ(t->button_frame(), 1);
  // A drag that takes the press over leaves an unchosen tile normal.
  screen->moving = 0;
  // The previous step left the tile chosen; it is reset here so that the drag meets an unchosen
  // one.
  t->set_button_frame(0);
  press_at(t->x, t->y);
  frame::deselect_buttons();
  EXPECT_EQ(t->button_frame(), 0);
  // The press was already taken away, so letting go on the tile itself must not fire either.
  release_at(t->x, t->y);
  EXPECT_EQ(screen->got.size(), 2u);
}

// With two statuses the text alternates and wraps round to the first. Each wait runs until the
// text differs from the last one seen, and the time may be off by one frame.
TEST_P(Tile, StatusesTakeTurnsEverySixtyUnits) {
  const int z = hatched(10, 10, 10, 10);
  creatures::zorlet_set_poisoned(z, 1);
  creatures::zorlet_set_sleeping(z, 1);
  ZorletButton* t = tile_of(z);
  std::vector<std::string> shown{t->level_place_text()};
  for (int i = 0; i < 2; ++i) {
    const std::string before = shown.back();
    const int took = frames_until([&] { return t->level_place_text() != before; }, 200);
    EXPECT_NEAR(took * unit(), 60, unit());
    shown.push_back(t->level_place_text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Poisoned", "Asleep", "Poisoned"}));
  // Cured, the level shows again after a refresh.
  creatures::zorlet_set_poisoned(z, 0);
  creatures::zorlet_set_sleeping(z, 0);
  // User event 13 makes the tile reload its zorlet; the statuses were changed behind its back.
  t->on_user_event(13);
  EXPECT_EQ(t->level_place_text(), "Lv 1");
}

// HP starts at 30 of 300, a fill of 37.4, and rises to full while AP falls from full to half.
// After the refresh the bars move over several frames, and sync_done turns from 0 to 1 once they
// arrive.
TEST_P(Tile, RefreshSlidesTheBarsThenSettles) {
  const int z = hatched(30, 300, 10, 10);
  ZorletButton* t = tile_of(z, 9);
  const double start = t->hp_bar.fill;
  creatures::zorlet_set_stat(z, "HP", 300);
  creatures::zorlet_set_stat(z, "AP", 5);
  t->on_user_event(13);
  EXPECT_EQ(t->sync_done, 0);
  // A tile freshly loaded with full HP, half AP and filter 9 would get mode 3.
  EXPECT_EQ(t->bar_kind, 0);  // the mode stays as loaded
  frames(1);
  EXPECT_GT(t->hp_bar.fill, start);
  EXPECT_LT(t->hp_bar.fill, 342);
  // The bar glows while it moves, even though its goal is a full bar, which does not glow at rest.
  EXPECT_TRUE(t->hp_bar.glow);
  const int took = frames_until([&] { return t->sync_done == 1; }, 600);
  EXPECT_GT(took, 0);
  EXPECT_DOUBLE_EQ(t->hp_bar.fill, 342);
  EXPECT_FALSE(t->hp_bar.glow);
  EXPECT_DOUBLE_EQ(t->ap_bar.fill, 4 + 58 * 0.5);
}

// Gives the room a real drawing target and runs frames over one tile of each look: a part-paid
// egg, a favourite with the hunger bar, a poisoned one, mode 3, the placeholder and an empty slot
// with a plus sign.
TEST_P(Tile, EveryLookDrawsWithoutFault) {
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "t", plat::Drawing::Pixman});
  rt.set_gfx(backend.gfx());
  gamedata::state().magmarocks = 120;
  const int egg = zorlet(true);
  creatures::zorlet_set_stat(egg, "eg", 300);
  const int hungry = hatched(10, 10, 10, 10);
  creatures::zorlet_set_stat(hungry, "food_time", hours_ago(3));
  creatures::zorlet_set_favourite(hungry, 1);
  const int ill = hatched(5, 10, 10, 10);
  creatures::zorlet_set_poisoned(ill, 1);
  std::vector<ZorletButton*> tiles{tile_of(egg), tile_of(hungry, 2), tile_of(ill, 3), tile_of(hatched(10, 10, 5, 10), 9),
                                   other_tile({{"_kind", plat::Value(999)}, {"_stage", plat::Value(0)}})};
  ZorletButton* join = creature_screens::boton_zorlet_new(screen->id, 400, 300, plat::sprite("spr_tile_slide"), -1, 1,
                                                          plat::Value(8), 5, list, -1);
  join->sole_to_join = 1;
  tiles.push_back(join);
  EXPECT_EQ(tiles[1]->favourite, 1);
  EXPECT_EQ(tiles[3]->bar_kind, 3);
  // Long enough for the last tile, made with a delay of 5, to come in as well; ready() is then
  // expected of all of them.
  frames(40);
  for (ZorletButton* t : tiles) EXPECT_TRUE(t->ready());
  press_at(join->x, join->y);
  EXPECT_EQ(join->button_frame(), 1);
  // Frames run while the press is held, so the pressed look is drawn too.
  frames(2);
  release_at(join->x, join->y);
  // The other tiles carry 7, so a single "8" shows that only the empty slot answered.
  EXPECT_EQ(screen->got, std::vector<std::string>{"8"});
}

// Each test runs at 60 and at 20 frames a second, so timings have to be written with unit()
// instead of bare frame counts.
INSTANTIATE_TEST_SUITE_P(Fps, Tile, ::testing::Values(60, 20));

}  // namespace
