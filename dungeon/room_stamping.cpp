/*
 * Fills a floor by drawing one room model for each screen and copying it in at that screen's
 * origin. The tiles go into the grid, blocking cells where their depth says so, and the markers
 * become candidate cells and decorations in the StampedFloor. Model picks and coin chances share
 * one random source, so the order of screens and steps decides which floor a given sequence of
 * numbers makes. Decorations reach the objects record separately, through write_decors.
 */
#include "dungeon/room_stamping.h"

#include <algorithm>
#include <string>

#include "dungeon/room_model_record.h"
#include "frame/keyed_map.h"
#include "platform/log.h"
#include "platform/rounding.h"

namespace dungeon {

namespace {

// Chance in percent that a coin marker becomes a coin seed on this floor.
constexpr double kCoinSeedChance = 40;
// Screen models are drawn over slightly less than the whole count, so the
// index never reaches it.
constexpr double kModelDrawSpan = 0.999999;

// A tile side shorter than half a cell rounds to 0, and such a tile blocks nothing.
int cells_of(int pixels) { return static_cast<int>(plat::round_half_even(static_cast<double>(pixels) / kCellPixels)); }

void block_tile_area(FloorGrid& grid, Cell at, const ModelTile& t) {
  const int w = cells_of(t.width);
  const int h = cells_of(t.height);
  // A tile may reach past the grid's edge; the cells outside are skipped and the rest still
  // blocked.
  for (int y = at.y; y < at.y + h; ++y)
    for (int x = at.x; x < at.x + w; ++x)
      if (grid.inside({x, y})) grid.block({x, y});
}

void stamp_tiles(FloorGrid& grid, Cell origin, const RoomModel& m) {
  for (const ModelTile& t : m.tiles) {
    const Cell at{origin.x + t.cell.x, origin.y + t.cell.y};
    if (depth_blocks(t.depth)) block_tile_area(grid, at, t);
    // Added whether or not it blocks. Grid cells do not count the frame round the floor, so the
    // frame is added when turning them into room pixels.
    grid.add_tile({t.set, t.left, t.top, t.width, t.height, (kFrameCellsX + at.x) * kCellPixels,
                   (kFrameCellsY + at.y) * kCellPixels, t.depth});
  }
}

void collect_spots(StampedFloor& out, Cell origin, const RoomModel& m, Spot kind) {
  for (const Cell& c : m.spot(kind)) out.candidates_of(kind).push_back({origin.x + c.x, origin.y + c.y});
}

// Works in pixels from the screen pitch, not from the origin cell, because a decoration's position
// is already in pixels.
void place_decors(StampedFloor& out, Cell screen, const RoomModel& m) {
  for (const ModelDecor& d : m.decors)
    out.decors.push_back({kFrameCellsX * kCellPixels + kScreenPitchW * kCellPixels * screen.x + d.x,
                          kFrameCellsY * kCellPixels + kScreenPitchH * kCellPixels * screen.y + d.y, d.decor_obj});
}

void collect_coin_seeds(StampedFloor& out, Cell origin, const RoomModel& m, plat::Random& rng) {
  // Each marker takes its own draw, kept or not, so the number of draws depends on how many coin
  // markers the picked model has.
  for (const Cell& c : m.spot(Spot::Coin))
    if (rng.real(100) < kCoinSeedChance) out.candidates_of(Spot::Coin).push_back({origin.x + c.x, origin.y + c.y});
}

// Markers in collection order: every candidate kind up to the walker starts,
// then the decorations, then the coin seeds.
void collect_markers(StampedFloor& out, Cell screen, const RoomModel& m, plat::Random& rng) {
  const Cell origin = FloorGrid::screen_origin(screen);
  for (int s = 0; s < kSpotKinds; ++s)
    if (static_cast<Spot>(s) != Spot::Coin) collect_spots(out, origin, m, static_cast<Spot>(s));
  place_decors(out, screen, m);
  collect_coin_seeds(out, origin, m, rng);
}

}  // namespace

StampedFloor stamp_rooms(FloorGrid& grid, const std::vector<RoomModel>& models, plat::Random& rng) {
  StampedFloor out;
  // -1 means no model; it remains on every screen when there are no models, and then no random
  // number is drawn either.
  out.screen_model.assign(static_cast<size_t>(grid.screens_w()) * grid.screens_h(), -1);
  if (models.empty()) {
    plat::log_line("floor: no room model is admitted on this floor; its screens stay empty");
    return out;
  }
  const int n = static_cast<int>(models.size());
  for (int i = 0; i < grid.screens_w(); ++i)
    for (int j = 0; j < grid.screens_h(); ++j) {
      // Cutting off the fraction gives the models equal shares: with 3 models a draw of 1.7 picks
      // index 1. The min still holds the index in range.
      const int pick = std::min(n - 1, static_cast<int>(rng.real(kModelDrawSpan * n)));
      // Stored column by column: on a floor 3 screens wide and 2 high, screen (2, 1) is at 2 * 2 +
      // 1 = 5. Readers must use the same formula.
      out.screen_model[static_cast<size_t>(i) * grid.screens_h() + j] = pick;
      stamp_tiles(grid, FloorGrid::screen_origin({i, j}), models[pick]);
      collect_markers(out, {i, j}, models[pick], rng);
    }
  return out;
}

void write_decors(int objects, const std::vector<PlacedDecor>& decors) {
  // Numbers the entries from 0 in vector order, giving keys such as "decor_0_x"; no count is
  // written with them.
  for (size_t n = 0; n < decors.size(); ++n) {
    const std::string k = "decor_" + std::to_string(n);
    frame::zl_map_add(objects, k + "_x", decors[n].x);
    frame::zl_map_add(objects, k + "_y", decors[n].y);
    frame::zl_map_add(objects, k + "_obj", decors[n].decor_obj);
  }
}

}  // namespace dungeon
