/*
 * Places the menus' tiles and corner buttons at fixed distances from the centre and edges of the
 * GUI. Both functions let the frame create the button, then set its depth one below the menu's so
 * that it is drawn in front.
 */
#include "dungeon/menu_tiles.h"

#include "platform/assets.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr double kColumnOffset = 150;
constexpr double kBottomRowY = 365;
constexpr double kRowStep = 80;
constexpr double kFirstRowDelay = 6;
constexpr double kRowDelayStep = 2;
constexpr double kButtonsY = 440;
constexpr double kButtonInset = 40;

}  // namespace

frame::BotonMenu* menu_tile_new(plat::InstanceId owner, double depth, std::size_t i, const std::string& title,
                                const std::string& sub, const char* icon, const std::string& command, bool enabled) {
  // Tile 3, for example, lands in row 1 on the right: 150 right of the centre, at y 365 - 80 =
  // 285, with a delay of 6 - 2 = 4.
  const int row = static_cast<int>(i / 2);
  const double x = plat::rt().gui_width() / 2 + (i % 2 == 0 ? -kColumnOffset : kColumnOffset);
  frame::BotonMenu* tile =
      frame::boton_menu_new(owner, x, kBottomRowY - kRowStep * row, 1, title, 1, command,
                            kFirstRowDelay - kRowDelayStep * row, plat::sprite(icon), sub);
  tile->depth = depth - 1;
  if (!enabled) tile->alpha_factor = kTileDimmed;
  return tile;
}

frame::Boton* menu_corner_button_new(plat::InstanceId owner, double depth, Corner corner, const char* icon,
                                     const std::string& command) {
  const bool right = corner == Corner::Right;
  // In a GUI 800 units wide the right button sits at x 760 and the left one at 40.
  frame::Boton* b = frame::boton_new(owner, right ? plat::rt().gui_width() - kButtonInset : kButtonInset, kButtonsY,
                                     right ? -1 : 1, plat::sprite(icon), 1, command, 1);
  b->depth = depth - 1;
  return b;
}

}  // namespace dungeon
