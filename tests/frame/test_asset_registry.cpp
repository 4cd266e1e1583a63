// The numbered-asset table against the generated game folder: every number
// must reach a real file, and the frame counts, origins and sizes that the
// screens rely on must hold.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame/asset_registry.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/json.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

// Loads the asset manifests once for the whole suite, so the TEST_F cases share one read-only set
// of sprites and fonts. The plain TEST suites below do without it: they ask only the number
// tables, or open asset files by path themselves.
class AssetRegistry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The reset comes before the load so that the suite starts from the manifests, not from
    // sprites that earlier tests in the same process registered.
    plat::assets_reset();
    ASSERT_TRUE(plat::assets_load_manifests());
  }
  static void TearDownTestSuite() { plat::assets_reset(); }

  // Throws on an unknown name because a gtest ASSERT can't be used in a function that returns a
  // value. The exception fails the calling test and names the sprite.
  static const plat::Sprite& sprite(const std::string& name) {
    const plat::Sprite* s = plat::sprite(name);
    if (!s) throw std::runtime_error("no sprite " + name);
    return *s;
  }
};

// Frames lie side by side in one image, so the file is width times frames wide but only one frame
// high. For example, spr_zorldex_stat_bar with 6 frames of 390 x 18 needs an image of 2340 x 18.
TEST_F(AssetRegistry, EveryNumberedSpriteIsAStripOfTheManifestSize) {
  auto entries = frame::sprite_entries();
  // Without a lower bound, an empty or cut-off table would pass, since the loop would have little
  // or nothing to check.
  ASSERT_GT(entries.size(), 500u);
  for (const auto& e : entries) {
    const plat::Sprite* s = plat::sprite(e.name);
    // An ASSERT, since the lines below dereference the sprite; the first missing one ends the
    // test.
    ASSERT_NE(s, nullptr) << e.number << " " << e.name;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::image_read_rgba(s->file, rgba, w, h)) << s->file;
    EXPECT_EQ(w, s->width * s->frames) << e.name;
    EXPECT_EQ(h, s->height) << e.name;
    // The box edge is the index of the last column inside, not a width, so the largest valid value
    // is one less than the frame width.
    EXPECT_LE(s->box_right(), s->width - 1) << e.name;
  }
}

TEST_F(AssetRegistry, NamesAndNumbersMapBothWays) {
  std::set<std::string> names;
  for (const auto& e : frame::sprite_entries()) {
    // insert reports false in second when the name is already in the set, which means that two
    // numbers share a name and the lookup by name could return only one of them.
    EXPECT_TRUE(names.insert(e.name).second) << "two numbers for " << e.name;
    EXPECT_EQ(frame::sprite_id(e.name), e.number) << e.name;
    EXPECT_STREQ(frame::sprite_name(e.number), e.name);
  }
  EXPECT_EQ(frame::sprite_id("spr_no_such_picture"), -1);
  EXPECT_EQ(frame::sprite_name(-1), nullptr);
  // Numbering has gaps: 7 is a plausible number but has no sprite, and the lookup must answer
  // nullptr just as it does for a negative number.
  EXPECT_EQ(frame::sprite_name(7), nullptr);
}

// Pins number and name pairs as literals. The two-way test above would still pass if two entries
// swapped numbers; this one would not.
TEST_F(AssetRegistry, NumbersTheGameTablesUseNameTheRightPictures) {
  struct Case {
    int id;
    const char* name;
  } cases[] = {{6, "spr_shadow"},         {40, "spr_home_backdrop_a"},      {73, "spr_icon_cancel"},
               {75, "spr_icon_zorlets"},   {76, "spr_icon_settings"},        {77, "spr_icon_ok"},
               {82, "spr_icon_zorldex"},   {94, "spr_icon_items"},           {99, "spr_icon_notifications"},
               {105, "spr_icon_back"},     {222, "spr_sparkle_small_pink"},  {223, "spr_sparkle_small_orange"},
               {261, "spr_shop_row"},      {267, "spr_icon_level_up"},       {384, "spr_icon_rescuer_card"},
               {396, "spr_sparkle_large_pink"}, {397, "spr_sparkle_large_orange"}};
  for (const auto& c : cases) EXPECT_STREQ(frame::sprite_name(c.id), c.name) << c.id;
}

// Code that picks a frame by index depends on these counts, so they are compared exactly. Only the
// flames and the bubble at the end may have more frames than the minimum of two.
TEST_F(AssetRegistry, FrameCountsTheScreensRelyOn) {
  struct Case {
    const char* name;
    int frames;
  } cases[] = {{"spr_item_icons", 30},         {"spr_item_thumbs", 30},       {"sp_elements", 14},
               {"spr_skill_icons", 27},        {"spr_stage_icons", 5},         {"spr_avatar_icons", 10},
               {"spr_avatar_portraits", 10},   {"spr_kb_key", 2},              {"spr_wait_icon", 2},
               {"spr_slot_frame", 3},         {"sp_battle_cursor", 2},        {"spr_shop_row", 3},
               {"spr_sacred_pillar", 4},       {"spr_do_special_chest", 2},    {"spr_do_special_rock", 2},
               {"spr_status_panel", 2},        {"spr_status_bar_frame", 2},    {"spr_battle_status_panel", 2},
               {"spr_battle_bar_frame", 2},    {"spr_list_info_panel", 3},     {"spr_tile_frame", 3},
               {"spr_zorldex_stat_bar", 6},    {"spr_chip_particle", 2},       {"spr_spark", 2},
               {"spr_popup_panel", 2},         {"sp_chroma_shine", 3},         {"spr_bp_crystals", 3},
               {"spr_rescuer_xl_0", 3},        {"spr_map_place", 3},           {"spr_like_button", 3}};
  for (const auto& c : cases) EXPECT_EQ(sprite(c.name).frames, c.frames) << c.name;
  for (const char* t : {"spr_trader_normal", "spr_trader_eyes", "spr_trader_back", "spr_trader_happy"}) {
    EXPECT_EQ(sprite(t).frames, 2) << t;
  }
  for (const char* f : {"spr_bp_flames", "spr_bp_bubble"}) EXPECT_GE(sprite(f).frames, 2) << f;
}

TEST_F(AssetRegistry, EveryButtonBackHasItsThreeFrames) {
  int buttons = 0;
  for (const auto& e : frame::sprite_entries()) {
    // Comparing the first 10 characters accepts every name that begins with spr_button, whatever
    // follows; the hatch plate has to match in full.
    if (std::strncmp(e.name, "spr_button", 10) != 0 && std::strcmp(e.name, "spr_hatch_plate") != 0) continue;
    ++buttons;
    EXPECT_EQ(sprite(e.name).frames, 3) << e.name;
  }
  // Guards the filter itself: if the names stopped matching the prefix, the loop would check
  // nothing and still pass.
  EXPECT_GE(buttons, 14);
}

// A height of -1 in the table means that the height is not checked for that bar.
TEST_F(AssetRegistry, BarImagesAreAsLongAsTheirFullBar) {
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {{"sp_hp_bar_battle", 344, 8}, {"sp_ap_bar_battle", 68, 8},  {"sp_exp_bar_battle", 425, 8},
               {"spr_detail_bar", 508, -1},  {"spr_tile_bar_hp", 342, 8},  {"spr_tile_bar_ap", 66, 8},
               {"spr_tile_bar_long", 425, 8}, {"spr_status_bar_hp", 267, 8}, {"spr_status_bar_ap", 66, 8},
               {"spr_status_bar_egg", 348, 8}, {"spr_gfx_fill", 702, -1},   {"spr_zorldex_stat_bar", 390, 18}};
  for (const auto& c : cases) {
    EXPECT_EQ(sprite(c.name).width, c.width) << c.name;
    if (c.height > 0) {
      EXPECT_EQ(sprite(c.name).height, c.height) << c.name;
    }
    // With the origin at column 0, stretching or shortening the bar horizontally leaves its left
    // end in place.
    EXPECT_EQ(sprite(c.name).xorigin, 0) << c.name << " grows from its left end";
  }
}

// Copies of a layer join without a gap or overlap only when they are placed one image width apart,
// so the width has to equal the distance after which the picture repeats.
TEST_F(AssetRegistry, RepeatingLayersHaveTheirPeriodAsWidth) {
  EXPECT_EQ(sprite("spr_battle_bg_0_1").width, 700);
  EXPECT_EQ(sprite("spr_map_clouds").width, 700);
  EXPECT_EQ(sprite("spr_home_layer_sky").width, 512);
  // Set 1 borrows layers 1 and 2 of set 0; set 2 has all seven of its own.
  EXPECT_EQ(frame::sprite_id("spr_battle_bg_1_1"), -1);
  for (int layer = 0; layer <= 6; ++layer) {
    EXPECT_NE(frame::sprite_id("spr_battle_bg_2_" + std::to_string(layer)), -1) << layer;
  }
}

// The feet of a figure are its origin: the lowest opaque row sits on it and
// the figure stands over it.
void expect_feet_origin(const plat::Sprite& s) {
  // Rows count downwards. With the origin at row 100, the lowest opaque row must lie between 90
  // and 110, and the highest must be above row 80.
  EXPECT_NEAR(s.yorigin, s.box_bottom(), 10) << s.name;
  EXPECT_LT(s.box_top(), s.yorigin - 20) << s.name;
  EXPECT_GT(s.xorigin, s.box_left()) << s.name;
  EXPECT_LT(s.xorigin, s.box_right()) << s.name;
}

// Goes through all 80 combinations of kind, version and stage and checks those that exist. The
// poses share origin and width so that swapping one for another doesn't make the figure jump.
TEST_F(AssetRegistry, ZorletFiguresStandOnTheirOriginAndShareIt) {
  int rows = 0;
  for (int kind = 0; kind < 20; ++kind) {
    for (int version = 0; version < 2; ++version) {
      for (int stage = 0; stage < 2; ++stage) {
        if (!frame::zorlet_row_exists(kind, version, stage)) continue;
        ++rows;
        auto set = frame::zorlet_sprite_set(kind, version, stage);
        // Slot 1 of the set is the normal pose, the reference for the others; slot 0 is the small
        // picture, which has its own origin and is checked separately below.
        const plat::Sprite& normal = sprite(frame::sprite_name(set[1]));
        EXPECT_GE(normal.frames, 2) << normal.name << " idles";
        for (int pose = 1; pose < 5; ++pose) {
          const plat::Sprite& s = sprite(frame::sprite_name(set[static_cast<size_t>(pose)]));
          expect_feet_origin(s);
          EXPECT_EQ(s.xorigin, normal.xorigin) << s.name;
          EXPECT_EQ(s.yorigin, normal.yorigin) << s.name;
          EXPECT_EQ(s.width, normal.width) << s.name;
        }
        const plat::Sprite& mini = sprite(frame::sprite_name(set[0]));
        // Dividing by 2.0 keeps the half pixel of an odd width: 33 columns need an origin of 16.5,
        // not 16.
        EXPECT_EQ(mini.xorigin, mini.width / 2.0) << mini.name << " is centred";
        EXPECT_NE(plat::sprite(frame::sprite_name(frame::zorlet_shadow_sprite(kind, version, stage))), nullptr);
      }
    }
  }
  // Proves that the existence check did not skip rows it should have let through; adding or
  // removing a row means changing this number.
  EXPECT_EQ(rows, 39);
  for (const char* figure : {"spr_egg_figure", "spr_special_egg_figure", "spr_monster_normal", "spr_walker_0_down_stand",
                             "spr_rescuer_xl_3", "spr_mannequin_stand", "spr_trader_normal"}) {
    expect_feet_origin(sprite(figure));
  }
}

// Some rows reuse sprites, either from another version or for several poses of their own. Kind 5
// shows both sides of the first rule: version 1 equals version 0 at stage 0, but differs in every
// slot at stage 1.
TEST(AssetRegistryZorlets, SetsFollowTheSharingRules) {
  using frame::ZorletPose;
  auto pose = [](int k, int v, int s, ZorletPose p) { return frame::zorlet_pose_sprite(k, v, s, p); };
  EXPECT_EQ(frame::zorlet_sprite_set(5, 1, 0), frame::zorlet_sprite_set(5, 0, 0));
  for (int p = 0; p < 5; ++p) {
    EXPECT_NE(frame::zorlet_sprite_set(5, 1, 1)[static_cast<size_t>(p)], frame::zorlet_sprite_set(5, 0, 1)[static_cast<size_t>(p)]);
  }
  EXPECT_EQ(pose(6, 0, 0, ZorletPose::Damage), pose(6, 0, 0, ZorletPose::Eyes));
  EXPECT_EQ(pose(6, 0, 0, ZorletPose::Attack), pose(6, 0, 0, ZorletPose::Normal));
  for (int kind : {12, 13}) {
    EXPECT_EQ(pose(kind, 0, 0, ZorletPose::Damage), pose(kind, 0, 0, ZorletPose::Normal)) << kind;
    EXPECT_EQ(pose(kind, 0, 0, ZorletPose::Attack), pose(kind, 0, 0, ZorletPose::Normal)) << kind;
    EXPECT_NE(pose(kind, 0, 0, ZorletPose::Eyes), pose(kind, 0, 0, ZorletPose::Normal)) << kind;
  }
  // A row that does not exist gives -1 in all five slots, while its shadow falls back to the
  // standard one. The cases mix absent rows within range with a kind or stage out of range.
  const std::array<int, 5> none{-1, -1, -1, -1, -1};
  struct Missing {
    int kind, version, stage;
  } missing[] = {{6, 0, 1}, {12, 0, 1}, {13, 0, 1}, {3, 1, 0}, {0, 0, 2}, {20, 0, 0}, {-1, 0, 0}};
  for (const auto& m : missing) {
    EXPECT_EQ(frame::zorlet_sprite_set(m.kind, m.version, m.stage), none) << m.kind << " " << m.version << " " << m.stage;
    EXPECT_EQ(frame::zorlet_shadow_sprite(m.kind, m.version, m.stage), frame::sprite_ids::kShadow);
  }
  std::set<int> distinct;
  for (int k = 0; k < 20; ++k) {
    for (int v = 0; v < 2; ++v) {
      for (int s = 0; s < 2; ++s) {
        for (int id : frame::zorlet_sprite_set(k, v, s)) {
          // Leaves out the -1 of absent rows, which would otherwise count as one more sprite.
          if (id >= 0) distinct.insert(id);
        }
      }
    }
  }
  // The sum fits the rules above: 37 rows of version 0 with 5 slots make 185, less 2 repeats for
  // each of kinds 6, 12 and 13 is 179, and the 5 separate sprites of kind 5, version 1, stage 1
  // make 184.
  EXPECT_EQ(distinct.size(), 184u);
}

// Three different shadows are told apart by comparison: the standard one, a wide one shared by
// kinds 0, 9 and 15 at stage 1, and one used by kind 5 in version 1.
TEST(AssetRegistryZorlets, ShadowsAndEggs) {
  const int standard = frame::sprite_ids::kShadow;
  const int wide = frame::zorlet_shadow_sprite(0, 0, 1);
  EXPECT_NE(wide, standard);
  EXPECT_EQ(frame::zorlet_shadow_sprite(9, 0, 1), wide);
  EXPECT_EQ(frame::zorlet_shadow_sprite(15, 0, 1), wide);
  int own = frame::zorlet_shadow_sprite(5, 1, 1);
  EXPECT_NE(own, standard);
  EXPECT_NE(own, wide);
  EXPECT_EQ(frame::zorlet_shadow_sprite(5, 0, 1), standard);
  EXPECT_EQ(frame::zorlet_shadow_sprite(0, 0, 0), standard);
  EXPECT_EQ(frame::zorlet_shadow_sprite(7, 0, 1), standard);
  for (bool special : {false, true}) {
    auto eggs = frame::egg_sprite_set(special);
    EXPECT_NE(eggs[0], eggs[1]);
    // Eggs have a single figure, so all four pose slots hold the same sprite and code that asks
    // for any pose still gets a picture.
    for (int i = 2; i < 5; ++i) EXPECT_EQ(eggs[static_cast<size_t>(i)], eggs[1]);
    EXPECT_NE(frame::sprite_name(eggs[0]), nullptr);
  }
  EXPECT_NE(frame::egg_sprite_set(true)[1], frame::egg_sprite_set(false)[1]);
}

TEST_F(AssetRegistry, DecorMasksArePreciseAndFitTheirPieces) {
  struct Case {
    const char* mask;
    std::vector<const char*> pieces;
  } cases[] = {{"spr_decor_mask_furniture", {"spr_decor_furniture_0", "spr_decor_furniture_1", "spr_decor_furniture_2"}},
               {"spr_decor_mask_furniture_3", {"spr_decor_furniture_3"}},
               {"spr_decor_mask_furniture_4", {"spr_decor_furniture_4"}},
               {"spr_decor_mask_furniture_5", {"spr_decor_furniture_5"}},
               {"spr_decor_mask_plant_0", {"spr_decor_plant_0"}},
               {"spr_decor_mask_toy", {"spr_decor_toy_0", "spr_decor_toy_1"}},
               {"spr_decor_mask_toy_2", {"spr_decor_toy_2"}},
               {"spr_decor_mask_toy_3", {"spr_decor_toy_3"}},
               {"spr_decor_mask_carpet", {"spr_decor_carpet_0", "spr_decor_carpet_4"}}};
  for (const auto& c : cases) {
    const plat::Sprite& mask = sprite(c.mask);
    EXPECT_TRUE(mask.precise) << c.mask;
    // hit reads the mask pixels, so they must be loaded before the two probes below.
    ASSERT_TRUE(plat::sprite_load_masks(mask)) << c.mask;
    // One probe just above the origin must hit and the top left corner must miss; a mask that is
    // wholly empty or wholly filled fails one of them.
    EXPECT_TRUE(mask.hit(0, static_cast<int>(mask.xorigin), static_cast<int>(mask.yorigin) - 4)) << c.mask;
    EXPECT_FALSE(mask.hit(0, 0, 0)) << c.mask;
    for (const char* p : c.pieces) {
      // One mask can serve several pieces, so each piece must have its size and vertical origin
      // for the mask to line up with the drawing.
      EXPECT_EQ(sprite(p).width, mask.width) << p;
      EXPECT_EQ(sprite(p).height, mask.height) << p;
      EXPECT_EQ(sprite(p).yorigin, mask.yorigin) << p;
    }
  }
}

// Reads a WAV file's format fields; false when it is not mono 16-bit PCM.
bool read_wav(const std::string& path, int& rate, size_t& data_bytes) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
  // The size test comes first, so every fixed offset read below stays inside the 44-byte header. A
  // file with another chunk ahead of its data is refused too.
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVEfmt ", 8)) return false;
  // Values are little-endian. The casts to uint8_t stop bytes from 0x80 up turning negative; the
  // bytes 0x22 0x56 give 0x5622, which is 22050.
  auto u16 = [&b](size_t at) { return static_cast<int>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8); };
  auto u32 = [&](size_t at) { return static_cast<size_t>(u16(at)) | static_cast<size_t>(u16(at + 2)) << 16; };
  if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16 || std::memcmp(b.data() + 36, "data", 4)) return false;
  rate = static_cast<int>(u32(24));
  data_bytes = u32(40);
  // The declared data must really be in the file, which catches a truncated one; extra bytes after
  // the data are accepted.
  return data_bytes > 0 && data_bytes + 44 <= b.size();
}

TEST(AssetRegistrySounds, EveryNumberedSoundIsAWavFile) {
  for (const auto& e : frame::sound_entries()) {
    int rate = 0;
    size_t bytes = 0;
    ASSERT_TRUE(read_wav(plat::game_path(std::string("assets/sounds/") + e.name + ".wav"), rate, bytes)) << e.name;
    EXPECT_EQ(rate, 22050) << e.name;
    // Mono 16-bit sound takes two bytes per sample, so at 22050 samples a second the limit of 2.0
    // seconds is 88200 bytes.
    double seconds = static_cast<double>(bytes) / 2 / rate;
    if (!frame::is_music_track(e.number)) {
      EXPECT_LE(seconds, 2.0) << e.name << " is a short effect";
    } else if (e.number != 1) {
      EXPECT_GE(seconds, 2.5) << e.name << " loops over whole bars";
    }
  }
  int rate = 0;
  size_t sting = 0, loop = 0;
  ASSERT_TRUE(read_wav(plat::game_path(std::string("assets/sounds/") + frame::sound_name(1) + ".wav"), rate, sting));
  ASSERT_TRUE(read_wav(plat::game_path(std::string("assets/sounds/") + frame::sound_name(0) + ".wav"), rate, loop));
  // Byte counts can stand for durations here because both files have the same sample format and,
  // by the loop above, the same rate.
  EXPECT_LT(sting, loop) << "the battle's opening sting is shorter than its loop";
}

// The 9 music tracks, 28 effects and 4 gaps (7, 15, 17 and 31) account for each number from 0 to
// 40, so a new sound in a gap or a changed kind shows up here.
TEST(AssetRegistrySounds, EveryNumberThePlayCallsUseIsPresent) {
  const std::set<int> music{0, 1, 2, 11, 12, 21, 22, 35, 36};
  const std::set<int> effects{3, 4, 5, 6, 8, 9, 10, 13, 14, 16, 18, 19, 20, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34, 37, 38, 39, 40};
  for (int n : music) {
    ASSERT_NE(frame::sound_name(n), nullptr) << n;
    EXPECT_TRUE(frame::is_music_track(n)) << n;
  }
  for (int n : effects) {
    ASSERT_NE(frame::sound_name(n), nullptr) << n;
    EXPECT_FALSE(frame::is_music_track(n)) << n;
  }
  for (int n : {7, 15, 17, 31, -1, 99}) EXPECT_EQ(frame::sound_name(n), nullptr) << n;
}

TEST(AssetRegistryRooms, TemplatesShrineAndUnknownRooms) {
  std::set<std::string> templates;
  for (int room = 4; room <= 27; ++room) {
    const char* n = frame::room_name(room);
    ASSERT_NE(n, nullptr) << room;
    templates.insert(n);
  }
  // Rooms 4 to 27 are 24 numbers, so a set of 24 names means that no two of them share a template.
  EXPECT_EQ(templates.size(), 24u);
  EXPECT_STREQ(frame::room_name(33), "rm_sanctuary");
  EXPECT_EQ(frame::room_name(34), nullptr);
  EXPECT_EQ(frame::room_name(-1), nullptr);
}

// Reads a path asset's points.
std::vector<std::pair<double, double>> path_points(int n) {
  std::ifstream in(plat::game_path(std::string("assets/paths/") + frame::path_name(n) + ".json"));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  int map = plat::json_decode_map(text);
  std::vector<std::pair<double, double>> out;
  // Text that can't be decoded gives an empty list, which the caller's check for at least two
  // points turns into a failure.
  if (map < 0) return out;
  const plat::ValueList* points = plat::list_get(plat::map_get(map)->child_list("points"));
  for (int i = 0; points && i < points->size(); ++i) {
    // Each point is a list holding x and then y. An entry that is a map is looked up as -1
    // instead, and the null check below guards against a lookup that finds no list.
    const plat::ValueList* p = plat::list_get(points->child_map(i) >= 0 ? -1 : points->child_list(i));
    if (p) out.emplace_back(p->at(0).real(), p->at(1).real());
  }
  // The points are read through the decoded map, so it is destroyed only after they have been
  // copied out.
  plat::map_destroy(map);
  return out;
}

// Direction matters: a path stored backwards fails. The ends also chain, as path 1 stops at (237,
// 129), where paths 2 and 3 begin.
TEST(AssetRegistryPaths, EachPathRunsBetweenItsAreasTheWayItIsWalked) {
  struct Case {
    int path;
    double x0, y0, x1, y1;
  } cases[] = {{0, 166, 151, 180, 214}, {1, 166, 151, 237, 129}, {2, 237, 129, 282, 206}, {3, 237, 129, 300, 84},
               {4, 282, 206, 312, 143}, {5, 312, 143, 374, 181}, {6, 374, 181, 427, 104}, {7, 427, 104, 512, 151},
               {8, 512, 151, 468, 210}, {9, 512, 151, 542, 120}, {10, 542, 120, 621, 168}};
  for (const auto& c : cases) {
    auto pts = path_points(c.path);
    // Must stop the test on failure, as front and back are undefined on an empty vector.
    ASSERT_GE(pts.size(), 2u) << c.path;
    EXPECT_NEAR(pts.front().first, c.x0, 1) << c.path;
    EXPECT_NEAR(pts.front().second, c.y0, 1) << c.path;
    EXPECT_NEAR(pts.back().first, c.x1, 1) << c.path;
    EXPECT_NEAR(pts.back().second, c.y1, 1) << c.path;
  }
  EXPECT_EQ(frame::path_name(11), nullptr);
}

// Follows each number through the whole chain, from name to loaded font to a face file on disk,
// since any link could be broken while the others hold.
TEST_F(AssetRegistry, FontsZeroToEightResolveToShippedFaces) {
  for (int n = 0; n <= 8; ++n) {
    const char* name = frame::font_name(n);
    ASSERT_NE(name, nullptr) << n;
    const plat::Font* f = plat::font(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_TRUE(fs::exists(f->file)) << f->file;
    EXPECT_GE(f->size, 16) << name;
  }
  EXPECT_EQ(frame::font_name(9), nullptr);
}

TEST_F(AssetRegistry, TileSetsHoldTheCellsTheFloorFrameUses) {
  const plat::Sprite& master = sprite(frame::tileset_name(9));
  // A cell 32 pixels wide that starts at x 44 ends at 76, so a narrower image would cut it off;
  // the wall set needs 196 x 156 by the same sum.
  EXPECT_GE(master.width, 44 + 32);
  const plat::Sprite& wall = sprite(frame::tileset_name(12));
  EXPECT_GE(wall.width, 164 + 32);
  EXPECT_GE(wall.height, 124 + 32);
  EXPECT_EQ(frame::tileset_name(10), nullptr);
}

}  // namespace
