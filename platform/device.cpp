/*
 * Answers what the game asks of a Linux desktop (language, display size, end requests) and opens
 * web pages. The settings live in function-local statics that are made on first use, so setters
 * and getters share them without any set-up call. An address must pass the scheme and character
 * checks, then is logged, and reaches the forking launcher only outside log-only mode.
 */
#include "platform/device.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/log.h"

namespace plat {

namespace {

struct DeviceState {
  std::string language_override;
  bool open_url_log_only = false;
  // Atomic, unlike the plain fields beside it; those have no protection against use from several
  // threads at once.
  std::atomic<bool> end_requested{false};
  int display_width = 1920;
  int display_height = 1080;
};

DeviceState& state() {
  static DeviceState s;
  return s;
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool starts_with_web_scheme(const std::string& url) {
  std::string head = lower_ascii(std::string_view(url).substr(0, 8));
  if (head.rfind("https://", 0) == 0) return url.size() > 8;
  if (head.rfind("http://", 0) == 0) return url.size() > 7;
  return false;
}

// Spaces and control characters have no place in an address handed to a
// browser; refusing them keeps an address from carrying extra arguments.
bool has_only_printable(const std::string& url) {
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // The cast makes bytes from 0x80 up compare as large values, so UTF-8 text in an address is
    // accepted.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

// Starts xdg-open through a short-lived middle child so the browser is
// never our child: nothing is left to reap and nothing is waited for.
bool launch_browser(const std::string& url) {
  // Built before the fork so the child allocates nothing; it borrows the characters of `url` and
  // ends in the null that execvp needs.
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t middle = ::fork();
  if (middle < 0) return false;
  if (middle == 0) {
    pid_t browser = ::fork();
    if (browser == 0) {
      ::setsid();
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::_exit(browser < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  // Success means the second fork worked. The middle child does not wait for xdg-open, so an exec
  // that fails with 127 is not seen here.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool is_desktop() { return true; }

std::string platform_name() { return "linux"; }

std::string language_from_locale(std::string_view locale) {
  if (locale.size() < 2 || !std::isalpha(static_cast<unsigned char>(locale[0])) ||
      !std::isalpha(static_cast<unsigned char>(locale[1]))) {
    return "en";
  }
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) {
    return "en";  // "C", "POSIX" and three-letter codes have no two-letter form
  }
  return lower_ascii(locale.substr(0, 2));
}

std::string device_language() {
  const std::string& forced = state().language_override;
  // The override goes through the same parser as a locale, so "ES-mx" gives "es" and a malformed
  // one gives "en" without consulting the environment.
  if (!forced.empty()) return language_from_locale(forced);
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable settles it: LC_ALL=C with LANG=es_ES gives "en".
    if (value != nullptr && value[0] != '\0') return language_from_locale(value);
  }
  return "en";
}

void set_device_language(std::string_view code) { state().language_override = std::string(code); }

bool open_url(const std::string& url) {
  if (!starts_with_web_scheme(url) || !has_only_printable(url)) {
    log_line("open_url refused " + url);
    return false;
  }
  log_line("open_url " + url);
  if (state().open_url_log_only) return true;
  bool launched = launch_browser(url);
  if (!launched) log_line("open_url could not start xdg-open");
  return launched;
}

void set_open_url_log_only(bool log_only) { state().open_url_log_only = log_only; }

void vfx_start(int pattern) { log_line("vfx_start " + std::to_string(pattern)); }

void vfx_stop_all() { log_line("vfx_stop_all"); }

void request_game_end() { state().end_requested = true; }
bool game_end_requested() { return state().end_requested; }
void clear_game_end_request() { state().end_requested = false; }

void set_display_size(int width, int height) {
  // One bad dimension rejects the pair, so width and height keep their previous values together.
  if (width <= 0 || height <= 0) return;
  state().display_width = width;
  state().display_height = height;
}
int display_width() { return state().display_width; }
int display_height() { return state().display_height; }

namespace {
bool& double_tap_flag() {
  static bool on = true;
  return on;
}
}  // namespace

void set_double_tap_right_click(bool enabled) { double_tap_flag() = enabled; }
bool double_tap_right_click() { return double_tap_flag(); }

}  // namespace plat
