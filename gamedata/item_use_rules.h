#pragma once
#include <string>

// Whether an item of a given kind may be used or sold where the player is.
// Each answers the empty text when the action is allowed, else the UI text
// of the refusal. Neither looks at the count held or at the Zorlets.

namespace gamedata {

// The refusal to use an item of the kind in the current room; "" allows.
std::string inventory_itemuse_is_possible(double kind);
// The refusal to sell an item of the kind; "" allows.
std::string inventory_itemsell_is_possible(double kind);

}  // namespace gamedata
