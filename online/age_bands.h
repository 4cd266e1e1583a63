#pragma once
#include <string>

// How old a stamp is, as the inbox and the festival screen word it:
// "right now", then minutes, one hour, hours, yesterday, days, the month
// and day within the year, and the date after that. The places differ in
// when "right now" ends and in the clock their stamps are read on, which
// their AgeRule holds.

namespace online {

// The clock of a stamp and of "now". Ages on the UTC clock are the same in
// every time zone, and their month, day and date are the stamp's local
// ones; local readings are aged and dated as they stand.
enum class AgeClock { Utc, Local };

// "Right now" holds below `right_now_below` minutes, the minutes first
// taken to the nearest whole number (halves to even) when `nearest_whole`.
struct AgeRule {
  double right_now_below;
  bool nearest_whole;
  AgeClock clock;
};

// The age as a text key and the number it shows ("%TIME%", or the day of
// the month with "s_monthday_style"); the key is "" for the date, which is
// that of `stamp_local`.
struct Age {
  const char* key = "";
  int amount = 0;
  int month = 0;  // for "s_monthday_style"
  double stamp_local = 0;
};

// The age of `stamp` at `now`, both on the rule's clock. A stamp in the
// future (a clock set back) reads as the youngest age.
Age age_of(double stamp, double now, const AgeRule& rule);

// The age as the screen shows it.
std::string age_words(const Age& age);

}  // namespace online
