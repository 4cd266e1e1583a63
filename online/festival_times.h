#pragma once
#include <string>

#include "online/age_bands.h"

// The time texts of the festival screen: the time a festival has left
// (against the UTC clock, as its end is UTC) and the age of its first-seen
// stamp (a local reading, aged against the local clock).

namespace online {

// Whether a festival ending at `end_utc` is still open at `now_utc`.
bool festival_open(double end_utc, double now_utc);

// The time left as the screen words it: an amount taken up to the next
// whole number and the UI text key of its unit.
struct TimeLeft {
  bool open = false;  // false from the end on
  int amount = 0;
  const char* unit = "";  // "tk_minutes", "tk_hours" or "tk_days"
};
TimeLeft festival_time_left(double end_utc, double now_utc);
// "s_endtime" filled with the time left, or "s_closed_event" from the end on.
std::string festival_time_left_text(double end_utc, double now_utc);

// The age of a first-seen stamp (local readings); `right_now_minutes` is
// where "right now" ends (1.5 in list rows, 6.5 in the festival
// description).
Age festival_age(double seen_local, double now_local, double right_now_minutes);
std::string festival_age_text(double seen_local, double now_local, double right_now_minutes);

}  // namespace online
