#pragma once

namespace creature_screens {

// Gives start-up the maker of Zorlet figures by kind (the introduction's
// starters).
void connect_to_startup();

}  // namespace creature_screens
