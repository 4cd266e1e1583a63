#pragma once

// The two unread flags and the badges they light: `unread_notifications`
// on the creature-menu button of the home, the world map and the dungeon
// floor, `unread_notifications_real` on the creature hub's notification
// button. Opening the hub clears the first, opening the inbox the second.

namespace online {

// Raises both flags and lights the badges of those buttons on screen now;
// buttons made later take the flags when they are made.
void button_notify();

}  // namespace online
