/*
 * Converts between day-count reals, Unix seconds and calendar fields, and supplies the current
 * time from a real or simulated clock. Component readers first round the real to whole
 * milliseconds and split it into day and time of day; the day then goes through integer calendar
 * arithmetic. Building a date takes the opposite path, through a day number plus a fraction. Clock
 * and mode are process-wide values shared by every caller, and advancing the clock has an effect
 * only after it was made simulated. Zone offsets come from the C library.
 */
#include "platform/datetime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace plat {

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kMsPerHour = 3600000;
constexpr int64_t kMsPerMinute = 60000;
constexpr double kSecondsPerDay = 86400.0;
// 1970-01-01 counted from 1899-12-30.
constexpr int64_t kUnixEpochDay = 25569;

struct ClockState {
  bool simulated = false;
  double unix_seconds = 0.0;
};

ClockState& clock_state() {
  static ClockState c;
  return c;
}

DateMode& mode_ref() {
  static DateMode m = DateMode::Utc;
  return m;
}

// Rounds the quotient down, where C++ division rounds toward zero. Moments before an epoch depend
// on it: -1 ms must fall on day -1 with 86399999 ms elapsed, not on day 0 with a negative time.
int64_t floor_div(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1970-01-01 to a proleptic Gregorian date (month 1..12), by
// counting whole 400-year eras from 0000-03-01.
int64_t days_from_civil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last,
  // where it shifts no other month.
  y -= m <= 2;
  const int64_t era = floor_div(y, 400);
  const int64_t yoe = y - era * 400;
  // Months are numbered from March as 0, and (153 * n + 2) / 5 gives the days before month n: 0
  // for March, 31 for April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

// The inverse of days_from_civil, using the same eras and March-based years; a change to one has
// to be matched in the other.
Civil civil_from_days(int64_t z) {
  z += 719468;
  const int64_t era = floor_div(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. Day 1460 of an era is the leap day closing
  // year 3; uncorrected it would give year 4, but (1460 - 1) / 365 gives 3.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// A date-time split into its day (counted from 1899-12-30) and the
// milliseconds into that day. Rounding to the millisecond keeps 10:00 from
// reading as 09:59:59.999 after the binary fraction.
struct Split {
  int64_t day;
  int64_t ms;
};

int64_t to_ms(double dt) {
  // Infinities and NaN read as 1899-12-30 00:00, because llround has no defined result for them.
  if (!std::isfinite(dt)) return 0;
  return std::llround(dt * static_cast<double>(kMsPerDay));
}

// The time of day is never negative, even for dates before day 0: -0.25 becomes day -1 at 64800000
// ms, which is 18:00.
Split split(double dt) {
  int64_t total = to_ms(dt);
  int64_t day = floor_div(total, kMsPerDay);
  return {day, total - day * kMsPerDay};
}

Civil civil_of(double dt) { return civil_from_days(split(dt).day - kUnixEpochDay); }

// The day of a date, months carrying over into years and days into months.
int64_t day_number(int64_t year, int month, int day) {
  // Month 13 adds one year and becomes month 1; month 0 takes one off and becomes 12. The day is
  // added afterwards as a plain offset, so it may be zero, negative or past the month's end.
  year += floor_div(month - 1, 12);
  int m = static_cast<int>(month - 1 - floor_div(month - 1, 12) * 12) + 1;
  return days_from_civil(year, m, 1) + (day - 1) + kUnixEpochDay;
}

// The moment `years` calendar years after `ms`, in milliseconds.
int64_t add_years_ms(int64_t ms, int64_t years) {
  // The time of day is kept. 29 February moved to a common year lands on 1 March, since day_number
  // carries the extra day over.
  int64_t day = floor_div(ms, kMsPerDay);
  Civil c = civil_from_days(day - kUnixEpochDay);
  return day_number(c.year + years, c.month, c.day) * kMsPerDay + (ms - day * kMsPerDay);
}

double real_clock_unix() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Seconds the process time zone is ahead of UTC at a Unix time.
long local_offset_at(std::time_t t) {
  // localtime_r isn't required to read TZ itself, so this picks up its current value first.
  tzset();
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}

// The digits of text[at, at + count) as a number; -1 when any is no digit.
int digits_at(std::string_view text, size_t at, size_t count) {
  // The caller must make sure that at + count lies within the text.
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// A name that stays inside the zone database: parts between slashes that
// are neither empty, "." nor "..".
bool is_safe_zone_name(std::string_view name) {
  // The bound includes name.size(), so an empty name or one ending in a slash yields a final empty
  // part and is refused; a leading slash does so at the first part.
  for (size_t start = 0; start <= name.size();) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string zone_database_dir() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? std::string(dir) : std::string("/usr/share/zoneinfo");
}

// A compiled zone file starts with the magic "TZif".
bool is_zone_file(const std::string& path) {
  struct stat st {};
  // A region directory such as "Europe" passes the name check, and is turned down here for not
  // being a regular file.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "TZif";
}

}  // namespace

std::optional<double> unix_time_from_utc_text(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
  // The shape serves as a mask: '0' marks a place for a digit, and any other character must match
  // exactly. Checking the length first keeps every later index in range.
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
  const int year = digits_at(text, 0, 4), month = digits_at(text, 5, 2), day = digits_at(text, 8, 2);
  const int hour = digits_at(text, 11, 2), minute = digits_at(text, 14, 2), second = digits_at(text, 17, 2);
  // These lower bounds also catch the -1 that digits_at returns for a non-digit.
  if (year < 1970 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return std::nullopt;
  // A day past the month's end comes back as another date.
  const int64_t days = days_from_civil(year, month, day);
  // 2026-02-31 counts on to 3 March, so the round trip exposes it.
  const Civil back = civil_from_days(days);
  if (back.year != year || back.month != month || back.day != day) return std::nullopt;
  return static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second);
}

bool time_zone_known(std::string_view name) {
  // Accepted without looking at the disk, so it holds even where no zone database is installed.
  if (name == "UTC") return true;
  return is_safe_zone_name(name) && is_zone_file(zone_database_dir() + "/" + std::string(name));
}

void datetime_set_mode(DateMode mode) { mode_ref() = mode; }
DateMode datetime_mode() { return mode_ref(); }

void clock_set_simulated(double unix_seconds) { clock_state() = {true, unix_seconds}; }

void clock_advance(double seconds) {
  if (clock_state().simulated) clock_state().unix_seconds += seconds;
}

void clock_set_real() { clock_state() = {}; }

double clock_unix_now() {
  return clock_state().simulated ? clock_state().unix_seconds : real_clock_unix();
}

double datetime_utc_now() { return datetime_from_unix(clock_unix_now()); }
double datetime_local_now() { return datetime_utc_to_local(datetime_utc_now()); }

double datetime_now() { return mode_ref() == DateMode::Local ? datetime_local_now() : datetime_utc_now(); }

double datetime_create(int year, int month, int day, int hour, int minute, double second) {
  // The time needs no carrying of its own: hour 25 makes 90000 seconds, which is more than a day
  // and moves the sum into the next date.
  double seconds = hour * 3600.0 + minute * 60.0 + second;
  return static_cast<double>(day_number(year, month, day)) + seconds / kSecondsPerDay;
}

int datetime_year(double dt) { return static_cast<int>(civil_of(dt).year); }
int datetime_month(double dt) { return civil_of(dt).month; }
int datetime_day(double dt) { return civil_of(dt).day; }
int datetime_hour(double dt) { return static_cast<int>(split(dt).ms / kMsPerHour); }
int datetime_minute(double dt) { return static_cast<int>(split(dt).ms % kMsPerHour / kMsPerMinute); }
int datetime_second(double dt) { return static_cast<int>(split(dt).ms % kMsPerMinute / 1000); }

int datetime_weekday(double dt) {
  // Day 0, 1899-12-30, was a Saturday.
  int64_t day = split(dt).day;
  // A floored remainder keeps the result in 0..6 for negative days too: day 0 gives 6, day 1 gives
  // 0, and day -1 gives 5, a Friday.
  return static_cast<int>(day + 6 - floor_div(day + 6, 7) * 7);
}

int datetime_day_of_year(double dt) {
  int64_t day = split(dt).day;
  Civil c = civil_from_days(day - kUnixEpochDay);
  return static_cast<int>(day - day_number(c.year, 1, 1)) + 1;
}

double datetime_inc_minute(double dt, double n) { return dt + n / 1440.0; }
double datetime_inc_hour(double dt, double n) { return dt + n / 24.0; }
double datetime_inc_day(double dt, double n) { return dt + n; }

double datetime_minute_span(double a, double b) { return (b - a) * 1440.0; }
double datetime_hour_span(double a, double b) { return (b - a) * 24.0; }
double datetime_day_span(double a, double b) { return b - a; }

double datetime_year_span(double a, double b) {
  // Swapping the arguments lets the rest assume that a is not later than b, and makes the span
  // exactly antisymmetric.
  if (b < a) return -datetime_year_span(b, a);
  int64_t from = to_ms(a);
  int64_t to = to_ms(b);
  int64_t years = civil_of(b).year - civil_of(a).year;
  // The difference in year numbers is one too many when the last anniversary is still ahead. From
  // 2025-03-01 to 2026-01-05 it starts at 1, drops to 0, and the result is 310 / 365, about 0.85.
  if (add_years_ms(from, years) > to) --years;
  int64_t start = add_years_ms(from, years);
  int64_t end = add_years_ms(from, years + 1);
  return static_cast<double>(years) +
         static_cast<double>(to - start) / static_cast<double>(end - start);
}

std::string datetime_date_text(double dt) {
  Civil c = civil_of(dt);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d", static_cast<long long>(c.year), c.month, c.day);
  return buf;
}

std::string datetime_time_text(double dt) {
  char buf[16];
  // Seconds are dropped, not rounded, though the millisecond rounding still applies: 0.4 ms before
  // 10:00 prints as "10:00".
  std::snprintf(buf, sizeof buf, "%02d:%02d", datetime_hour(dt), datetime_minute(dt));
  return buf;
}

double datetime_from_unix(double unix_seconds) {
  return static_cast<double>(kUnixEpochDay) + unix_seconds / kSecondsPerDay;
}

double datetime_to_unix(double dt) {
  return (dt - static_cast<double>(kUnixEpochDay)) * kSecondsPerDay;
}

double datetime_utc_to_local(double utc_dt) {
  // Through whole milliseconds, so a moment right on a change of offset is
  // not read as the second before it.
  int64_t unix_ms = to_ms(utc_dt) - kUnixEpochDay * kMsPerDay;
  auto t = static_cast<std::time_t>(floor_div(unix_ms, 1000));
  // The offset is added to the original real, so fractions of a second survive the trip through
  // whole seconds.
  return utc_dt + static_cast<double>(local_offset_at(t)) / kSecondsPerDay;
}

double datetime_local_to_utc(double local_dt) {
  // mktime settles which offset applied at that wall-clock reading.
  Split s = split(local_dt);
  Civil c = civil_from_days(s.day - kUnixEpochDay);
  std::tm tm{};
  tm.tm_year = static_cast<int>(c.year - 1900);
  tm.tm_mon = c.month - 1;
  tm.tm_mday = c.day;
  tm.tm_hour = static_cast<int>(s.ms / kMsPerHour);
  tm.tm_min = static_cast<int>(s.ms % kMsPerHour / kMsPerMinute);
  tm.tm_sec = static_cast<int>(s.ms % kMsPerMinute / 1000);
  // A negative value tells mktime to work out for itself whether daylight saving applies.
  tm.tm_isdst = -1;
  std::time_t utc = std::mktime(&tm);
  // The wall reading counted as if it were UTC, so subtracting the true Unix time leaves the
  // zone's offset. At 10:00 in a zone one hour ahead, mktime gives 09:00 UTC and the difference is
  // 3600 seconds.
  int64_t wall = (s.day - kUnixEpochDay) * 86400 + s.ms / 1000;
  return local_dt - static_cast<double>(wall - static_cast<int64_t>(utc)) / kSecondsPerDay;
}

}  // namespace plat
