#pragma once

namespace dungeon {

// The platform path of a world-map path asset (0 to 10), read from
// "assets/paths/" at its first use; -1 when the number names no asset or
// its file is missing or malformed (logged once per lookup that fails).
int map_path_asset(int number);

// Joins the route from one area of a world to another into `path_found`
// (open, smooth, precision 4): the edges' assets in walking order, each
// walked backwards where its direction value is above 0. The assets are
// left exactly as they were. The previous joined path is deleted first;
// `path_found` is -1 when no edge was found (also for the same area).
void map_search_path(int world, int start_area, int destination_area);

// Deletes the joined route, if any (the map does so when its room ends).
void map_path_clear();

}  // namespace dungeon
