/*
 * Gives the floor tables the weekday of the frame clock's time and the test for kind 14's days.
 */
#include "gamedata/game_day.h"

#include "frame/obj_menu_bar.h"
#include "platform/datetime.h"

namespace gamedata {

int game_day_weekday() { return plat::datetime_weekday(frame::zl_current_time_normalyzed()); }

bool kind14_weekday(int weekday) { return weekday == 3 || weekday == 5 || weekday == 6; }

}  // namespace gamedata
