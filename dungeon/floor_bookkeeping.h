#pragma once
#include <initializer_list>
#include <string>

#include "platform/sprite.h"

// What taking or seeing a floor object writes down: its keys in the
// floor's objects record, its screen's counts on the minimap, the toast
// over the walker and the tally of what was picked up on this floor.
namespace dungeon {

// Deletes the keys "<kind>_<n><field>" of one object from the objects record.
void erase_object_keys(const std::string& kind, int n, std::initializer_list<const char*> fields);
// Adds delta to the minimap count "<x>_<y>_<what>" of the screen holding
// a room point.
void minimap_count_add(double x, double y, const std::string& what, int delta);
// Whether the floor is the shrine room (which keeps no floor records).
bool in_shrine_room();
// Shows a pickup's toast about 40 pixels above the walker, a little
// jittered, with an icon (its frame `icon_frame`) left of the text.
void pickup_toast(const std::string& text, const std::string& sub_text, const plat::Sprite* icon, int icon_frame = 0);

// How many coins, chests and eggs were picked up on the current floor.
struct FloorTaken {
  int coins = 0;
  int chests = 0;
  int eggs = 0;
};
// The tally of the floor whose controller is in the room now; a new
// floor controller starts a fresh one.
FloorTaken& floor_taken();

}  // namespace dungeon
