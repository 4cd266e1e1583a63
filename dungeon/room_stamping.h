#pragma once
#include <array>
#include <vector>

#include "dungeon/floor_grid.h"
#include "dungeon/room_model.h"
#include "platform/random.h"

namespace dungeon {

// A decoration placed on the floor: its pixel in the room and decor id.
struct PlacedDecor {
  int x = 0;
  int y = 0;
  int decor_obj = -1;
};

// What stamping leaves for the later stages: the model of each screen and
// the candidate cells of every kind, in the order they were collected.
struct StampedFloor {
  // Index into the admitted models per screen, screen (i, j) at i * H + j;
  // -1 where no model was admitted.
  std::vector<int> screen_model;
  std::array<std::vector<Cell>, kSpotKinds> candidates;
  std::vector<PlacedDecor> decors;

  std::vector<Cell>& candidates_of(Spot s) { return candidates[static_cast<int>(s)]; }
  const std::vector<Cell>& candidates_of(Spot s) const { return candidates[static_cast<int>(s)]; }
};

// Stamps a model drawn from the admitted ones into every screen, marks what
// blocks and collects the candidates; coin markers are kept with chance 40 %.
// With no admitted model the screens stay empty.
StampedFloor stamp_rooms(FloorGrid& grid, const std::vector<RoomModel>& models, plat::Random& rng);

// Writes the placed decorations into the floor's objects record (a map id).
void write_decors(int objects, const std::vector<PlacedDecor>& decors);

}  // namespace dungeon
