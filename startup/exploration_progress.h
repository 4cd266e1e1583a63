#pragma once
#include <string>

namespace startup {

// How far the player has explored a world, as the world map's plate shows
// it: points for every Zorlet kind and stage of the first floor's egg
// catalogue registered in the Zorldex, for every enabled shrine, every
// first-floor event done, the boss area opened and its fight won.
struct ExplorationPoints {
  int points = 0;
  int maximum = 0;
};

// The points and their maximum (325 with the shipped tables).
ExplorationPoints exploration_points(int world);
// The percentage: min(100, floor(100 x points / maximum)); 0 when the
// maximum is 0.
int exploration_percentage(int world);
// The percentage as shown: the number followed by "%".
std::string exploration_percentage_text(int world);

}  // namespace startup
