#pragma once
#include <string>

// How old an inbox entry is, as the rows and the detail view say it:
// "right now" under 7 minutes, then minutes, one hour, hours, yesterday,
// days, the month and day within the year, and the date after that.
// Every age is taken between two UTC readings, so it is the same in every
// time zone; the month, day and date shown are the stamp's local ones.

namespace online {

// The age text of a UTC stamp at the UTC time `now`. A stamp in the
// future (a clock set back) reads as the youngest age.
std::string age_text(double stamp_utc, double now_utc);

// The UTC moment of a record's "_time": news are stamped with the local
// time of their arrival, every other kind in UTC.
double notification_time_utc(int record);

// The age text of a record now.
std::string notification_age_text(int record);

}  // namespace online
