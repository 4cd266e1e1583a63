#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/chip_effects.h"
#include "dungeon/chip_game.h"
#include "dungeon/chip_layout.h"
#include "dungeon/obj_chip_minigame.h"
#include "dungeon/obj_crystal_box.h"
#include "frame/boton.h"
#include "frame/keyed_map.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "gamedata/floor_reward_tables.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/containers.h"
#include "platform/gfx.h"
#include "platform/image_io.h"
#include "platform/random.h"
#include "tests/frame/gui_pointer.h"
#include "tests/frame/live_button.h"
#include "tests/frame/widget_room.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

using dungeon::ChipBox;
using dungeon::ChipGame;
using dungeon::ChipLayout;
using dungeon::objChipMinigame;
using dungeon::objCrystalBox;

gamedata::FloorItemTable chip_table() {
  gamedata::FloorItemTable t;
  gamedata::reward_crystals_prob_lv0(3, t);
  return t;
}

// A grid holding `what` in the listed boxes and nothing elsewhere.
ChipLayout layout_with(const std::map<int, ChipBox>& what) {
  ChipLayout l{};
  for (const auto& [i, b] : what) l[static_cast<size_t>(i)] = b;
  return l;
}

constexpr ChipBox kPrize{dungeon::kChipCrystals, 0, 3, 0};
ChipBox picks_box(int n) { return {dungeon::kChipPicks, 0, n, 0}; }

// --- Layout -------------------------------------------------------------------

// Crystals' grids, pinned: any change of the generator, of its mapping to
// reals or of the order of the draws shows here. Seed 374 draws the amount
// of its pick box 29 in the last thousandth of the list of eight, where the
// uniform pick's 0.999 span gives the seventh entry (3 picks), not the last
// (5).
TEST(ChipLayout, AFixedSeedGivesAKnownGrid) {
  // Per box holding something: index, prize code, item id, amount.
  const struct {
    int64_t seed;
    std::vector<std::vector<int>> held;
  } cases[] = {
      {123456789,
       {{1, 3, 0, 23}, {4, 2, 7, 1}, {6, 2, 29, 2}, {9, 3, 0, 5}, {19, 2, 1, 5},
        {20, 12, 0, 2}, {21, 1, 0, 2}, {27, 12, 0, 3}, {28, 2, 1, 4}, {30, 3, 0, 14}}},
      {374,
       {{0, 12, 0, 2}, {1, 3, 0, 15}, {6, 2, 28, 1}, {7, 2, 1, 4}, {16, 2, 25, 1},
        {21, 3, 0, 11}, {24, 3, 0, 16}, {29, 12, 0, 3}, {31, 2, 25, 1}, {34, 2, 18, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    const ChipLayout l = dungeon::chip_layout(c.seed, chip_table());
    std::vector<std::vector<int>> held;
    for (int i = 0; i < dungeon::kChipBoxes; ++i) {
      const ChipBox& b = l[static_cast<size_t>(i)];
      if (b.prize > 0) held.push_back({i, b.prize, b.kind, b.amount});
    }
    EXPECT_EQ(held, c.held);
  }
}

// The grid depends on the seed alone: the same seed twice, with the game's
// own generator in any state between, gives the same boxes; every grid has
// 8 prizes and 2 pick boxes, from the smallest seed to the largest.
TEST(ChipLayout, TheSameSeedGivesTheSameBoxesAndEveryGridHoldsTenBoxes) {
  for (const int64_t seed : {1LL, 2LL, 500LL, 123456789LL, 1999999999LL}) {
    SCOPED_TRACE(seed);
    plat::random_reset_all(static_cast<uint64_t>(seed) + 11);
    const ChipLayout first = dungeon::chip_layout(seed, chip_table());
    plat::rules_random().real(1);
    const ChipLayout second = dungeon::chip_layout(seed, chip_table());
    int prizes = 0, pick_boxes = 0;
    for (int i = 0; i < dungeon::kChipBoxes; ++i) {
      const ChipBox& a = first[static_cast<size_t>(i)];
      const ChipBox& b = second[static_cast<size_t>(i)];
      EXPECT_EQ(std::vector<int>({a.prize, a.kind, a.amount, a.version}),
                std::vector<int>({b.prize, b.kind, b.amount, b.version}))
          << i;
      prizes += a.prize > 0 && a.prize != dungeon::kChipPicks ? 1 : 0;
      pick_boxes += a.prize == dungeon::kChipPicks ? 1 : 0;
    }
    EXPECT_EQ(prizes, 8);
    EXPECT_EQ(pick_boxes, 2);
  }
  const ChipLayout a = dungeon::chip_layout(1, chip_table());
  const ChipLayout b = dungeon::chip_layout(2, chip_table());
  bool differ = false;
  for (int i = 0; i < dungeon::kChipBoxes; ++i) differ = differ || a[i].prize != b[i].prize;
  EXPECT_TRUE(differ);
}

// Prizes over many grids: a quarter chromacrystals (1 to 8), a quarter
// magma gems (4 to 33), half items of the chip table within their rows'
// amounts (the nearest whole number, so the two ends come half as often),
// every row drawn; extra picks of 2, 3 or 5, 2 most often.
TEST(ChipLayout, PrizesComeFromTheirRangesAndTheChipTable) {
  const gamedata::FloorItemTable table = chip_table();
  std::map<int, int> by_code, rows_seen, picks_seen, first_row_amounts;
  for (int64_t seed = 1; seed <= 1000; ++seed) {
    const ChipLayout l = dungeon::chip_layout(seed * 7919, table);
    for (const ChipBox& b : l) {
      if (b.prize <= 0) continue;
      ++by_code[b.prize];
      if (b.prize == dungeon::kChipCrystals) {
        EXPECT_TRUE(b.amount >= 1 && b.amount <= 8) << b.amount;
      } else if (b.prize == dungeon::kChipMagmaGems) {
        EXPECT_TRUE(b.amount >= 4 && b.amount <= 33) << b.amount;
      } else if (b.prize == dungeon::kChipPicks) {
        ++picks_seen[b.amount];
      } else {
        ASSERT_EQ(b.prize, dungeon::kChipItem);
        int row = -1;
        for (int r = 0; r < table.reward_items; ++r)
          if (table.reward_item_id[static_cast<size_t>(r)] == b.kind) row = r;
        ASSERT_GE(row, 0) << b.kind;
        ++rows_seen[row];
        if (row == 0) ++first_row_amounts[b.amount];
        EXPECT_GE(b.amount, table.reward_item_min_amount[static_cast<size_t>(row)]) << b.kind;
        EXPECT_LE(b.amount, table.reward_item_max_amount[static_cast<size_t>(row)]) << b.kind;
        EXPECT_EQ(b.version, table.reward_item_version[static_cast<size_t>(row)]);
      }
    }
  }
  // 8000 prizes: 2000, 2000 and 4000 expected, a few standard deviations
  // allowed.
  EXPECT_NEAR(by_code[dungeon::kChipCrystals], 2000, 150);
  EXPECT_NEAR(by_code[dungeon::kChipMagmaGems], 2000, 150);
  EXPECT_NEAR(by_code[dungeon::kChipItem], 4000, 200);
  EXPECT_EQ(by_code[dungeon::kChipPicks], 2000);
  EXPECT_EQ(static_cast<int>(rows_seen.size()), table.reward_items);
  // Item 1 (weight 420 of 1060) is the commonest row, item 10 (10) the rarest.
  EXPECT_NEAR(rows_seen[0], 4000.0 * 420 / 1060, 120);
  // Item 1 comes 2 to 6 at a time: an eighth each at the ends, a quarter
  // each between.
  const double first_row = rows_seen[0];
  for (const auto& [amount, share] : std::vector<std::pair<int, double>>{{2, 0.125}, {4, 0.25}, {6, 0.125}})
    EXPECT_NEAR(first_row_amounts[amount], first_row * share, 60) << amount;
  EXPECT_EQ(std::set<int>({2, 3, 5}), std::set<int>({picks_seen.begin()->first, std::next(picks_seen.begin())->first,
                                                     picks_seen.rbegin()->first}));
  EXPECT_NEAR(picks_seen[2], 2000.0 * 5 / 8, 90);
  EXPECT_NEAR(picks_seen[5], 2000.0 / 8, 60);
}

// The item prizes follow the table handed in, by its weights: a table with
// a single weighted row gives only that row's item.
TEST(ChipLayout, ItemPrizesAreDrawnByTheTablesWeights) {
  gamedata::FloorItemTable t;
  t.reward_items = 3;
  t.reward_item_kind = {2, 2, 2};
  t.reward_item_id = {4, 29, 6};
  t.reward_item_min_amount = {1, 7, 1};
  t.reward_item_max_amount = {1, 7, 1};
  t.reward_item_prob = {0, 50, 0};
  int items = 0;
  for (int64_t seed = 1; seed <= 50; ++seed)
    for (const ChipBox& b : dungeon::chip_layout(seed, t))
      if (b.prize == dungeon::kChipItem) {
        ++items;
        EXPECT_EQ(b.kind, 29);
        EXPECT_EQ(b.amount, 7);
      }
  EXPECT_GT(items, 100);
}

// --- Hints ----------------------------------------------------------------------

// A box's hint counts the neighbours inside the grid that hold something:
// over 3 in a corner, 5 on an edge and 8 inside; extra picks count.
TEST(ChipHints, CountsOverThreeFiveOrEightNeighbours) {
  const struct {
    int index;
    int neighbours;
  } cases[] = {
      {0, 3}, {6, 3}, {28, 3}, {34, 3},   // corners
      {3, 5}, {7, 5}, {13, 5}, {31, 5},   // top, left, right, bottom edges
      {8, 8}, {17, 8}, {26, 8},           // inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(dungeon::chip_neighbours(c.index), c.neighbours);
    std::map<int, ChipBox> full, picks;
    for (int i = 0; i < dungeon::kChipBoxes; ++i) {
      if (i == c.index) continue;
      full[i] = kPrize;
      picks[i] = picks_box(2);
    }
    EXPECT_EQ(dungeon::chip_hint(layout_with(full), c.index), c.neighbours);
    EXPECT_EQ(dungeon::chip_hint(layout_with(picks), c.index), c.neighbours);
    EXPECT_EQ(dungeon::chip_hint(layout_with({}), c.index), 0);
  }
  // Only the eight boxes round box 8 count, not a box two columns away nor
  // the box itself.
  const ChipLayout mixed = layout_with({{0, kPrize}, {16, picks_box(3)}, {8, kPrize}, {10, kPrize}, {22, kPrize}});
  EXPECT_EQ(dungeon::chip_hint(mixed, 8), 2);
  // The colour of each count, from pink through the rainbow to violet.
  const uint32_t colours[] = {0xFF3E67, 0xFD73A1, 0xFF743E, 0xFFC63E, 0xC2EF1C, 0x55EA60, 0x55EADA, 0x8F8FFF, 0xBA77FF};
  for (int n = 0; n <= 8; ++n) EXPECT_EQ(dungeon::chip_hint_colour(n), colours[n]) << n;
}

// --- Play ------------------------------------------------------------------------

// What opening a box does to the picks and the prizes found, and when the
// game is over.
TEST(ChipPlay, PicksPrizesAndTheEnd) {
  std::map<int, ChipBox> eight;
  for (int i = 0; i < 8; ++i) eight[i] = kPrize;
  eight[20] = picks_box(2);
  const struct {
    const char* name;
    std::map<int, ChipBox> grid;
    int start_picks;
    std::vector<int> opens;
    int picks, found;
    bool over;
  } cases[] = {
      {"an empty box costs a pick", {}, 6, {30}, 5, 0, false},
      {"six empty boxes end it", {}, 6, {30, 31, 32, 33, 34, 29}, 0, 0, true},
      {"an open box is not opened twice", {}, 6, {30, 30, 30}, 5, 0, false},
      {"nothing opens once it is over", {}, 1, {30, 31}, 0, 0, true},
      {"prizes and picks cost no pick", eight, 6, {0, 1, 20}, 8, 2, false},
      {"all eight prizes end it with picks left", eight, 6, {0, 1, 2, 3, 4, 5, 6, 7}, 6, 8, true},
      {"a pick box with one pick left goes on", {{5, picks_box(2)}}, 1, {5}, 3, 0, false},
      {"then empty boxes use the new picks", {{5, picks_box(2)}}, 1, {5, 9, 10}, 1, 0, false},
      {"an empty box with one pick left ends it", {{5, picks_box(2)}}, 1, {9, 5}, 0, 0, true},
      {"outside the grid", {}, 6, {-1, 35}, 6, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChipGame g;
    g.layout = layout_with(c.grid);
    g.picks = c.start_picks;
    for (int i : c.opens) g.open(i);
    EXPECT_EQ(g.picks, c.picks);
    EXPECT_EQ(g.c_gotten, c.found);
    EXPECT_EQ(g.over(), c.over);
  }
}

// Played box by box in any order, every grid ends: within 16 boxes, with
// no pick left or every prize found.
TEST(ChipPlay, EveryGameEnds) {
  plat::Random order(5);
  for (int64_t seed = 1; seed <= 300; ++seed) {
    ChipGame g;
    g.layout = dungeon::chip_layout(seed * 104729, chip_table());
    std::vector<int> closed(dungeon::kChipBoxes);
    for (int i = 0; i < dungeon::kChipBoxes; ++i) closed[static_cast<size_t>(i)] = i;
    int opened = 0;
    while (!g.over() && !closed.empty()) {
      const auto at = static_cast<size_t>(order.integer(static_cast<int64_t>(closed.size()) - 1));
      ASSERT_TRUE(g.open(closed[at]));
      closed.erase(closed.begin() + static_cast<long>(at));
      ++opened;
    }
    ASSERT_TRUE(g.over()) << seed;
    EXPECT_TRUE(g.picks == 0 || g.c_gotten == 8) << seed;
    // 6 picks and at most 5 more from each pick box pay for 16 empty boxes.
    EXPECT_LE(opened - 10, 16) << seed;
  }
}

// --- The minigame on screen ---------------------------------------------------

// Stands in for the floor's controller: keeps every command it is sent.
class ChipOwner : public frame::Owner {
 public:
  ZL_KIND(ChipOwner)
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
};

class ChipScreen : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    plat::containers_reset();
    gamedata::reset_state();
    ASSERT_TRUE(plat::assets_load_manifests());
    gamedata::db_inventory_create();
    gamedata::inventory_create();
    plat::random_reset_all(3);
    frame::state().db_system_strings = plat::map_create();
    for (const char* k : {"s_auto", "s_found", "s_picks", "s_chromacrystals", "s_magmagems"})
      frame::zl_map_add(frame::state().db_system_strings, k, k);
    enter_room("rm_ChipTest");
    owner = rt.create<ChipOwner>(0, 0);
    owner->ok = 0;
  }
  void TearDown() override { plat::containers_reset(); }

  int frames_for(double units) const { return static_cast<int>(units / unit() + 0.5); }
  // The minigame for a seed, opened until every box can be pressed.
  objChipMinigame* open(int64_t seed) {
    objChipMinigame* m = dungeon::chip_minigame_open(owner->id, seed);
    EXPECT_GT(frames_until([&] { return m->ok == 1 && all_boxes_ready(m); }), 0);
    return m;
  }
  bool all_boxes_ready(objChipMinigame* m) {
    for (plat::InstanceId b : m->boxid) {
      const auto* box = rt.get<objCrystalBox>(b);
      if (!box || box->ok != 1) return false;
    }
    return true;
  }
  objCrystalBox* box(objChipMinigame* m, int i) { return rt.get<objCrystalBox>(m->boxid[static_cast<size_t>(i)]); }
  void tap_gui(double gx, double gy) {
    testroom::gui_tap(rt, [this](int n) { frames(n); }, gx, gy);
  }
  void tap_box(objChipMinigame* m, int i) {
    objCrystalBox* b = box(m, i);
    ASSERT_NE(b, nullptr) << i;
    tap_gui(b->gui_x, b->gui_y);
  }
  // The boxes of a grid that hold a prize code (kChipEmpty: empty boxes).
  static std::vector<int> boxes_holding(const ChipLayout& l, int prize) {
    std::vector<int> out;
    for (int i = 0; i < dungeon::kChipBoxes; ++i)
      if (l[static_cast<size_t>(i)].prize == prize) out.push_back(i);
    return out;
  }
  int open_boxes(objChipMinigame* m) {
    int n = 0;
    for (int i = 0; i < dungeon::kChipBoxes; ++i) n += box(m, i) && box(m, i)->open() ? 1 : 0;
    return n;
  }

  ChipOwner* owner = nullptr;
};

// It lays out its grid from the seed, waits 30 units, fades in over 10 and
// then shows the 35 boxes on their places, fading in column by column,
// with the auto button; the grid is the seed's grid.
TEST_P(ChipScreen, OpensOverTheFloorWithTheSeedsGrid) {
  objChipMinigame* m = dungeon::chip_minigame_open(owner->id, 4242);
  frames(1);
  EXPECT_EQ(m->phase(), objChipMinigame::Phase::Waiting);
  frames(frames_for(30) - 1);
  EXPECT_EQ(m->phase(), objChipMinigame::Phase::Waiting);
  frames(1);
  EXPECT_EQ(m->phase(), objChipMinigame::Phase::FadingIn);
  EXPECT_EQ(m->ok, 0);
  frames(frames_for(10));
  EXPECT_EQ(m->phase(), objChipMinigame::Phase::Playing);
  EXPECT_EQ(m->ok, 1);
  const ChipLayout want = dungeon::chip_layout(4242, chip_table());
  const double cx = rt.gui_width() / 2;
  const struct {
    int index;
    double x, y;
  } places[] = {{0, cx - 201, 166}, {6, cx + 201, 166}, {17, cx, 300}, {34, cx + 201, 434}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.index);
    objCrystalBox* b = box(m, p.index);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->gui_x, p.x);
    EXPECT_DOUBLE_EQ(b->gui_y, p.y);
    EXPECT_EQ(b->command(), "mnCrystal" + std::to_string(p.index));
  }
  for (int i = 0; i < dungeon::kChipBoxes; ++i) {
    EXPECT_EQ(box(m, i)->boxprize, want[static_cast<size_t>(i)].prize) << i;
    EXPECT_EQ(box(m, i)->boxamount, want[static_cast<size_t>(i)].amount) << i;
  }
  // The first column is ready before the last.
  const int first_ready = frames_until([&] { return box(m, 0)->ok == 1; });
  EXPECT_EQ(box(m, 6)->ok, 0);
  EXPECT_GT(first_ready, 0);
  const frame::Boton* autob = testroom::live_button(rt, m->id, "mnAuto");
  ASSERT_NE(autob, nullptr);
  EXPECT_DOUBLE_EQ(autob->gui_x, cx + 104);
  EXPECT_DOUBLE_EQ(autob->gui_y, 81);
  EXPECT_EQ(m->game.picks, 6);
}

// The first seed from `from` whose grid holds every kind of prize.
int64_t seed_with_every_prize(int64_t from) {
  for (int64_t seed = from;; ++seed) {
    const ChipLayout l = dungeon::chip_layout(seed, chip_table());
    std::set<int> codes;
    for (const ChipBox& b : l) codes.insert(b.prize);
    if (codes.count(dungeon::kChipCrystals) && codes.count(dungeon::kChipMagmaGems) && codes.count(dungeon::kChipItem))
      return seed;
  }
}

// A tapped box opens once: an empty one costs a pick, shows its hint in
// its colour and marks its block; a prize is granted at once with a toast
// and counted as found; a pick box adds its picks.
TEST_P(ChipScreen, ATappedBoxOpensOnceAndGrantsWhatItHolds) {
  const int64_t seed = seed_with_every_prize(10);
  objChipMinigame* m = open(seed);
  const ChipLayout& l = m->game.layout;
  const int empty = boxes_holding(l, dungeon::kChipEmpty).front();
  tap_box(m, empty);
  EXPECT_TRUE(box(m, empty)->open());
  EXPECT_EQ(m->game.picks, 5);
  EXPECT_EQ(box(m, empty)->boxhint, dungeon::chip_hint(l, empty));
  EXPECT_EQ(box(m, empty)->boxcolor, dungeon::chip_hint_colour(dungeon::chip_hint(l, empty)));
  EXPECT_EQ(rt.count<dungeon::objCrystalArea>(), 1);
  EXPECT_EQ(rt.count<dungeon::objCrystalParticle>(), 8);
  tap_box(m, empty);
  EXPECT_EQ(m->game.picks, 5) << "an open box is not opened again";

  const struct {
    int prize;
    double (*held)(int kind);
    const char* toast;
  } prizes[] = {
      {dungeon::kChipCrystals, [](int) { return gamedata::state().chromacrystals; }, "s_chromacrystals"},
      {dungeon::kChipMagmaGems, [](int) { return gamedata::state().magmarocks; }, "s_magmagems"},
      {dungeon::kChipItem, [](int kind) { return gamedata::inventory_item_get_units(kind); }, nullptr},
  };
  int found = 0;
  for (const auto& p : prizes) {
    SCOPED_TRACE(p.prize);
    const int i = boxes_holding(l, p.prize).front();
    const ChipBox held = l[static_cast<size_t>(i)];
    const double before = p.held(held.kind);
    rt.each<frame::objFloatingInfo>([&](frame::objFloatingInfo& t) { rt.destroy(&t); });
    tap_box(m, i);
    EXPECT_EQ(p.held(held.kind), before + held.amount);
    EXPECT_EQ(m->game.c_gotten, ++found);
    EXPECT_EQ(m->game.picks, 5);
    const frame::objFloatingInfo* toast = rt.first<frame::objFloatingInfo>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->str, p.toast ? std::string(p.toast) : gamedata::item_get_name(held.kind));
    EXPECT_EQ(toast->substr, "x" + std::to_string(held.amount));
  }
  const int pick_box = boxes_holding(l, dungeon::kChipPicks).front();
  tap_box(m, pick_box);
  EXPECT_EQ(m->game.picks, 5 + l[static_cast<size_t>(pick_box)].amount);
  EXPECT_EQ(rt.count<dungeon::objCrystalArea>(), 1) << "only empty boxes mark their block";
}

// Once the last pick is used the boxes take no taps; 60 units later they
// stay shut for good and the close button appears at the bottom left; it
// closes the minigame, which answers the controller "mnRockDestroy" and
// goes. Before that nothing closes it.
TEST_P(ChipScreen, TheEndShowsTheCloseButtonWhichAnswersTheController) {
  objChipMinigame* m = open(77);
  const std::vector<int> empties = boxes_holding(m->game.layout, dungeon::kChipEmpty);
  for (int k = 0; k < 5; ++k) tap_box(m, empties[static_cast<size_t>(k)]);
  m->send_command("mnClose");
  EXPECT_EQ(m->phase(), objChipMinigame::Phase::Playing);
  tap_box(m, empties[5]);
  EXPECT_EQ(m->game.picks, 0);
  EXPECT_EQ(m->phase(), objChipMinigame::Phase::Over);
  EXPECT_EQ(m->ok, 0);
  const frame::Boton* autob = testroom::live_button(rt, m->id, "mnAuto");
  ASSERT_NE(autob, nullptr);
  EXPECT_EQ(autob->alpha_factor, 0.5);
  tap_box(m, empties[6]);
  EXPECT_FALSE(box(m, empties[6])->open());
  EXPECT_EQ(testroom::live_button(rt, m->id, "mnClose"), nullptr);
  frames(frames_for(60) - 4);
  EXPECT_EQ(m->phase(), objChipMinigame::Phase::Closable);
  EXPECT_EQ(m->ok, 1);
  tap_box(m, empties[6]);
  EXPECT_FALSE(box(m, empties[6])->open()) << "boxes stay shut once it is over";
  const frame::Boton* closer = testroom::live_button(rt, m->id, "mnClose");
  ASSERT_NE(closer, nullptr);
  EXPECT_DOUBLE_EQ(closer->gui_x, 40);
  EXPECT_DOUBLE_EQ(closer->gui_y, 440);
  EXPECT_TRUE(owner->got.empty());
  frames_until([&] { return closer->ok == 1; });
  tap_gui(40, 440);
  EXPECT_EQ(owner->got, std::vector<std::string>{"mnRockDestroy"});
  EXPECT_GT(frames_until([&] { return rt.count<objChipMinigame>() == 0 && rt.count<frame::Boton>() == 0; }), 0);
  EXPECT_EQ(owner->got.size(), 1u);
}

// The auto mode opens a box at once and then one every 30 units until the
// game is over, taking no taps meanwhile; over many seeds every game ends.
TEST_P(ChipScreen, AutoModeOpensABoxEveryThirtyUnitsUntilTheEnd) {
  for (const int64_t seed : {1LL, 9LL, 31LL, 250LL, 4096LL, 65537LL, 999999LL, 1999999999LL}) {
    SCOPED_TRACE(seed);
    owner->got.clear();
    objChipMinigame* m = open(seed);
    const frame::Boton* autob = testroom::live_button(rt, m->id, "mnAuto");
    ASSERT_NE(autob, nullptr);
    tap_gui(autob->gui_x, autob->gui_y);
    EXPECT_EQ(m->phase(), objChipMinigame::Phase::Auto);
    EXPECT_EQ(open_boxes(m), 1);
    EXPECT_EQ(m->ok, 0);
    std::vector<int> open_at;
    int last = 1, frame_no = 0;
    bool tapped = false;
    while (m->phase() == objChipMinigame::Phase::Auto && frame_no < 40 * frames_for(30)) {
      frames(1);
      ++frame_no;
      if (open_boxes(m) > last) {
        open_at.push_back(frame_no);
        last = open_boxes(m);
      }
      if (!tapped && frame_no >= frames_for(45) && !m->auto_list.empty()) {
        // A tap on a closed box does nothing while the auto mode runs, also
        // once the grid has been up for 71 units.
        const int shut = m->auto_list.front();
        tap_box(m, shut);
        frame_no += 3;
        tapped = true;
        EXPECT_FALSE(box(m, shut)->open());
      }
    }
    ASSERT_EQ(m->phase(), objChipMinigame::Phase::Over);
    EXPECT_TRUE(m->game.picks == 0 || m->game.c_gotten == 8);
    EXPECT_EQ(open_boxes(m), dungeon::kChipBoxes - static_cast<int>(m->auto_list.size()));
    for (size_t k = 1; k < open_at.size(); ++k) EXPECT_EQ(open_at[k] - open_at[k - 1], frames_for(30)) << k;
    frames_until([&] { return m->phase() == objChipMinigame::Phase::Closable; });
    m->send_command("mnClose");
    EXPECT_EQ(owner->got, std::vector<std::string>{"mnRockDestroy"});
    frames_until([&] { return rt.count<objChipMinigame>() == 0 && rt.count<frame::Boton>() == 0; });
  }
}

// An opened empty box marks its 3 x 3 block, narrowed to 2/3 and moved
// half a pitch inwards at the grid's edges; the mark fades in by 0.075 a
// frame, holds 20 units and fades out by 0.1 a frame.
TEST_P(ChipScreen, AnEmptyBoxMarksItsBlockForAWhile) {
  const double cx = rt.gui_width() / 2, third = 2.0 / 3.0;
  const struct {
    int index;
    double x, y, w, h;
  } cases[] = {
      {0, cx - 201 + 33.5, 166 + 33.5, third, third},  {3, cx, 166 + 33.5, 1, third},
      {13, cx + 201 - 33.5, 233, third, 1},            {17, cx, 300, 1, 1},
      {34, cx + 201 - 33.5, 434 - 33.5, third, third},
  };
  objChipMinigame* m = open(5);
  m->game.layout = layout_with({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    m->game.picks = 6;
    m->send_command("mnCrystal" + std::to_string(c.index));
    const auto* area = rt.first<dungeon::objCrystalArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_DOUBLE_EQ(area->gui_x, c.x);
    EXPECT_DOUBLE_EQ(area->gui_y, c.y);
    EXPECT_DOUBLE_EQ(area->width_factor, c.w);
    EXPECT_DOUBLE_EQ(area->height_factor, c.h);
    const int lasted = frames_until([&] { return rt.count<dungeon::objCrystalArea>() == 0; });
    EXPECT_EQ(lasted, 14 + frames_for(20) + 10);
  }
}

// The shards of a box and of a breaking floor crystal keep 0.8 and 0.7 of
// their speed a frame, fly off in their direction and are gone once faded
// (0.05 a unit).
TEST_P(ChipScreen, ShardsSlowDownAndFadeAway) {
  const struct {
    const char* name;
    dungeon::CrystalShard* shard;
    double base, decay;
  } cases[] = {
      {"box", dungeon::crystal_particle_new(100, 100, 0, 0), 3, 0.8},
      {"floor", dungeon::crystal_particle_dungeon_new(100, 100, 0, 0), 2, 0.7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GE(c.shard->shard_speed, c.base);
    EXPECT_LT(c.shard->shard_speed, c.base + 2);
  }
  const double start[] = {cases[0].shard->shard_speed, cases[1].shard->shard_speed};
  frames(1);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_NEAR(cases[k].shard->shard_speed, start[k] * cases[k].decay, 1e-9);
    EXPECT_NEAR(cases[k].shard->px, 100 + start[k] * unit(), 1e-9);
    EXPECT_NEAR(cases[k].shard->py, 100, 1e-9);
  }
  EXPECT_EQ(frames_until([&] { return rt.count<dungeon::CrystalShard>() == 0; }) + 1, frames_for(20));
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, ChipScreen, ::testing::Values(60, 20));

// The minigame as the player sees it: nothing before it fades in; then
// the floor dimmed by the backdrop, the closed boxes drawn whole over it,
// an opened empty box hollow with its hint count in the count's colour.
class ChipLook : public ChipScreen {
 protected:
  testshot::Shot shot(plat::Backend& backend, const std::string& name) {
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    EXPECT_TRUE(backend.gfx()->read_output(out, w, h));
    const std::string png = testenv::fresh_dir("chip_minigame_" + name) + "shot.png";
    EXPECT_TRUE(plat::image_write_png(png, out, w, h));
    testshot::Shot s;
    EXPECT_TRUE(s.load(png));
    return s;
  }
};

TEST_P(ChipLook, TheGridStandsOverTheDimmedFloorWithItsHints) {
  plat::Backend backend(plat::BackendOptions{true, 854, 480, "t", plat::Drawing::Pixman});
  rt.set_gfx(backend.gfx());
  const double cx = rt.gui_width() / 2;
  objChipMinigame* m = dungeon::chip_minigame_open(owner->id, 2024);
  frames(5);
  const testshot::Shot before = shot(backend, "before");
  EXPECT_TRUE(testshot::shows_colour(before, cx, 470, {0, 0, 0}, 2));
  frames_until([&] { return m->ok == 1 && all_boxes_ready(m); });
  // An empty box inside the grid whose neighbours hold something.
  int hinted = -1;
  for (int i : boxes_holding(m->game.layout, dungeon::kChipEmpty)) {
    const int c = i % 7, r = i / 7;
    if (c > 0 && c < 6 && r > 0 && r < 4 && dungeon::chip_hint(m->game.layout, i) > 0) hinted = i;
  }
  ASSERT_GE(hinted, 0);
  for (plat::InstanceId b : m->boxid) rt.get<objCrystalBox>(b)->closed_turn = 0;
  tap_box(m, hinted);
  const int crystals = boxes_holding(m->game.layout, dungeon::kChipCrystals).front();
  tap_box(m, crystals);
  frames(150);
  const testshot::Shot s = shot(backend, "grid");
  rt.set_gfx(nullptr);
  plat::assets_release_gpu();

  const uint32_t back = frame::state().palette.color_back_new;
  const testshot::Rgb dimmed{static_cast<int>(((back >> 16) & 0xFF) * 0.8 + 0.5),
                             static_cast<int>(((back >> 8) & 0xFF) * 0.8 + 0.5), static_cast<int>((back & 0xFF) * 0.8 + 0.5)};
  EXPECT_TRUE(testshot::shows_colour(s, cx, 470, dimmed, 3)) << "the backdrop";
  const int closed = hinted == 0 ? 1 : 0;
  const objCrystalBox* shut = box(m, closed);
  EXPECT_TRUE(testshot::shows_face(s, {"spr_chip_box_closed", 0, shut->gui_x, shut->gui_y, 0.5, 0.5}, -12, 12, 10));
  const objCrystalBox* opened = box(m, hinted);
  EXPECT_TRUE(testshot::shows_face(s, {"spr_chip_box_open", 0, opened->gui_x, opened->gui_y, 0.5, 0.5}, -10, 10, 10));
  // An opened prize box shows its prize's picture.
  const objCrystalBox* prize = box(m, crystals);
  for (const auto& [dx, dy] : {std::pair{0.0, -2.0}, std::pair{-10.0, 0.0}, std::pair{10.0, 2.0}})
    EXPECT_TRUE(testshot::shows_face(s, {"spr_icon_chromacrystal", 0, prize->gui_x, prize->gui_y - 2, 0.36, 0.36}, dx,
                                     dy, 10));
  // The hint count's strokes in the count's colour near the box's centre.
  const testshot::Rgb want = testshot::rgb_of(dungeon::chip_hint_colour(dungeon::chip_hint(m->game.layout, hinted)));
  int hits = 0;
  for (double dy = -10; dy <= 8; dy += 0.5)
    for (double dx = -8; dx <= 8; dx += 0.5) {
      const testshot::Rgb p = s.at(opened->gui_x + dx, opened->gui_y + dy);
      hits += std::abs(p.r - want.r) < 24 && std::abs(p.g - want.g) < 24 && std::abs(p.b - want.b) < 24 ? 1 : 0;
    }
  EXPECT_GT(hits, 6) << "the hint " << opened->boxhint;
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, ChipLook, ::testing::Values(60));

}  // namespace
