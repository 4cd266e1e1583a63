// Room tiles on screen: drawn deepest first whatever order they were added
// in, the order following every addition and removal, and a tile outside
// the view drawn once the view reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/image_io.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kViewW = 64, kViewH = 48;
constexpr uint8_t kRed[3] = {255, 0, 0}, kBlue[3] = {0, 0, 255}, kGreen[3] = {0, 255, 0};

// A 48 x 16 tile set: red, blue and green 16-pixel squares.
const plat::Sprite* tile_set() {
  // Four bytes per pixel, row by row, with full opacity.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) {
      const uint8_t* c = x < 16 ? kRed : x < 32 ? kBlue : kGreen;
      rgba.insert(rgba.end(), {c[0], c[1], c[2], 255});
    }
  const std::string file = testenv::fresh_dir("tile_drawing") + "tiles.png";
  EXPECT_TRUE(plat::image_write_png(file, rgba, 48, 16));
  plat::Sprite s;
  s.name = "spr_tile_drawing";
  s.file = file;
  s.width = 48;
  s.height = 16;
  return plat::sprite_add(s);
}

// The colour is the index of a square in the tile set: 0 red, 1 blue, 2 green. It picks the left
// edge, so 2 starts at pixel 32.
plat::Tile tile(int colour, double x, double y, double depth) {
  plat::Tile t;
  t.image = "spr_tile_drawing";
  t.left = 16 * colour;
  t.width = t.height = 16;
  t.x = x;
  t.y = y;
  t.depth = depth;
  return t;
}

// Draws a room into a 64 x 48 output and reads pixels back. View, surface and GUI have the same
// size, so an output pixel is a room pixel shifted by the view's position.
class TileDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::assets_reset();
    tile_set();
    plat::RoomDef r;
    r.name = "rmTileDrawing";
    r.width = 512;
    r.height = 48;
    r.view = plat::View{0, 0, kViewW, kViewH, 0, true};
    // The red tile every test starts with covers 8 to 24 both ways, so pixel (12, 12) lies in it.
    r.tiles = {tile(0, 8, 8, 100)};
    plat::room_add(r);
    backend = std::make_unique<plat::Backend>(plat::BackendOptions{true, kViewW, kViewH, "t", plat::Drawing::Pixman});
    rt.set_gfx(backend->gfx());
    rt.start_room(r.name);
    rt.set_surface_size(kViewW, kViewH);
    rt.set_gui_size(kViewW, kViewH);
  }
  void TearDown() override { plat::assets_release_gpu(); }

  // The colour at a pixel of the output after one frame.
  std::vector<int> colour_at(int x, int y) {
    // Changes to tiles or view show only in a newly drawn frame, so each reading runs one first.
    rt.frame(1.0 / 60);
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    EXPECT_TRUE(backend->gfx()->read_output(out, w, h));
    // Four bytes per pixel in rows of w pixels; the fourth byte is left out of the result.
    const size_t i = static_cast<size_t>((y * w + x) * 4);
    return {out[i], out[i + 1], out[i + 2]};
  }

  // Declared before the runtime so that it is destroyed after it: the runtime holds the gfx that
  // belongs to this backend.
  std::unique_ptr<plat::Backend> backend;
  plat::Runtime rt;
};

const std::vector<int> red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, black{0, 0, 0};

// All tiles lie on the same spot, so the colour read is that of the smallest depth: 10 green, 100
// red, 500 blue, and black with none left.
TEST_F(TileDrawing, TheShallowerTileIsOnTopAfterEveryChange) {
  EXPECT_EQ(colour_at(12, 12), red);
  const int64_t deep = rt.tile_add(tile(1, 8, 8, 500));
  EXPECT_EQ(colour_at(12, 12), red) << "a deeper tile added later is drawn under";
  const int64_t top = rt.tile_add(tile(2, 8, 8, 10));
  EXPECT_EQ(colour_at(12, 12), green);
  EXPECT_TRUE(rt.tile_delete(top));
  EXPECT_EQ(colour_at(12, 12), red);
  // Takes only the tile at depth 100; the blue one under the same point stays.
  EXPECT_EQ(rt.tile_delete_at(12, 12, 100), 1);
  EXPECT_EQ(colour_at(12, 12), blue);
  EXPECT_TRUE(rt.tile_delete(deep));
  EXPECT_EQ(colour_at(12, 12), black);
  rt.tile_add(tile(2, 8, 8, 10));
  rt.tiles_clear();
  EXPECT_EQ(colour_at(12, 12), black);
}

TEST_F(TileDrawing, ATileBeyondTheViewShowsOnceTheViewReachesIt) {
  rt.tile_add(tile(1, 400, 8, 100));
  EXPECT_EQ(colour_at(12, 12), red);
  // The tile at 400 now appears at 400 - 392 = 8, so pixel 12 is blue, and the red tile is out of
  // view on the left.
  rt.view().x = 392;
  EXPECT_EQ(colour_at(12, 12), blue);
  // The view starts at 412 and the tile ends at 416, so output columns 0 to 3 are blue and column
  // 5 is empty.
  rt.view().x = 400 + 16 - 4;  // the tile's last four columns
  EXPECT_EQ(colour_at(1, 12), blue);
  EXPECT_EQ(colour_at(5, 12), black);
}

}  // namespace
