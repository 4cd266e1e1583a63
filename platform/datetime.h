#pragma once
#include <optional>
#include <string>
#include <string_view>

// Date-times are reals counting days since 1899-12-30 00:00; the fraction is
// the time of day. A date-time is a wall-clock reading in the mode it was made
// in: in Utc mode UTC, in Local mode the process time zone's (TZ). The mode
// decides what datetime_now() reads; components are read from the number as
// it is, and datetime_local_to_utc / datetime_utc_to_local move a reading from
// one to the other (daylight saving included). Times keep fractions of a
// second, resolved to the millisecond when read back as components.

namespace plat {

// Whose wall clock datetime_now() reads.
enum class DateMode { Utc, Local };

// Sets the process-wide mode.
void datetime_set_mode(DateMode mode);
// The process-wide mode (Utc unless set).
DateMode datetime_mode();

// Makes the clock simulated, standing at the given Unix time (headless runs).
void clock_set_simulated(double unix_seconds);
// Moves a simulated clock on (the runtime calls this every frame with the
// frame's duration); the real clock ignores it.
void clock_advance(double seconds);
// Makes the clock follow the system clock again.
void clock_set_real();
// The clock's current Unix time in seconds, with fractions.
double clock_unix_now();

// The clock's current date-time in the current mode.
double datetime_now();
// The clock's current date-time as UTC or as the local wall clock, whatever
// the mode (the status bar's clock and the game day are local).
double datetime_utc_now();
double datetime_local_now();

// A date-time from its components; out-of-range ones carry over as with
// mktime (month 13 is January of the next year, hour 25 the next day).
double datetime_create(int year, int month, int day, int hour, int minute, double second);
// The components of a date-time.
int datetime_year(double dt);
int datetime_month(double dt);
int datetime_day(double dt);
int datetime_hour(double dt);
int datetime_minute(double dt);
// The whole second of the minute (fractions dropped).
int datetime_second(double dt);
// 0 Sunday .. 6 Saturday.
int datetime_weekday(double dt);
// 1 for the first of January.
int datetime_day_of_year(double dt);

// The date-time moved by n minutes, hours or days (n may be negative).
double datetime_inc_minute(double dt, double n);
double datetime_inc_hour(double dt, double n);
double datetime_inc_day(double dt, double n);

// How far b lies after a (negative when before), in minutes, hours or days.
double datetime_minute_span(double a, double b);
double datetime_hour_span(double a, double b);
double datetime_day_span(double a, double b);
// The same in calendar years: whole years count as 1 each whatever their
// length, the rest is the fraction of the year that follows.
double datetime_year_span(double a, double b);

// "2026-01-05".
std::string datetime_date_text(double dt);
// "10:00" (24-hour clock).
std::string datetime_time_text(double dt);

// A UTC date-time from a Unix time, and back.
double datetime_from_unix(double unix_seconds);
double datetime_to_unix(double dt);
// A local reading of the same moment as a UTC one, and back, in the process
// time zone.
double datetime_utc_to_local(double utc_dt);
double datetime_local_to_utc(double local_dt);

// Reads a UTC date-time written exactly as "2026-01-05T10:00:00Z" (two
// digits a field, four for the year, from 1970) as Unix seconds; nullopt for
// any other text or a date that does not exist (2026-02-31, 24:00:00).
std::optional<double> unix_time_from_utc_text(std::string_view text);

// Whether a time zone name ("Europe/Madrid", "UTC") names a zone of the
// system's zone database. Names that climb out of it or are absolute paths
// are refused.
bool time_zone_known(std::string_view name);

}  // namespace plat
