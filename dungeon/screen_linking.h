#pragma once
#include <vector>

#include "dungeon/floor_grid.h"
#include "dungeon/room_model.h"
#include "platform/random.h"

namespace dungeon {

// A passage opened between two neighbouring screens: the screen the walk
// came from and the one it went to.
struct ScreenLink {
  Cell from;
  Cell to;
};

// Walks the screens at random, opening a passage (exits and corridor) for
// every link, until every screen is reached. screen_models holds each
// screen's model, screen (i, j) at i * H + j (null: a screen without a model).
std::vector<ScreenLink> link_screens(FloorGrid& grid, const std::vector<const RoomModel*>& screen_models,
                                     plat::Random& rng);

// Writes the links into the minimap record (a map id): the coordinate and
// pair keys of every link and "n_links".
void write_links(int minimap, const std::vector<ScreenLink>& links);

}  // namespace dungeon
