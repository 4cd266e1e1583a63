/*
 * Exercises the decor table, the player's storage of decor pieces and the home layout that a new
 * game starts with. Storage keeps one id list per kind, and furniture, plants and toys have a
 * parallel list of units, while curtains and carpets are simply owned or not. The fixture builds
 * the table before the storage and the layout, since adding a piece depends on its row existing.
 * The tests then change storage through add and delete and compare whole lists, because the order
 * of entries is part of the behaviour.
 */
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database_test.h"
#include "frame/asset_registry.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"

namespace {

using namespace gamedata;

class DecorStorage : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    decor_load();
    decor_storage_create();
    home_layout_create();
  }

  // (id, units) in list order; units 1 for curtains and carpets.
  using Entries = std::vector<std::pair<int, double>>;
  // Reads one kind's storage into a form that compares with a single equality check. Units are
  // looked up only for counted kinds, because the others have no units list to index.
  static Entries entries(int kind) {
    Entries out;
    const std::vector<double> ids = values(decor_get_inventory(kind));
    const std::vector<double> units = values(decor_get_inventory_units(kind));
    // The two lists are matched by index, so a length mismatch means an add or delete touched only
    // one of them.
    if (decor_kind_counted(kind)) {
      EXPECT_EQ(ids.size(), units.size()) << "kind " << kind;
    }
    for (size_t i = 0; i < ids.size(); ++i)
      out.emplace_back(static_cast<int>(ids[i]), decor_kind_counted(kind) ? units[i] : 1);
    return out;
  }
  // A snapshot across the kinds, used to show that an operation left everything alone and not just
  // the list it named.
  static std::map<int, Entries> all_entries() {
    std::map<int, Entries> out;
    for (int kind = 0; kind < kDecorKinds; ++kind) out[kind] = entries(kind);
    return out;
  }
};

TEST_F(DecorStorage, TableHoldsNineteenPiecesWithTheirPricesAndOwnPictures) {
  const int per_kind[kDecorKinds] = {6, 1, 4, 3, 5};
  double total = 0;
  // Sets drop duplicates, so a size of 19 at the end proves that no two pieces share a picture or
  // an icon. The 19 is 6 + 1 + 4 + 3 + 5.
  std::set<int> pictures, icons;
  for (int kind = 0; kind < kDecorKinds; ++kind) {
    for (int id = 0; id < per_kind[kind]; ++id) {
      ASSERT_TRUE(decor_exists(kind, id)) << kind << "/" << id;
      total += decor_get_price(kind, id);
      EXPECT_NE(frame::sprite_name(decor_get_sprite(kind, id)), nullptr) << kind << "/" << id;
      EXPECT_NE(frame::sprite_name(decor_get_icon(kind, id)), nullptr) << kind << "/" << id;
      pictures.insert(decor_get_sprite(kind, id));
      icons.insert(decor_get_icon(kind, id));
    }
    // Ids start at 0, so the row count is itself the first id that must not exist.
    EXPECT_FALSE(decor_exists(kind, per_kind[kind])) << "kind " << kind << " has one row too many";
  }
  // The sum guards all nineteen prices at once; the single prices below help to locate a change.
  EXPECT_EQ(total, 26210);
  EXPECT_EQ(pictures.size(), 19u);
  EXPECT_EQ(icons.size(), 19u);
  EXPECT_EQ(decor_get_price(2, 2), 8000);
  EXPECT_EQ(decor_get_price(4, 0), 90);
  EXPECT_STREQ(frame::sprite_name(decor_get_sprite(2, 3)), "spr_decor_toy_3");
  EXPECT_STREQ(frame::sprite_name(decor_get_icon(4, 1)), "spr_decor_icon_carpet_1");
}

TEST_F(DecorStorage, FloorPiecesShareTheirCollisionShapesAsListed) {
  const struct {
    int kind, id;
    const char* mask;
  } cases[] = {
      {0, 0, "spr_decor_mask_furniture"},   {0, 1, "spr_decor_mask_furniture"},
      {0, 2, "spr_decor_mask_furniture"},   {0, 3, "spr_decor_mask_furniture_3"},
      {0, 4, "spr_decor_mask_furniture_4"}, {0, 5, "spr_decor_mask_furniture_5"},
      {1, 0, "spr_decor_mask_plant_0"},     {2, 0, "spr_decor_mask_toy"},
      {2, 1, "spr_decor_mask_toy"},         {2, 2, "spr_decor_mask_toy_2"},
      {2, 3, "spr_decor_mask_toy_3"},
  };
  for (const auto& c : cases) EXPECT_STREQ(frame::sprite_name(decor_get_mask(c.kind, c.id)), c.mask);
  // Curtains and carpets have no collision shape, and -1 stands for that.
  for (int id = 0; id < 3; ++id) EXPECT_EQ(decor_get_mask(kDecorCurtain, id), -1);
  for (int id = 0; id < 5; ++id) EXPECT_EQ(decor_get_mask(kDecorCarpet, id), -1);
}

TEST_F(DecorStorage, AbsentRowsAndKindsReadTheDefaults) {
  const struct {
    int kind, id;
  } cases[] = {{0, 6}, {0, 9}, {1, 1}, {3, 3}, {4, 5}, {5, 0}, {7, 0}, {-1, 0}, {0, -1}};
  // The list mixes the first id past the end of a kind, such as 6 for kind 0, with kinds that do
  // not exist and negative numbers on either side. Each must read a default instead of failing.
  for (const auto& c : cases) {
    EXPECT_EQ(decor_get_price(c.kind, c.id), kNoDecorPrice) << c.kind << "/" << c.id;
    EXPECT_EQ(decor_get_icon(c.kind, c.id), -1) << c.kind << "/" << c.id;
    EXPECT_EQ(decor_get_sprite(c.kind, c.id), -1) << c.kind << "/" << c.id;
  }
  for (int kind : {-1, 5, 7}) {
    EXPECT_EQ(decor_get_map(kind), -1);
    EXPECT_EQ(decor_get_inventory(kind), -1);
    EXPECT_EQ(decor_get_inventory_units(kind), -1);
    EXPECT_EQ(decor_get_inventory_size(kind), -1);
    // Units differ from the other getters: an unknown kind holds 0 pieces, not -1, so a caller can
    // use the result as an amount.
    EXPECT_EQ(decor_get_units(kind, 0), 0);
  }
  // These kinds do exist and have an id list; only the units list is absent.
  EXPECT_EQ(decor_get_inventory_units(kDecorCurtain), -1);
  EXPECT_EQ(decor_get_inventory_units(kDecorCarpet), -1);
}

TEST_F(DecorStorage, TextKeysUseTheKindsWordAndTheId) {
  const struct {
    int kind, id;
    const char* name;
    const char* desc;
  } cases[] = {
      {0, 5, "dc_furniture_name_5", "dc_furniture_desc_5"}, {1, 0, "dc_plant_name_0", "dc_plant_desc_0"},
      {2, 3, "dc_item_name_3", "dc_item_desc_3"},           {3, 2, "dc_curtain_name_2", "dc_curtain_desc_2"},
      {4, 4, "dc_carpet_name_4", "dc_carpet_desc_4"},       {7, 0, "dc_furniture_name_0", "dc_furniture_desc_0"},
  };
  // The word in the key does not always match the picture names: kind 2 has toy sprites but uses
  // "item". Unknown kind 7 falls back to the furniture word.
  for (const auto& c : cases) {
    EXPECT_EQ(decor_name_key(c.kind, c.id), c.name);
    EXPECT_EQ(decor_desc_key(c.kind, c.id), c.desc);
  }
  add_text("dc_item_name_3", "Drum");
  EXPECT_EQ(decor_get_name(2, 3), "Drum");
  // Only the name was given a text, so the description shows what a key without one reads as.
  EXPECT_EQ(decor_get_desc(2, 3), "????");
}

enum class Op { Add, Delete };
// One storage operation, so that a rule can be written as a list of steps and its expected result.
struct Step {
  Op op;
  int kind, id;
  double units;
};

void run(const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.op == Op::Add) decor_add(s.kind, s.id, s.units);
    else decor_delete(s.kind, s.id, s.units);
  }
}

// Each case starts from empty storage and compares the final list, order included. In the toy
// case, adding 1 and then 0 gives 0, 1 because new ids go to the front; adding two more of toy 1
// raises it to 3 units without moving it. Deleting removes an entry once nothing is left, as with
// 5 taken from 2, yet adding -3 is stored as it is.
TEST_F(DecorStorage, StorageRules) {
  using E = Entries;
  const struct {
    const char* name;
    std::vector<Step> steps;
    int kind;
    E expected;
  } cases[] = {
      {"a new id goes to the front", {{Op::Add, 0, 1, 1}, {Op::Add, 0, 3, 2}}, 0, E{{3, 2}, {1, 1}}},
      {"adding to a held toy keeps its place",
       {{Op::Add, 2, 1, 1}, {Op::Add, 2, 0, 1}, {Op::Add, 2, 1, 2}},
       2,
       E{{0, 1}, {1, 3}}},
      {"deleting the last unit removes the entry", {{Op::Add, 0, 4, 1}, {Op::Add, 0, 2, 1}, {Op::Delete, 0, 4, 1}},
       0, E{{2, 1}}},
      {"deleting more than held removes the entry", {{Op::Add, 1, 0, 2}, {Op::Delete, 1, 0, 5}}, 1, E{}},
      {"deleting part keeps the rest", {{Op::Add, 1, 0, 4}, {Op::Delete, 1, 0, 1}}, 1, E{{0, 3}}},
      {"a carpet added twice is owned once", {{Op::Add, 4, 3, 1}, {Op::Add, 4, 3, 5}}, 4, E{{3, 1}}},
      {"a curtain goes whatever the units", {{Op::Add, 3, 1, 1}, {Op::Add, 3, 2, 1}, {Op::Delete, 3, 1, 0}}, 3,
       E{{2, 1}}},
      {"amounts are not checked", {{Op::Add, 2, 2, -3}}, 2, E{{2, -3}}},
      {"deleting an absent id changes nothing", {{Op::Add, 0, 0, 1}, {Op::Delete, 0, 5, 1}}, 0, E{{0, 1}}},
      {"a piece outside the table is not added", {{Op::Add, 0, 9, 1}, {Op::Add, 4, 7, 1}}, 0, E{}},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so pieces left by the previous case would otherwise show up in
    // this one.
    decor_storage_clear();
    run(c.steps);
    EXPECT_EQ(entries(c.kind), c.expected) << c.name;
    EXPECT_EQ(decor_get_inventory_size(c.kind), static_cast<int>(c.expected.size())) << c.name;
    for (const auto& [id, units] : c.expected) EXPECT_EQ(decor_get_units(c.kind, id), units) << c.name;
  }
}

TEST_F(DecorStorage, RewardsOfUnknownKindsOrIdsLeaveEveryListAlone) {
  decor_add(0, 1, 1);
  decor_add(4, 2, 1);
  const auto before = all_entries();
  // Covers unknown kinds, ids past the end of a known kind, and deletes that find nothing. The two
  // pieces added above make sure there is something to damage.
  for (const Step& s : std::vector<Step>{{Op::Add, 5, 0, 1},
                                         {Op::Add, 7, 1, 1},
                                         {Op::Add, -1, 0, 1},
                                         {Op::Add, 1, 1, 1},
                                         {Op::Add, 3, 3, 1},
                                         {Op::Delete, 7, 1, 1},
                                         {Op::Delete, 4, 0, 1}})
    run({s});
  EXPECT_EQ(all_entries(), before);
}

TEST_F(DecorStorage, UnitsOfAbsentPiecesAreZero) {
  decor_add(4, 3, 1);
  // A carpet has no units list, so owning it counts as 1.
  EXPECT_EQ(decor_get_units(4, 3), 1);
  EXPECT_EQ(decor_get_units(4, 4), 0);
  EXPECT_EQ(decor_get_units(2, 1), 0);
  decor_add(0, 2, 1);
  decor_delete(0, 2, 1);
  EXPECT_EQ(decor_get_units(0, 2), 0);
  EXPECT_EQ(decor_get_inventory_size(0), 0);
}

TEST_F(DecorStorage, NewGameOwnsTheStarterPiecesAndLaysOutTheHome) {
  // Dirties the storage, the layout and the home record first, so that the checks below fail if a
  // new game only adds to what was there.
  decor_add(0, 5, 3);
  decor_add(3, 2, 1);
  decor_save_ext(2, 2, 1, 1);
  frame::zl_map_add(state().refuge_decor_map, "refuge_style", 1);
  decor_start_new_game();

  EXPECT_EQ(entries(kDecorCurtain), (Entries{{0, 1}}));
  // As new ids go to the front, this order results from adding carpet 2 before carpet 0.
  EXPECT_EQ(entries(kDecorCarpet), (Entries{{0, 1}, {2, 1}})) << "carpet 0 before carpet 2";
  EXPECT_EQ(entries(kDecorPlant), (Entries{{0, 1}}));
  EXPECT_EQ(entries(kDecorFurniture), Entries{});
  EXPECT_EQ(entries(kDecorToy), Entries{});

  const int record = state().refuge_decor_map;
  EXPECT_EQ(home_layout_carpet(record), 0);
  EXPECT_EQ(home_layout_curtain(record), 0);
  EXPECT_FALSE(plat::map_get(record)->contains("refuge_style"));
  // The layout holds two pieces of furniture and two toys although both storage lists are empty,
  // so placed pieces are not found by looking in storage. The count is asserted before pieces are
  // read by index.
  ASSERT_EQ(home_layout_piece_count(record), 5);
  const struct {
    int kind, id;
    double x, y;
  } pieces[] = {{0, 1, 439, 143}, {0, 0, 246, 143}, {2, 0, 345, 233}, {2, 1, 416, 143}, {1, 0, 317, 143}};
  for (int i = 0; i < 5; ++i) {
    const LayoutPiece p = home_layout_piece(record, i);
    EXPECT_EQ(p.kind, pieces[i].kind) << i;
    EXPECT_EQ(p.id, pieces[i].id) << i;
    EXPECT_EQ(p.x, pieces[i].x) << i;
    EXPECT_EQ(p.y, pieces[i].y) << i;
  }
}

TEST_F(DecorStorage, BuildersRunTwiceLeaveOneSetOfContainers) {
  // An unchanged count shows that a second build releases the containers of the first instead of
  // leaking them.
  const size_t alive = plat::containers_alive();
  decor_load();
  decor_storage_create();
  home_layout_create();
  EXPECT_EQ(plat::containers_alive(), alive);
  EXPECT_EQ(decor_get_price(0, 0), 1200);
  EXPECT_EQ(decor_get_inventory_size(0), 0);
}

}  // namespace
