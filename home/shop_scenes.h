#pragma once
#include <string>
#include <vector>

// The trader's scenes: which one a visit opens with, and what each says
// and shows line by line.

namespace home {

// The scenes, the greetings first and the goodbye last.
enum class ShopScene {
  Intro,
  Standard,
  Monday,
  Tuesday,
  Wednesday,
  Thursday,
  Friday,
  Saturday,
  Sunday,
  Halloween,
  Bye,
};

// The picture a line shows: the trader's normal or happy one.
enum class TraderPicture { Normal, Happy };

// A picture and the frame it rests on once the line is shown (0 mouth
// open, 1 closed).
struct TraderPose {
  TraderPicture picture = TraderPicture::Normal;
  int rest_frame = 1;
};

// One scene: its lines (UI text keys; `named` marks those that carry the
// player's name), a pose per line and the pose kept after the talk.
struct SceneScript {
  std::vector<const char*> lines;
  std::vector<bool> named;
  std::vector<TraderPose> poses;
  TraderPose after;
  // Whether the scene records the day of its greeting when it starts.
  bool records_day = false;
};

// The script of a scene.
const SceneScript& scene_script(ShopScene scene);

// The scene a visit opens with, from the game day (a local date-time moved
// back 6 hours), whether the intro has been seen and the day of the year of
// the last recorded greeting: the intro first, then the greeting of the day
// (31 October before any weekday), then the standard greeting.
ShopScene shop_get_scene(double game_day, bool welcome_seen, double last_shop_day);

// The game day of a local date-time: the day turns at 06:00.
double shop_game_day(double local_now);

// A line's text: its key's text, with the player's name put in when named.
std::string scene_line_text(const SceneScript& script, size_t line, const std::string& rescuer);

}  // namespace home
