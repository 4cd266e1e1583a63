#pragma once

namespace online {

// Gives the home menu's festival tile the festival screen and adds the
// screen's dump field `festival_screen`.
void connect_festival_screen();

}  // namespace online
