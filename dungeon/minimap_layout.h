#pragma once
#include <vector>

// What the minimap shows, read once from the floor's minimap record and
// laid out in GUI units: the screens of the floor on a grid of 82 units
// centred on the GUI's horizontal centre and on the height 240, the links
// the walker has crossed, and where the walker is.
namespace dungeon {

// The marks a screen can carry, in the order they are read and laid from
// right to left.
enum class MinimapMark { Chest, Egg, Stairs };

// The most screens read across and down: more than any floor has, so a
// damaged record never draws off the screen or loops for long.
inline constexpr int kMinimapMaxAcross = 10;
inline constexpr int kMinimapMaxDown = 6;

// The grid's pitch and its centre height.
inline constexpr double kMinimapPitch = 82;
inline constexpr double kMinimapCentreY = 240;
// The first mark's offset from the screen's centre and the step leftwards
// to the next; the avatar's lift on a screen with marks.
inline constexpr double kMarkFirstDx = 19;
inline constexpr double kMarkDy = 20;
inline constexpr double kMarkStep = 19;
inline constexpr double kAvatarLift = 5;

// One mark as drawn: its kind and GUI place.
struct MinimapMarkPlace {
  MinimapMark mark;
  double gui_x = 0, gui_y = 0;
};

// One screen of the floor: where it stands on the grid and in the GUI,
// whether the walker has been there, and its marks from right to left.
struct MinimapScreen {
  int x = 0, y = 0;  // in screens
  bool visited = false;
  double gui_x = 0, gui_y = 0;
  std::vector<MinimapMarkPlace> marks;
};

// One passage between two screens, drawn only once the walker has crossed
// it.
struct MinimapLink {
  double gui_x = 0, gui_y = 0;  // the midpoint of the two screens
  double angle = 0;             // 90 between screens side by side, else 0
  bool visited = false;
};

// The whole floor as the minimap shows it.
struct MinimapLayout {
  int w = 0, h = 0;
  std::vector<MinimapScreen> screens;  // row by row, x fastest
  std::vector<MinimapLink> links;
  int current_x = 0, current_y = 0;
  // Where the walker's avatar is drawn; false when its screen lies off the
  // floor (a damaged record), and then it is not drawn.
  bool avatar_shown = false;
  double avatar_gui_x = 0, avatar_gui_y = 0;
};

// The GUI place of screen (i, j) of a W x H floor with the GUI's
// horizontal centre at `centre_x`.
double minimap_screen_x(int i, int w, double centre_x);
double minimap_screen_y(int j, int h);

// Reads the minimap record (a map id; every missing key reads 0) and lays
// it out about `centre_x`.
MinimapLayout read_minimap(int minimap, double centre_x);

}  // namespace dungeon
