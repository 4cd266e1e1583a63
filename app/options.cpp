#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>

namespace app {

namespace {

std::optional<int64_t> parse_int(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return v;
}

std::optional<std::pair<int, int>> parse_size(const std::string& s) {
  auto x = s.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto w = parse_int(s.substr(0, x)), h = parse_int(s.substr(x + 1));
  if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) return std::nullopt;
  return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

using Setter = std::function<bool(Options&, const std::string&)>;

const std::map<std::string, Setter>& valued_options() {
  static const std::map<std::string, Setter> table = {
      {"--frames", [](Options& o, const std::string& v) {
         auto n = parse_int(v);
         if (!n || *n < 0) return false;
         o.frames = *n;
         return true;
       }},
      {"--seed", [](Options& o, const std::string& v) {
         auto n = parse_int(v);
         if (!n) return false;
         o.seed = static_cast<uint64_t>(*n);
         return true;
       }},
      {"--clock", [](Options& o, const std::string& v) {
         if (!parse_utc_clock(v)) return false;
         o.clock = v;
         return true;
       }},
      {"--tz", [](Options& o, const std::string& v) { return !v.empty() && (o.tz = v, true); }},
      {"--lang", [](Options& o, const std::string& v) { return v.size() >= 2 && (o.lang = v, true); }},
      {"--display", [](Options& o, const std::string& v) {
         o.display = parse_size(v);
         return o.display.has_value();
       }},
      {"--data-dir", [](Options& o, const std::string& v) { return !v.empty() && (o.data_dir = v, true); }},
      {"--server", [](Options& o, const std::string& v) { return !v.empty() && (o.server = v, true); }},
      {"--script", [](Options& o, const std::string& v) { return !v.empty() && (o.script = v, true); }},
      {"--dump-state", [](Options& o, const std::string& v) { return !v.empty() && (o.dump_state = v, true); }},
      {"--room", [](Options& o, const std::string& v) { return !v.empty() && (o.room = v, true); }},
      {"--shot", [](Options& o, const std::string& v) {
         auto colon = v.find(':');
         if (colon == std::string::npos) return false;
         auto f = parse_int(v.substr(0, colon));
         if (!f || *f < 0 || colon + 1 >= v.size()) return false;
         o.shots.emplace_back(static_cast<uint64_t>(*f), v.substr(colon + 1));
         return true;
       }},
  };
  return table;
}

}  // namespace

std::optional<double> parse_utc_clock(const std::string& text) {
  int y, mo, d, h, mi, s;
  char z = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 || z != 'Z')
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || y < 1970) return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return static_cast<double>(timegm(&tm));
}

std::optional<Options> parse_options(int argc, const char* const* argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool has_inline = false;
    if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_inline = true;
    }
    if (arg == "--headless") {
      o.headless = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    auto it = valued_options().find(arg);
    if (it == valued_options().end()) {
      error = "unknown option " + arg;
      return std::nullopt;
    }
    if (!has_inline) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      value = argv[++i];
    }
    if (!it->second(o, value)) {
      error = "bad value for " + arg + ": " + value;
      return std::nullopt;
    }
  }
  return o;
}

const char* usage_text() {
  return "usage: zorlets [options]\n"
         "  --headless             no window, no audio device, simulated frame time\n"
         "  --frames N             run N frames, then end\n"
         "  --seed S               fix the random numbers (reseeds derive from S)\n"
         "  --clock YYYY-MM-DDTHH:MM:SSZ   UTC date-time at frame 0\n"
         "  --tz ZONE              local time zone (UTC by default when headless)\n"
         "  --lang CODE            device language (en by default when headless)\n"
         "  --display WxH          display size (1920x1080 by default when headless)\n"
         "  --data-dir DIR         where saves, cache and floors are written\n"
         "  --server URL           game server address in place of the built-in one\n"
         "  --script FILE          scripted input, one step a line\n"
         "  --shot FRAME:PATH.png  screenshot at the end of a frame (repeatable)\n"
         "  --dump-state PATH.json write the game's state at the end\n"
         "  --room NAME            start in another room (tests)\n";
}

}  // namespace app
