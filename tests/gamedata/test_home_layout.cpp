/*
 * Tests how the player's home is stored and shown: decor pieces are created as live instances,
 * saved into one keyed map, and read back as LayoutPiece values. The fixture loads the asset
 * manifests once, then rebuilds the decor table, the storage, the layout record and the style
 * table for each test. Tests that place pieces create a CTRLRefugio first, change the live pieces,
 * call decor_save, and compare what pieces() reads from the record. The rest feed the record odd
 * values or check the style rows and the room backdrops.
 */
#include <string>
#include <vector>

#include "database_test.h"
#include "frame/asset_registry.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"
#include "gamedata/home_objects.h"
#include "gamedata/home_styles.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace {

using namespace gamedata;

class HomeLayout : public DatabaseTest {
 protected:
  // Loaded once and shared by the tests of this suite, while SetUp rebuilds the databases for each
  // one. A failed load is reported here, before the first test runs.
  static void SetUpTestSuite() {
    plat::assets_reset();
    ASSERT_TRUE(plat::assets_load_manifests());
  }
  static void TearDownTestSuite() { plat::assets_reset(); }

  void SetUp() override {
    DatabaseTest::SetUp();
    decor_load();
    decor_storage_create();
    home_layout_create();
    db_refuge_style_create();
  }

  static int record() { return state().refuge_decor_map; }

  static std::vector<LayoutPiece> pieces() {
    std::vector<LayoutPiece> out;
    for (int i = 0; i < home_layout_piece_count(record()); ++i) out.push_back(home_layout_piece(record(), i));
    return out;
  }

  // Sets the home out from the record, as the home room does.
  std::vector<objDecoradoMovible*> build_home() {
    std::vector<objDecoradoMovible*> made;
    // Mind the argument order: decor_create takes x, y, kind, id, while a LayoutPiece lists kind,
    // id, x, y. The results stay in record order, so made[2] is the instance of entry 2.
    for (const LayoutPiece& p : pieces()) made.push_back(decor_create(p.x, p.y, p.kind, p.id));
    return made;
  }

  plat::Runtime rt;
};

bool same(const LayoutPiece& a, const LayoutPiece& b) {
  return a.kind == b.kind && a.id == b.id && a.x == b.x && a.y == b.y;
}

// The size check must come first because the loop indexes both vectors by the size of got. A
// failed ASSERT leaves only this helper, and the calling test goes on.
void expect_pieces(const std::vector<LayoutPiece>& got, const std::vector<LayoutPiece>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(same(got[i], want[i])) << "piece " << i << ": kind " << got[i].kind << " id " << got[i].id << " at "
                                       << got[i].x << "," << got[i].y;
}

TEST_F(HomeLayout, APlacedPieceTakesItsRowsPicturesAndTheHomesController) {
  // The controller has to exist before the piece, since the piece's myCTRL is expected to hold
  // this instance's id.
  auto* home = rt.create<CTRLRefugio>(0, 0);
  objDecoradoMovible* piece = decor_create(120, 143, kDecorFurniture, 3);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->x, 120);
  EXPECT_EQ(piece->y, 143);
  EXPECT_EQ(piece->myID, 3);
  EXPECT_EQ(piece->myKind, kDecorFurniture);
  EXPECT_EQ(piece->myCTRL, home->id);
  ASSERT_NE(piece->sprite_index, nullptr);
  ASSERT_NE(piece->mask_index, nullptr);
  EXPECT_EQ(piece->sprite_index->name, "spr_decor_furniture_3");
  EXPECT_EQ(piece->mask_index->name, "spr_decor_mask_furniture_3");
  // A toy's mask name carries no id, unlike the furniture mask above, which ends in the piece's
  // own 3.
  objDecoradoMovible* toy = decor_create(10, 20, kDecorToy, 1);
  ASSERT_NE(toy, nullptr);
  EXPECT_EQ(toy->mask_index->name, "spr_decor_mask_toy");
  EXPECT_EQ(decor_get_inventory_size(kDecorFurniture), 0) << "storage is the caller's business";
}

TEST_F(HomeLayout, APieceOutsideTheTableIsNotMade) {
  rt.create<CTRLRefugio>(0, 0);
  // Counted after the controller is made, so a rejected piece must leave exactly this number:
  // nothing half-built may remain.
  const int before = rt.instance_count();
  EXPECT_EQ(decor_create(10, 10, 0, 9), nullptr);
  EXPECT_EQ(decor_create(10, 10, 7, 0), nullptr);
  EXPECT_EQ(rt.instance_count(), before);
}

TEST_F(HomeLayout, SaveRebuildsThePiecesInCreationOrderAndKeepsTheRest) {
  frame::zl_map_add(record(), "refuge_style", 1);
  frame::zl_map_add(record(), "curtain_id", 2.4);
  rt.create<CTRLRefugio>(0, 0);
  objDecoradoMovible* a = decor_create(100, 143, 0, 4);
  objDecoradoMovible* b = decor_create(200, 233, 2, 2);
  decor_create(300, 143, 1, 0);
  // Saving reads the live instances, not the creation arguments: a was made at x 100 but is stored
  // at 150. With b destroyed, the third piece created becomes entry 1, so the indexes have no gap.
  a->x = 150;
  rt.destroy(b);
  decor_save();
  expect_pieces(pieces(), {{0, 4, 150, 143}, {1, 0, 300, 143}});
  EXPECT_EQ(home_layout_style(record()), 1);
  const plat::KeyedMap* m = plat::map_get(record());
  ASSERT_TRUE(m->contains("carpet_id")) << "a missing carpet is stored as 0";
  EXPECT_EQ(m->find("carpet_id")->real(), 0);
  // The curtain went in as 2.4 and is a whole number after the save.
  EXPECT_EQ(m->find("curtain_id")->real(), 2);
}

TEST_F(HomeLayout, PuttingAPieceBackShortensTheLayoutAndLeavesTheStaleEntryUnread) {
  decor_start_new_game();
  rt.create<CTRLRefugio>(0, 0);
  std::vector<objDecoradoMovible*> made = build_home();
  ASSERT_EQ(made.size(), 5u);
  // Entries 3 and 4 move down to 2 and 3 and the count drops from 5 to 4. The old keys of entry 4
  // are still in the map, but readers stop at the count and do not see them.
  rt.destroy(made[2]);  // toy 0 goes back into storage
  decor_save();
  expect_pieces(pieces(), {{0, 1, 439, 143}, {0, 0, 246, 143}, {2, 1, 416, 143}, {1, 0, 317, 143}});
  const plat::KeyedMap* m = plat::map_get(record());
  EXPECT_TRUE(m->contains("4_id")) << "entries past the count may stay";
}

TEST_F(HomeLayout, AppendingToAnEmptyRecordStoresEntryZero) {
  // Appends straight to the record with no live instance involved. The arguments run kind, id, x,
  // y here, unlike decor_create.
  decor_save_ext(2, 3, 50, 60);
  expect_pieces(pieces(), {{2, 3, 50, 60}});
  decor_save_ext(0, 1, 70, 80);
  expect_pieces(pieces(), {{2, 3, 50, 60}, {0, 1, 70, 80}});
}

TEST_F(HomeLayout, RecordsFromElsewhereAreReadWithinBounds) {
  const struct {
    const char* name;
    plat::Value decor_n;
    int count;
  } cases[] = {{"a huge count", 1e12, kMaxLayoutPieces},
               {"a negative count", -3, 0},
               {"a text that is no number", "lots", 0},
               {"a count as text", "2", 2}};
  // Each case gets its own map, so no count carries over. The count is limited at both ends: 1e12
  // reads as kMaxLayoutPieces and -3 as 0, which keeps a loop over the pieces bounded.
  for (const auto& c : cases) {
    const int visited = plat::map_create();
    frame::zl_map_add(visited, "decor_n", c.decor_n);
    EXPECT_EQ(home_layout_piece_count(visited), c.count) << c.name;
  }
  const int visited = plat::map_create();
  // Only the id of entry 0 is stored, so the expected kind 0 and the position -500, -500 are the
  // defaults for absent keys.
  frame::zl_map_add(visited, "0_id", 3);
  const LayoutPiece p = home_layout_piece(visited, 0);
  EXPECT_TRUE(same(p, {0, 3, -500, -500}));
  EXPECT_EQ(home_layout_carpet(visited), 0);
  EXPECT_EQ(home_layout_style(visited), 0);
  EXPECT_EQ(home_layout_piece_count(-1), 0);
}

TEST_F(HomeLayout, StylesPutTheirBackdropsOnTheRoom) {
  const struct {
    int style;
    const char* back;
    const char* front;
  } cases[] = {{1, "spr_home_backdrop_b1", "spr_home_backdrop_b2"},
               {0, "spr_home_backdrop_a", ""},
               {7, "spr_home_backdrop_a", ""}};
  for (const auto& c : cases) {
    // Both layers start in the opposite state to the expected one: layer 3 shown with an old
    // image, layer 2 hidden. A style that skipped either layer would fail. Layer 3 ends hidden
    // even for style 1, which gives it an image.
    rt.background(3) = {"leftover", true};
    rt.background(2).visible = false;
    set_refuge_style(c.style);
    EXPECT_EQ(rt.background(2).image, c.back) << c.style;
    EXPECT_TRUE(rt.background(2).visible) << c.style;
    EXPECT_EQ(rt.background(3).image, c.front) << c.style;
    EXPECT_FALSE(rt.background(3).visible) << c.style;
  }
  EXPECT_STREQ(frame::sprite_name(refuge_style_get_bg_0(0)), "spr_home_backdrop_a");
  EXPECT_EQ(refuge_style_get_bg_0(0), frame::sprite_ids::kHomeBackdropA);
}

TEST_F(HomeLayout, StyleRowsAndTheirDefaults) {
  // Style 7 has no row and shows the defaults: a price of 99999999, plan -1 and thumbnail -1. The
  // icon is the same for all three.
  const struct {
    int style;
    int price, plan;
    const char* thumbnail;  // nullptr: none
  } cases[] = {{0, 5000, -1, "spr_home_thumb_a"}, {1, 16000, 27, "spr_home_thumb_b"}, {7, 99999999, -1, nullptr}};
  for (const auto& c : cases) {
    EXPECT_EQ(refuge_style_get_price(c.style), c.price) << c.style;
    EXPECT_EQ(refuge_style_get_plan_id(c.style), c.plan) << c.style;
    EXPECT_STREQ(frame::sprite_name(refuge_style_get_icon(c.style)), "spr_home_style_icon") << c.style;
    if (c.thumbnail) {
      EXPECT_STREQ(frame::sprite_name(refuge_style_get_thumbnail(c.style)), c.thumbnail);
    } else {
      EXPECT_EQ(refuge_style_get_thumbnail(c.style), -1);
    }
  }
  // Only the name is added, so the description falls back to the placeholder.
  add_text("dc_refuge_name_1", "Treehouse");
  EXPECT_EQ(refuge_style_get_name(1), "Treehouse");
  EXPECT_EQ(refuge_style_get_desc(1), "????");
}

}  // namespace
