#pragma once
#include <string>

// The names of the game's control flags. Every flag in use is set to 1 once
// and read with the default 0; numbered names carry whole numbers written
// without decimals.

namespace startup::flags {

// Tutorial bubbles shown (there is no tutorial 4).
inline constexpr const char* kTutorial0 = "g_tutorial_0";  // hatching
inline constexpr const char* kTutorial1 = "g_tutorial_1";  // first team figure
inline constexpr const char* kTutorial2 = "g_tutorial_2";  // creature hub button
inline constexpr const char* kTutorial3 = "g_tutorial_3";  // right-hand home buttons
inline constexpr const char* kTutorial5 = "g_tutorial_5";  // shop buy button
inline constexpr const char* kTutorial6 = "g_tutorial_6";  // items screen
inline constexpr const char* kTutorial7 = "g_tutorial_7";  // first egg picked up
inline constexpr const char* kTutorial8 = "g_tutorial_8";  // Zorlet list order
// The trader has welcomed the player.
inline constexpr const char* kShopWelcome = "shop_welcome";
// Floors above 1 and above 2 have been generated.
inline constexpr const char* kFirstDungeonFloor = "first_dungeon_floor";
inline constexpr const char* kSecondDungeonFloor = "second_dungeon_floor";
// The shrine room's bell scene has run.
inline constexpr const char* kStoryVar0 = "story_var_0";

// Shrine s (0 to 3) has been activated: "shrine_enabled_<s>".
std::string shrine_enabled(int shrine);
// The fight of area a of world w has been won: "zorlet_fight_<w>_<a>".
std::string zorlet_fight(int world, int area);

}  // namespace startup::flags
