/*
 * Checks the image numbers a creature is drawn with: five sprites and a shadow for each kind,
 * version and stage. stage_rows finds the rows that exist by asking for their type, and the later
 * tests run over those rows to count distinct images and compare them with the asset registry.
 * Eggs bypass the rows and share one set whatever the kind, while a missing row gives five -1
 * entries and the standard shadow.
 */
#include <set>

#include "creatures/sprite_sets.h"
#include "frame/asset_registry.h"
#include "tests/creatures/creature_test.h"

using namespace creatures;

namespace {

constexpr SpriteSet kNoSprites{-1, -1, -1, -1, -1};

// The order here is kind, version, stage, but the zorletkind_ accessors take kind, stage, version.
// Swapping the last two compiles without a word and reads another row.
struct Row {
  int kind, version, stage;
};

// Every (kind, version, stage) that has a stage row.
std::vector<Row> stage_rows() {
  std::vector<Row> rows;
  for (int k = 0; k < kZorletKinds; ++k)
    for (int v = 0; v < 2; ++v)
      for (int s = 0; s < 2; ++s)
        if (zorletkind_get_type(k, s, v) != kTypeUnknown) rows.push_back({k, v, s});
  return rows;
}

}  // namespace

using SpriteSets = CreatureTest;

TEST_F(SpriteSets, EggStageGivesThePlainEggSetForAnyKind) {
  const plat::Value stages[] = {-1, "-1", -0.6};
  // Kinds 25 and -4 are outside the table and still get egg art, so the egg answer does not depend
  // on the kind being valid.
  for (const plat::Value& stage : stages)
    for (int kind : {0, 6, 19, 25, -4}) {
      EXPECT_EQ(zorletkind_get_sprites(kind, stage, 0), kPlainEggSprites);
      EXPECT_EQ(zorletkind_get_shadow(kind, stage, 0), kShadowStandard);
    }
  EXPECT_EQ(kPlainEggSprites[0], kSpriteEggIcon);
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(kPlainEggSprites[i], kSpriteEggFigure);
  // -0.4 is not an egg: it names no row.
  EXPECT_EQ(zorletkind_get_sprites(0, -0.4, 0), kNoSprites);
}

TEST_F(SpriteSets, RowsTheTableLacksGiveNoSpritesAndTheStandardShadow) {
  // In field order: {0, 0, 2} is stage 2 of kind 0, and {3, 1, 0} is version 1 of kind 3 at stage
  // 0.
  const Row missing[] = {{6, 0, 1}, {12, 0, 1}, {13, 0, 1}, {0, 0, 2}, {0, 0, 3}, {3, 1, 0}, {20, 0, 0}};
  for (const Row& r : missing) {
    SCOPED_TRACE(testing::Message() << r.kind << " v" << r.version << " s" << r.stage);
    EXPECT_EQ(zorletkind_get_sprites(r.kind, r.stage, r.version), kNoSprites);
    EXPECT_EQ(zorletkind_get_shadow(r.kind, r.stage, r.version), kShadowStandard);
  }
}

TEST_F(SpriteSets, KindFiveVersionsShareStageZeroOnly) {
  EXPECT_EQ(zorletkind_get_sprites(5, 0, 1), zorletkind_get_sprites(5, 0, 0));
  EXPECT_EQ(zorletkind_get_shadow(5, 0, 1), zorletkind_get_shadow(5, 0, 0));
  const SpriteSet v0 = zorletkind_get_sprites(5, 1, 0), v1 = zorletkind_get_sprites(5, 1, 1);
  // Compared slot by slot, since comparing whole sets would pass with a single differing image.
  for (size_t i = 0; i < 5; ++i) EXPECT_NE(v0[i], v1[i]);
  EXPECT_NE(zorletkind_get_shadow(5, 1, 0), zorletkind_get_shadow(5, 1, 1));
}

TEST_F(SpriteSets, KindsSixTwelveAndThirteenReusePoses) {
  const SpriteSet six = zorletkind_get_sprites(6, 0, 0);
  EXPECT_EQ(six[3], six[2]);
  EXPECT_EQ(six[4], six[1]);
  EXPECT_NE(six[1], six[2]);
  for (int kind : {12, 13}) {
    const SpriteSet set = zorletkind_get_sprites(kind, 0, 0);
    EXPECT_EQ(set[3], set[1]);
    EXPECT_EQ(set[4], set[1]);
    EXPECT_NE(set[2], set[1]);
  }
}

TEST_F(SpriteSets, TheArtCountsComeOut) {
  std::set<int> poses, shadows;
  const std::vector<Row> rows = stage_rows();
  // 20 kinds at stage 0, 17 of them at stage 1 too, and both stages of kind 5 version 1. The
  // assert stops the test early because the counts below rest on this number.
  ASSERT_EQ(rows.size(), 39u);
  for (const Row& r : rows) {
    for (int id : zorletkind_get_sprites(r.kind, r.stage, r.version)) {
      EXPECT_NE(id, kNoSprite);
      poses.insert(id);
    }
    const int shadow = zorletkind_get_shadow(r.kind, r.stage, r.version);
    shadows.insert(shadow);
    const bool wide = r.stage == 1 && (r.kind == 0 || r.kind == 9 || r.kind == 15);
    const bool own = r.kind == 5 && r.version == 1 && r.stage == 1;
    EXPECT_EQ(shadow, wide ? kShadowWide : own ? kShadowKind5Version1 : kShadowStandard);
  }
  // 39 rows of five make 195. Kinds 6, 12 and 13 each repeat two poses, and the two versions of
  // kind 5 share their five at stage 0, so 195 - 6 - 5 = 184.
  EXPECT_EQ(poses.size(), 184u);
  EXPECT_EQ(shadows.size(), 3u);
  // No pose shares a number with a shadow or an egg image.
  for (int id : {kShadowStandard, kShadowWide, kShadowKind5Version1, kSpriteEggIcon, kSpriteEggFigure,
                 kSpriteSpecialEggIcon, kSpriteSpecialEggFigure})
    EXPECT_EQ(poses.count(id), 0u) << id;
}

TEST_F(SpriteSets, SixKeysPerRowCarryTheVersion) {
  const plat::KeyedMap* map = plat::map_get(st().zorlet_kind_map);
  int sprite_keys = 0;
  for (const std::string& key : map->keys())
    if (key.find("_sp_") != std::string::npos) ++sprite_keys;
  // Five sprites and one shadow for each of 39 rows.
  EXPECT_EQ(sprite_keys, 234);
  EXPECT_EQ(map->find("0_v0_sp_1_s")->real(), kShadowWide);
  EXPECT_EQ(map->find("5_v1_sp_0_m")->real(), zorletkind_get_sprites(5, 0, 0)[0]);
  // A reused pose is stored again under its own key, so a reader needs no fallback from one slot
  // to another.
  EXPECT_EQ(map->find("12_v0_sp_0_3")->real(), zorletkind_get_sprites(12, 0, 0)[1]);
  EXPECT_EQ(zorletkind_get_sprites("9", "1", "0"), zorletkind_get_sprites(9, 1, 0));
}

// The table's numbers are the asset table's: each names an image the
// generator draws, and the registry's own sharing rules agree with the table.
TEST_F(SpriteSets, EveryNumberNamesAGeneratedImage) {
  for (const Row& r : stage_rows()) {
    const SpriteSet set = zorletkind_get_sprites(r.kind, r.stage, r.version);
    // The registry takes version before stage, the reverse of the accessor on the left.
    EXPECT_EQ(set, frame::zorlet_sprite_set(r.kind, r.version, r.stage)) << r.kind << "/" << r.version << "/" << r.stage;
    for (int id : set) EXPECT_NE(frame::sprite_name(id), nullptr) << id;
    EXPECT_EQ(zorletkind_get_shadow(r.kind, r.stage, r.version), frame::zorlet_shadow_sprite(r.kind, r.version, r.stage));
  }
  EXPECT_EQ(kPlainEggSprites, frame::egg_sprite_set(false));
  EXPECT_EQ(kSpecialEggSprites, frame::egg_sprite_set(true));
}
