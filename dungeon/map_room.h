#pragma once

namespace plat {
class Runtime;
}

namespace dungeon {

// The world map room's own content, made by its creation code once the
// world graph is built: one place for each of the areas 0 to 9 at the
// area's map position, of the kind its area wants, given its area; and
// the decorative Zorlet at elevation 30 walking a map path over and over
// at 0.25 a unit.
void map_room_place_areas(plat::Runtime& rt);

// The number of areas with a place in the map room (0 to this - 1).
inline constexpr int kMapPlacedAreas = 10;

// The area whose discovery the map plays next: the first area, in area
// order, that is open and still marked. An open, marked area without a
// place in the room has its mark cleared on the way, as nothing could show
// it. -1 when none is left.
int map_next_discovery(int world);
// Starts the discovery of an area: it becomes `area_discovering_id` and
// every place runs its discovery event (only that area's place acts).
void map_discover_area(int area);
// The discovered place has answered: its area's mark is cleared and no
// discovery runs any more.
void map_discovery_done(int world);

// Every place shows its area button, but the one under the avatar.
void map_places_show_buttons();

}  // namespace dungeon
