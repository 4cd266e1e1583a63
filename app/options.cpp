/*
 * Turns the command line into Options, or into one error message at the first argument it refuses.
 * A table maps each option that takes a value to a reader, which checks the text and stores it,
 * and to the wording used when it refuses. parse_options handles the two plain flags itself, finds
 * the value for the others and calls the reader. The driver relies on these checks and does not
 * repeat them.
 */
#include "app/options.h"

#include <cctype>
#include <functional>
#include <map>

#include "app/numbers.h"
#include "platform/datetime.h"

namespace app {

namespace {

constexpr int64_t kMaxDisplaySide = 16384;

std::optional<std::pair<int, int>> parse_size(const std::string& s) {
  // Splits at the first x: "1920x1080" gives 1920 and 1080, while "10x20x30" leaves "20x30" as the
  // height, which is refused.
  auto x = s.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto w = whole_number_in(s.substr(0, x), 1, kMaxDisplaySide);
  auto h = whole_number_in(s.substr(x + 1), 1, kMaxDisplaySide);
  if (!w || !h) return std::nullopt;
  return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

// The game's server speaks HTTPS only: a plain address would send the
// player's requests in the clear.
bool is_https_address(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  // The scheme alone names no server. This test also keeps every index below within the text.
  if (url.size() <= kScheme.size()) return false;
  // Upper case is accepted in the scheme. The cast to unsigned char is needed because tolower is
  // undefined for negative values other than EOF.
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != kScheme[i]) return false;
  return url[kScheme.size()] != '/';
}

// An option's reader, and what it expects, for the message when it refuses.
struct ValuedOption {
  std::function<bool(Options&, const std::string&)> set;
  const char* expects;
};

// An empty value is refused and leaves the field unset, so later code can take a set field to hold
// some text.
bool set_text(std::optional<std::string>& field, const std::string& v) {
  if (v.empty()) return false;
  field = v;
  return true;
}

const std::map<std::string, ValuedOption>& valued_options() {
  static const std::map<std::string, ValuedOption> table = {
      {"--frames",
       {[](Options& o, const std::string& v) {
          auto n = whole_number_in(v, 0, kMaxFrames);
          // On a refusal the count keeps its default of -1, which the driver reads as no limit.
          if (n) o.frames = *n;
          return n.has_value();
        },
        "a whole number from 0 to 2147483647"}},
      {"--seed",
       {[](Options& o, const std::string& v) {
          o.seed = unsigned_number(v);
          return o.seed.has_value();
        },
        "a whole number from 0 to 18446744073709551615"}},
      {"--clock",
       {[](Options& o, const std::string& v) {
          // The conversion serves only as a check here; the text itself is stored, and the driver
          // converts it again when it sets the clock.
          return plat::unix_time_from_utc_text(v).has_value() && set_text(o.clock, v);
        },
        "a real UTC date-time written as 2026-01-05T10:00:00Z"}},
      {"--tz",
       {[](Options& o, const std::string& v) { return plat::time_zone_known(v) && set_text(o.tz, v); },
        "a zone of the system's zone database, such as Europe/Madrid"}},
      {"--lang",
       {[](Options& o, const std::string& v) { return v.size() >= 2 && set_text(o.lang, v); },
        "a language code such as en or es"}},
      {"--display",
       {[](Options& o, const std::string& v) {
          o.display = parse_size(v);
          return o.display.has_value();
        },
        "WIDTHxHEIGHT, each from 1 to 16384"}},
      {"--data-dir", {[](Options& o, const std::string& v) { return set_text(o.data_dir, v); }, "a folder"}},
      {"--server",
       {[](Options& o, const std::string& v) { return is_https_address(v) && set_text(o.server, v); },
        "an https:// address; plain http:// would send requests in the clear"}},
      {"--ca-file", {[](Options& o, const std::string& v) { return set_text(o.ca_file, v); }, "a PEM file"}},
      {"--script", {[](Options& o, const std::string& v) { return set_text(o.script, v); }, "a script file"}},
      {"--dump-state", {[](Options& o, const std::string& v) { return set_text(o.dump_state, v); }, "a file name"}},
      {"--room", {[](Options& o, const std::string& v) { return set_text(o.room, v); }, "a room name"}},
      {"--shot",
       {[](Options& o, const std::string& v) {
          // Only the first colon separates, so "120:a:b.png" means frame 120 and the path
          // "a:b.png".
          auto colon = v.find(':');
          if (colon == std::string::npos || colon + 1 >= v.size()) return false;
          auto f = whole_number_in(v.substr(0, colon), 0, kMaxFrames);
          if (!f) return false;
          // Shots pile up when the option is repeated; for the other options a later value
          // replaces the earlier one.
          o.shots.emplace_back(static_cast<uint64_t>(*f), v.substr(colon + 1));
          return true;
        },
        "FRAME:PATH.png with FRAME from 0 to 2147483647"}},
  };
  return table;
}

}  // namespace

std::optional<Options> parse_options(int argc, const char* const* argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool has_inline = false;
    // Only the first = splits, so "--script=a=b" has the value "a=b". Arguments that do not start
    // with two dashes are left whole.
    if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_inline = true;
    }
    if (arg == "--headless") {
      o.headless = true;
      continue;
    }
    // Parsing goes on after --help, so a bad option later in the line still ends in an error
    // instead of the usage text.
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    auto it = valued_options().find(arg);
    if (it == valued_options().end()) {
      error = "unknown option " + arg;
      return std::nullopt;
    }
    // Tracked apart from the value's text: "--room=" has an empty inline value, which its reader
    // refuses, rather than taking the next argument.
    if (!has_inline) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like, even with leading dashes, and the loop
      // then moves past it.
      value = argv[++i];
    }
    if (!it->second.set(o, value)) {
      error = "bad value for " + arg + ": " + value + " (expected " + it->second.expects + ")";
      return std::nullopt;
    }
  }
  return o;
}

// The limits are written out by hand here and in the table's messages, so a change to kMaxFrames
// has to be repeated in both.
const char* usage_text() {
  return "usage: zorlets [options]\n"
         "  --headless             no window, no audio device, simulated frame time\n"
         "  --frames N             run N frames (0 to 2147483647), then end\n"
         "  --seed S               fix the random numbers (0 to 18446744073709551615)\n"
         "  --clock YYYY-MM-DDTHH:MM:SSZ   UTC date-time at frame 0\n"
         "  --tz ZONE              local time zone (UTC by default when headless)\n"
         "  --lang CODE            device language (en by default when headless)\n"
         "  --display WxH          display size (1920x1080 by default when headless)\n"
         "  --data-dir DIR         where saves, cache and floors are written\n"
         "  --server URL           game server address (https://) in place of the built-in one\n"
         "  --ca-file PEM          certificates to trust for the game server instead of the system's\n"
         "  --script FILE          scripted input, one step a line\n"
         "  --shot FRAME:PATH.png  screenshot at the end of a frame (repeatable)\n"
         "  --dump-state PATH.json write the game's state at the end\n"
         "  --room NAME            start in another room (tests)\n";
}

}  // namespace app
