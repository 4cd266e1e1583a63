#pragma once
#include <string>
#include <vector>

// The world graph `db_world_map`: per world its number of areas
// ("w<w>_levels"), per area its kind, label, map position, open-in-a-new-
// game flag and edges ("w<w>_l<a>_<field>"). Each edge names the
// neighbour, the map path asset the walker follows and which way that
// asset runs (+1 from this area to the neighbour, -1 the other way); every
// edge is stored at both ends. Missing keys read the caller's default.

namespace gamedata {

// Area kinds.
inline constexpr int kAreaShop = -1;
inline constexpr int kAreaDungeon = 0;
inline constexpr int kAreaLair = 1;
inline constexpr int kAreaPuzzle = 2;
inline constexpr int kAreaBoss = 3;
inline constexpr int kAreaZorletEvent = 4;
inline constexpr int kAreaMinigame = 5;

// Builds the graph, sets game_worlds and the walker's start areas, and
// sets every area's unlock flag to its default and its discovery flag to
// the opposite (a second run replaces everything).
void db_worlds_create();

// The key of a world field, "w<world>_<field>".
std::string world_key(int world, const std::string& field);
// The key of an area field, "w<world>_l<area>_<field>".
std::string world_area_key(int world, int area, const std::string& field);

// The number of areas of a world; 0 when absent.
int world_get_levels(int world);
// An area's kind; `def` when absent.
int world_area_get_kind(int world, int area, int def);
// An area's short label ("2", "S", "EX1"); `def` when absent.
std::string world_area_get_public_id(int world, int area, const std::string& def);
// An area's position in the world-map room; `def` when absent.
double world_area_get_x(int world, int area, double def);
double world_area_get_y(int world, int area, double def);
// The number of an area's edges; 0 when absent.
int world_area_get_paths(int world, int area);
// Edge i of an area: the neighbour, the path asset and its direction; -1,
// -1 and 0 when absent.
int world_area_get_path(int world, int area, int i);
int world_area_get_pathtodo(int world, int area, int i);
int world_area_get_pathkind(int world, int area, int i);
// 1 when the area is open in a new game; 0 when absent.
int world_area_get_default_playable(int world, int area);

// The label the map shows for an area: the world number + 1, a hyphen and
// the area's label ("1-2"); `missing` stands for a missing label.
std::string world_area_label(int world, int area, const std::string& missing = "?");
// The UI text key of an area's name, "level_name_w<world>_lv<area>".
std::string world_area_name_key(int world, int area);
// The UI text key of an area kind's label ("z_shop", "z_kind_dungeon" ...);
// "" for an unknown kind.
std::string world_area_kind_key(int kind);

// Whether an area is open, and whether its discovery scene is still to be
// played; 0 for an area outside the arrays.
int level_is_unlocked(int world, int area);
int level_intro_pending(int world, int area);

// One step of a walk over the map: the path asset to follow and whether it
// is followed backwards, so the joined path runs in the walking direction.
struct RouteStep {
  int from = 0;
  int to = 0;
  int path = -1;
  bool reversed = false;
};
// The steps from one area to another along the graph's edges, found by a
// depth-first search from the destination back to the start (missing edge
// fields read: neighbour -100, asset -1, direction +1); empty when they are
// the same area or not joined.
std::vector<RouteStep> world_route(int world, int from, int to);

}  // namespace gamedata
