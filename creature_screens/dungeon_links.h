#pragma once

namespace creature_screens {

// Gives the world map the creature hub and the growth ceremony.
void connect_to_dungeon();

}  // namespace creature_screens
