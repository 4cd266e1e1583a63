#pragma once
#include <initializer_list>
#include <string>

#include "platform/sprite.h"

// What taking or seeing a floor object writes down: its keys in the
// floor's objects record, its screen's counts on the minimap and the toast
// over the walker; and what the record says was picked up on this floor.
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
  bool operator==(const FloorTaken&) const = default;
};
// What the current floor's objects record counts as taken: the empty slots
// of its coins, chests and eggs (what is taken loses its keys but keeps its
// number), so the count survives the floor's store and restore. All 0
// without a record; the shrine room's chest is in none.
FloorTaken floor_taken();

}  // namespace dungeon
