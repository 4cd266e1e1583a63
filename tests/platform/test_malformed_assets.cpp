/*
 * Gives broken path, room and sprite descriptions to their loaders and checks that each is refused
 * with a reason that names the field. Paths and rooms are parsed straight from text and report
 * through an error string; sprite entries go through a manifest file on disk and report through
 * the log. The manifest test changes the process-wide game directory, assets and log mode, and
 * puts them back at the end. The last test checks the memory used by masks when a sprite claims
 * far more than its picture holds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/assets.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "platform/path.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "tests/support/test_env.h"

namespace {

// A malformed asset file is refused with the loader's documented failure
// and a reason naming the field, never an exception out of the loader.
struct MalformedCase {
  const char* text;
  // Looked for as a substring of the reason, so it can be a bare field name or a place such as
  // points[1], with indexes counted from zero.
  const char* names;  // what the reason must name
};

TEST(MalformedAssets, PathsAreRefusedNamingTheField) {
  // A missing field and one of the wrong type both name the field. 1e300 is a valid JSON number,
  // so it has to be refused by range and not by type.
  const MalformedCase cases[] = {
      {R"({"points":[[0,0],[1,1]],"closed":1})", "closed"},
      {R"({"points":[[0,0],[1,1]],"smooth":"yes"})", "smooth"},
      {R"({"points":[[0,0],[1,1]],"precision":"4"})", "precision"},
      {R"({"points":[[0,0],[1,1]],"precision":1e300})", "precision"},
      {R"({"points":[[0,0],["1",1]]})", "points[1]"},
      {R"({"points":[[0,0],[1,1,"fast"]]})", "points[1]"},
      {R"({"points":{}})", "points"},
      {R"({"closed":true})", "points"},
      {R"([1,2])", "top level"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(plat::path_parse(c.text, &error), -1) << c.text;
    EXPECT_NE(error.find(c.names), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(MalformedAssets, RoomsAreRefusedNamingTheField) {
  // The first tile row is one item short, with seven where the next has eight; that one has the
  // right length but a size out of range. Nested problems name the outer place first, as in
  // tiles[0]: height.
  const MalformedCase cases[] = {
      {R"({"name":1})", "name"},
      {R"({"name":"r","width":"640"})", "width"},
      {R"({"name":"r","width":1e300})", "width"},
      {R"({"name":"r","speed":0})", "speed"},
      {R"({"name":"r","background_color":-1})", "background_color"},
      {R"({"name":"r","background_color":"#zz0000"})", "background_color"},
      {R"({"name":"r","show_background_color":1})", "show_background_color"},
      {R"({"name":"r","view":{"x":"0"}})", "view: x"},
      {R"({"name":"r","tiles":[["img",0,0,16,16,0,0]]})", "tiles[0]"},
      {R"({"name":"r","tiles":[["img",0,0,16,1e300,0,0,0]]})", "tiles[0]"},
      {R"({"name":"r","tiles":[{"image":"img","width":16}]})", "tiles[0]: height"},
      {R"({"name":"r","tiles":{}})", "tiles"},
      {R"({"name":"r","instances":[{"kind":"k","fields":[1]}]})", "instances[0]: fields"},
      {R"({"name":"r","instances":[{"x":1}]})", "instances[0]: kind"},
      {R"({"name":"r","backgrounds":[{"layer":8}]})", "backgrounds[0]: layer"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(plat::room_parse(c.text, &error).has_value()) << c.text;
    EXPECT_NE(error.find(c.names), std::string::npos) << c.text << " gave: " << error;
  }
}

// A manifest with one malformed entry: the load reports failure and logs
// the file and the field; the well-formed entries still load.
TEST(MalformedAssets, AManifestEntryIsRefusedNamingTheFileAndTheField) {
  const MalformedCase cases[] = {
      {R"("frames":"3")", "sprite spr_bad: frames"},
      {R"("frames":0)", "sprite spr_bad: frames"},
      {R"("frames":1e12)", "sprite spr_bad: frames"},
      {R"("width":-5)", "sprite spr_bad: width"},
      {R"("precise":"true")", "sprite spr_bad: precise"},
      {R"("file":7)", "sprite spr_bad: file"},
      {R"("bbox":[0,0,"9",9])", "sprite spr_bad: bbox"},
      {R"("bbox":[0,0,9])", "sprite spr_bad: bbox"},
      {R"("xorigin":null)", "sprite spr_bad: xorigin"},
  };
  // Kept so that the directory can be put back for the tests that follow.
  const std::string old_game = plat::game_dir();
  const std::string dir = testenv::fresh_dir("malformed-manifest");
  std::filesystem::create_directories(dir + "assets/sprites");
  plat::set_game_dir(dir);
  plat::log_set_quiet(true);
  for (const auto& c : cases) {
    const std::string manifest = dir + "assets/sprites/sprites.json";
    FILE* f = std::fopen(manifest.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Each case is one field, inserted as the whole body of spr_bad. For example, "frames":0 gives
    // {"spr_good":{"frames":2},"spr_bad":{"frames":0}}.
    std::fprintf(f, R"({"spr_good":{"frames":2},"spr_bad":{%s}})", c.text);
    std::fclose(f);
    // Clears the sprites and log lines of the previous case, either of which could otherwise
    // satisfy the checks below.
    plat::assets_reset();
    plat::log_clear();

    EXPECT_FALSE(plat::assets_load_manifests()) << c.text;
    EXPECT_EQ(plat::sprite_names(), std::vector<std::string>{"spr_good"}) << c.text;
    bool named = false;
    // File and field must stand in the same log line; two lines with one of them each don't count.
    for (const auto& line : plat::log_lines())
      named |= line.find(manifest) != std::string::npos && line.find(c.names) != std::string::npos;
    EXPECT_TRUE(named) << c.text << ": no log line names " << manifest << " and " << c.names;
  }
  plat::assets_reset();
  plat::log_set_quiet(false);
  plat::set_game_dir(old_game);
}

// Frame sizes and counts far beyond the picture cost no more memory than
// the picture itself.
TEST(MalformedAssets, PreciseMasksNeverOutgrowTheirPicture) {
  const std::string png = testenv::fresh_dir("masks") + "strip.png";
  // Four by two pixels of four bytes each, all 255, so every pixel is opaque.
  ASSERT_TRUE(plat::image_write_png(png, std::vector<uint8_t>(4 * 2 * 4, 255), 4, 2));
  plat::Sprite s;
  s.name = "spr_oversized";
  s.file = png;
  s.precise = true;
  // Taken at face value, these sizes ask for 4096 * 16384 * 16384 mask cells, about a million
  // million.
  s.frames = 4096;
  s.width = s.height = 16384;
  ASSERT_TRUE(plat::sprite_load_masks(s));
  std::size_t bytes = 0;
  for (const auto& m : s.masks) bytes += m.size();
  // At most one byte for each of the picture's eight pixels.
  EXPECT_LE(bytes, 4u * 2u);
  EXPECT_TRUE(s.hit(0, 0, 0));
  // The first frame starts on an opaque pixel and is hit, while the last one lies wholly outside
  // the picture and must miss without reading past the stored masks.
  EXPECT_FALSE(s.hit(4095, 0, 0));
}

}  // namespace
