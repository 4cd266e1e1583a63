#pragma once

namespace creature_screens {

// Gives start-up the maker of Zorlet figures by kind (the introduction's
// starters), names its overlays for the state dump and adds the Zorldex's
// counters to it.
void connect_to_startup();

}  // namespace creature_screens
