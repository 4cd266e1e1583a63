/*
 * Stores the sprite ids of every stage row in the kind map and gathers them back into five-pose
 * sets. Loader and getters build their keys through the same helper, so the two sides stay in
 * step. The map must have been created first, since the loader adds to the handle it finds in
 * state. Eggs have no rows: their pose set is a constant, and their shadow comes from the lookup's
 * default.
 */
#include "creatures/sprite_sets.h"

#include <string>

#include "creatures/state.h"
#include "creatures/table_keys.h"
#include "frame/keyed_map.h"

namespace creatures {

namespace {

// Key suffixes of the five poses, in set order; the shadow's is "s".
constexpr std::array<const char*, 5> kPoseSuffixes = {"m", "0", "1", "2", "3"};

// poses follows the order of kPoseSuffixes, because loading and reading pair the two by index. For
// kind 5, version 1, stage 1 the base id is 10000 + 500 + 50 + 10 = 10560.
struct SpriteRow {
  int kind, version, stage;
  SpriteSet poses;
  int shadow;
};

// Pose ids are the asset table's: 10000 + kind x 100 + version x 50 +
// stage x 10 + pose. Rows that
// reuse art name the shared ids: kind 5 version 1 stage 0 wears version 0's
// poses, kind 6 blinks when hit and attacks in its idle pose, kinds 12 and 13
// keep their idle pose when hit and when attacking.
constexpr std::array<SpriteRow, 39> kSpriteRows = {{
    {0, 0, 0, {10000, 10001, 10002, 10003, 10004}, kShadowStandard},
    {0, 0, 1, {10010, 10011, 10012, 10013, 10014}, kShadowWide},
    {1, 0, 0, {10100, 10101, 10102, 10103, 10104}, kShadowStandard},
    {1, 0, 1, {10110, 10111, 10112, 10113, 10114}, kShadowStandard},
    {2, 0, 0, {10200, 10201, 10202, 10203, 10204}, kShadowStandard},
    {2, 0, 1, {10210, 10211, 10212, 10213, 10214}, kShadowStandard},
    {3, 0, 0, {10300, 10301, 10302, 10303, 10304}, kShadowStandard},
    {3, 0, 1, {10310, 10311, 10312, 10313, 10314}, kShadowStandard},
    {4, 0, 0, {10400, 10401, 10402, 10403, 10404}, kShadowStandard},
    {4, 0, 1, {10410, 10411, 10412, 10413, 10414}, kShadowStandard},
    {5, 0, 0, {10500, 10501, 10502, 10503, 10504}, kShadowStandard},
    {5, 0, 1, {10510, 10511, 10512, 10513, 10514}, kShadowStandard},
    {5, 1, 0, {10500, 10501, 10502, 10503, 10504}, kShadowStandard},
    {5, 1, 1, {10560, 10561, 10562, 10563, 10564}, kShadowKind5Version1},
    {6, 0, 0, {10600, 10601, 10602, 10602, 10601}, kShadowStandard},
    {7, 0, 0, {10700, 10701, 10702, 10703, 10704}, kShadowStandard},
    {7, 0, 1, {10710, 10711, 10712, 10713, 10714}, kShadowStandard},
    {8, 0, 0, {10800, 10801, 10802, 10803, 10804}, kShadowStandard},
    {8, 0, 1, {10810, 10811, 10812, 10813, 10814}, kShadowStandard},
    {9, 0, 0, {10900, 10901, 10902, 10903, 10904}, kShadowStandard},
    {9, 0, 1, {10910, 10911, 10912, 10913, 10914}, kShadowWide},
    {10, 0, 0, {11000, 11001, 11002, 11003, 11004}, kShadowStandard},
    {10, 0, 1, {11010, 11011, 11012, 11013, 11014}, kShadowStandard},
    {11, 0, 0, {11100, 11101, 11102, 11103, 11104}, kShadowStandard},
    {11, 0, 1, {11110, 11111, 11112, 11113, 11114}, kShadowStandard},
    {12, 0, 0, {11200, 11201, 11202, 11201, 11201}, kShadowStandard},
    {13, 0, 0, {11300, 11301, 11302, 11301, 11301}, kShadowStandard},
    {14, 0, 0, {11400, 11401, 11402, 11403, 11404}, kShadowStandard},
    {14, 0, 1, {11410, 11411, 11412, 11413, 11414}, kShadowStandard},
    {15, 0, 0, {11500, 11501, 11502, 11503, 11504}, kShadowStandard},
    {15, 0, 1, {11510, 11511, 11512, 11513, 11514}, kShadowWide},
    {16, 0, 0, {11600, 11601, 11602, 11603, 11604}, kShadowStandard},
    {16, 0, 1, {11610, 11611, 11612, 11613, 11614}, kShadowStandard},
    {17, 0, 0, {11700, 11701, 11702, 11703, 11704}, kShadowStandard},
    {17, 0, 1, {11710, 11711, 11712, 11713, 11714}, kShadowStandard},
    {18, 0, 0, {11800, 11801, 11802, 11803, 11804}, kShadowStandard},
    {18, 0, 1, {11810, 11811, 11812, 11813, 11814}, kShadowStandard},
    {19, 0, 0, {11900, 11901, 11902, 11903, 11904}, kShadowStandard},
    {19, 0, 1, {11910, 11911, 11912, 11913, 11914}, kShadowStandard},
}};

// The stage goes into the suffix, after "_sp_", because the base key covers kind and version
// alone. Stage 1 with "m" ends in "_sp_1_m". The "_sp_" part also separates these keys from the
// stats in the same map.
std::string sprite_key(const plat::Value& kind, const plat::Value& stage, const plat::Value& version,
                       const char* suffix) {
  return version_row_key(kind, version, "_sp_" + key_piece(stage) + "_" + suffix);
}

}  // namespace

SpriteSet zorletkind_get_sprites(const plat::Value& kind, const plat::Value& stage, const plat::Value& version) {
  // Stage -1 marks an egg. Comparing with -0.5 splits -1 from 0 without testing a real number for
  // equality. The special egg is not told apart here, as kind, stage and version say nothing about
  // it.
  if (stage.number() < -0.5) return kPlainEggSprites;
  SpriteSet set{};
  // Each pose is looked up by itself, so a row lacking one pose would yield -1 in that place and
  // keep the others. Check an id against kNoSprite before drawing it.
  for (size_t i = 0; i < set.size(); ++i) {
    const std::string key = sprite_key(kind, stage, version, kPoseSuffixes[i]);
    set[i] = static_cast<int>(frame::zl_map_find(state().zorlet_kind_map, key, kNoSprite).real());
  }
  return set;
}

// Needs no egg test: no row has a negative stage, so the lookup misses and returns the standard
// shadow.
int zorletkind_get_shadow(const plat::Value& kind, const plat::Value& stage, const plat::Value& version) {
  const std::string key = sprite_key(kind, stage, version, "s");
  return static_cast<int>(frame::zl_map_find(state().zorlet_kind_map, key, kShadowStandard).real());
}

void zorlets_sprites_load() {
  // zorlets_load has just replaced this map when it calls here; running this earlier would add the
  // keys to a map that is about to be destroyed.
  const int map = state().zorlet_kind_map;
  for (const SpriteRow& r : kSpriteRows) {
    // Shared art is written out under each row's own keys, so a reader needs no knowledge of which
    // rows borrow. Kind 6, for example, stores 10602 under both "1" and "2".
    for (size_t i = 0; i < r.poses.size(); ++i)
      frame::zl_map_add(map, sprite_key(r.kind, r.stage, r.version, kPoseSuffixes[i]), r.poses[i]);
    frame::zl_map_add(map, sprite_key(r.kind, r.stage, r.version, "s"), r.shadow);
  }
}

}  // namespace creatures
