#pragma once
#include <string>
#include <string_view>

namespace plat {

// True on a desktop build: the game then behaves as its Windows build
// (full screen, mouse and keys).
bool is_desktop();

// A short name of the system the game runs on ("linux").
std::string platform_name();

// The device's language as a two-letter lower-case code ("es"): the
// override when one was set, else the locale of LC_ALL, LC_MESSAGES or LANG
// (the first that is set and not empty).
std::string device_language();

// Overrides the device language (the driver's --lang); an empty code goes
// back to the locale.
void set_device_language(std::string_view code);

// The two-letter code of a locale name: "es_ES.UTF-8" gives "es"; "C",
// "POSIX", an empty name or anything without a leading two-letter code
// gives "en".
std::string language_from_locale(std::string_view locale);

// Opens a web page in the user's browser without waiting for it. Only
// http:// and https:// addresses are opened; anything else is refused and
// logged. Returns true when the page was handed on (or logged in log-only
// mode).
bool open_url(const std::string& url);

// In log-only mode (headless runs) open_url only logs "open_url <address>".
void set_open_url_log_only(bool log_only);

// Device feedback (vibration patterns on a phone). The desktop has none, so
// both only log what was asked ("vfx_start 27", "vfx_stop_all").
void vfx_start(int pattern);
void vfx_stop_all();

// Asks the runtime to end the game loop at the end of the frame.
void request_game_end();
bool game_end_requested();
// Forgets an end request (for a runtime that starts another loop, and tests).
void clear_game_end_request();

// The display size in pixels, set by the driver; 1920 x 1080 until then.
void set_display_size(int width, int height);
int display_width();
int display_height();

// Touch devices may turn a double tap into a right-button click; the game
// switches that off at start. A desktop mouse has no such emulation, so
// this only records the wish.
void set_double_tap_right_click(bool enabled);
bool double_tap_right_click();

}  // namespace plat
