#pragma once

// The weekday of the game day (local time minus 6 hours, so a day turns at
// 06:00), which some floor tables follow.

namespace gamedata {

// The game day's weekday, 0 Sunday .. 6 Saturday.
int game_day_weekday();
// Wednesday, Friday and Saturday: the days kind 14 roams the dungeon.
bool kind14_weekday(int weekday);

}  // namespace gamedata
