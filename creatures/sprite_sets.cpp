#include "creatures/sprite_sets.h"

#include <string>

#include "creatures/state.h"
#include "creatures/table_keys.h"
#include "frame/keyed_map.h"

namespace creatures {

namespace {

// Key suffixes of the five poses, in set order; the shadow's is "s".
constexpr std::array<const char*, 5> kPoseSuffixes = {"m", "0", "1", "2", "3"};

struct SpriteRow {
  int kind, version, stage;
  SpriteSet poses;
  int shadow;
};

// Pose ids run 1100 + kind x 20 + version x 10 + stage x 5 + pose. Rows that
// reuse art name the shared ids: kind 5 version 1 stage 0 wears version 0's
// poses, kind 6 blinks when hit and attacks in its idle pose, kinds 12 and 13
// keep their idle pose when hit and when attacking.
constexpr std::array<SpriteRow, 39> kSpriteRows = {{
    {0, 0, 0, {1100, 1101, 1102, 1103, 1104}, kShadowStandard},
    {0, 0, 1, {1105, 1106, 1107, 1108, 1109}, kShadowWide},
    {1, 0, 0, {1120, 1121, 1122, 1123, 1124}, kShadowStandard},
    {1, 0, 1, {1125, 1126, 1127, 1128, 1129}, kShadowStandard},
    {2, 0, 0, {1140, 1141, 1142, 1143, 1144}, kShadowStandard},
    {2, 0, 1, {1145, 1146, 1147, 1148, 1149}, kShadowStandard},
    {3, 0, 0, {1160, 1161, 1162, 1163, 1164}, kShadowStandard},
    {3, 0, 1, {1165, 1166, 1167, 1168, 1169}, kShadowStandard},
    {4, 0, 0, {1180, 1181, 1182, 1183, 1184}, kShadowStandard},
    {4, 0, 1, {1185, 1186, 1187, 1188, 1189}, kShadowStandard},
    {5, 0, 0, {1200, 1201, 1202, 1203, 1204}, kShadowStandard},
    {5, 0, 1, {1205, 1206, 1207, 1208, 1209}, kShadowStandard},
    {5, 1, 0, {1200, 1201, 1202, 1203, 1204}, kShadowStandard},
    {5, 1, 1, {1215, 1216, 1217, 1218, 1219}, kShadowKind5Version1},
    {6, 0, 0, {1220, 1221, 1222, 1222, 1221}, kShadowStandard},
    {7, 0, 0, {1240, 1241, 1242, 1243, 1244}, kShadowStandard},
    {7, 0, 1, {1245, 1246, 1247, 1248, 1249}, kShadowStandard},
    {8, 0, 0, {1260, 1261, 1262, 1263, 1264}, kShadowStandard},
    {8, 0, 1, {1265, 1266, 1267, 1268, 1269}, kShadowStandard},
    {9, 0, 0, {1280, 1281, 1282, 1283, 1284}, kShadowStandard},
    {9, 0, 1, {1285, 1286, 1287, 1288, 1289}, kShadowWide},
    {10, 0, 0, {1300, 1301, 1302, 1303, 1304}, kShadowStandard},
    {10, 0, 1, {1305, 1306, 1307, 1308, 1309}, kShadowStandard},
    {11, 0, 0, {1320, 1321, 1322, 1323, 1324}, kShadowStandard},
    {11, 0, 1, {1325, 1326, 1327, 1328, 1329}, kShadowStandard},
    {12, 0, 0, {1340, 1341, 1342, 1341, 1341}, kShadowStandard},
    {13, 0, 0, {1360, 1361, 1362, 1361, 1361}, kShadowStandard},
    {14, 0, 0, {1380, 1381, 1382, 1383, 1384}, kShadowStandard},
    {14, 0, 1, {1385, 1386, 1387, 1388, 1389}, kShadowStandard},
    {15, 0, 0, {1400, 1401, 1402, 1403, 1404}, kShadowStandard},
    {15, 0, 1, {1405, 1406, 1407, 1408, 1409}, kShadowWide},
    {16, 0, 0, {1420, 1421, 1422, 1423, 1424}, kShadowStandard},
    {16, 0, 1, {1425, 1426, 1427, 1428, 1429}, kShadowStandard},
    {17, 0, 0, {1440, 1441, 1442, 1443, 1444}, kShadowStandard},
    {17, 0, 1, {1445, 1446, 1447, 1448, 1449}, kShadowStandard},
    {18, 0, 0, {1460, 1461, 1462, 1463, 1464}, kShadowStandard},
    {18, 0, 1, {1465, 1466, 1467, 1468, 1469}, kShadowStandard},
    {19, 0, 0, {1480, 1481, 1482, 1483, 1484}, kShadowStandard},
    {19, 0, 1, {1485, 1486, 1487, 1488, 1489}, kShadowStandard},
}};

std::string sprite_key(const plat::Value& kind, const plat::Value& stage, const plat::Value& version,
                       const char* suffix) {
  return version_row_key(kind, version, "_sp_" + key_piece(stage) + "_" + suffix);
}

}  // namespace

SpriteSet zorletkind_get_sprites(const plat::Value& kind, const plat::Value& stage, const plat::Value& version) {
  if (as_number(stage) < -0.5) return kPlainEggSprites;
  SpriteSet set{};
  for (size_t i = 0; i < set.size(); ++i) {
    const std::string key = sprite_key(kind, stage, version, kPoseSuffixes[i]);
    set[i] = static_cast<int>(frame::zl_map_find(state().zorlet_kind_map, key, kNoSprite).real());
  }
  return set;
}

int zorletkind_get_shadow(const plat::Value& kind, const plat::Value& stage, const plat::Value& version) {
  const std::string key = sprite_key(kind, stage, version, "s");
  return static_cast<int>(frame::zl_map_find(state().zorlet_kind_map, key, kShadowStandard).real());
}

void zorlets_sprites_load() {
  const int map = state().zorlet_kind_map;
  for (const SpriteRow& r : kSpriteRows) {
    for (size_t i = 0; i < r.poses.size(); ++i)
      frame::zl_map_add(map, sprite_key(r.kind, r.stage, r.version, kPoseSuffixes[i]), r.poses[i]);
    frame::zl_map_add(map, sprite_key(r.kind, r.stage, r.version, "s"), r.shadow);
  }
}

}  // namespace creatures
