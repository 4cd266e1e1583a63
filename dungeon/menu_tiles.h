#pragma once
#include <cstddef>
#include <string>

#include "frame/boton_menu.h"

// The look the menus over the world map and the floors share: tiles in two
// columns 150 GUI units either side of the centre, in rows 80 units apart
// from the bottom up (tile i in row i / 2, even tiles on the left), each
// row sliding in after 6, 4 and 2 units; and round buttons in the bottom
// corners.
namespace dungeon {

// The opacity of a tile or button that cannot be pressed.
inline constexpr double kTileDimmed = 0.5;

// Tile i of a menu owned by `owner`, just in front of the menu's depth;
// dimmed when it is not `enabled`.
frame::BotonMenu* menu_tile_new(plat::InstanceId owner, double depth, std::size_t i, const std::string& title,
                                const std::string& sub, const char* icon, const std::string& command, bool enabled);

// The bottom corners of the GUI.
enum class Corner { Left, Right };
// A button in the bottom right corner (close) or the bottom left (back).
frame::Boton* menu_corner_button_new(plat::InstanceId owner, double depth, Corner corner, const char* icon,
                                     const std::string& command);

}  // namespace dungeon
