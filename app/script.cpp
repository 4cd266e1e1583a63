#include "app/script.h"

#include <map>
#include <sstream>

#include "app/numbers.h"
#include "app/options.h"
#include "platform/file_io.h"
#include "platform/runtime.h"

namespace app {

namespace {

using Kind = ScriptStep::Kind;
using Words = std::vector<std::string>;

// A script is typed by hand: a megabyte is far more than any needs.
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;
// Positions stay within the largest display's pixels either side of the
// GUI layer, so every later conversion to whole pixels is defined.
constexpr double kMaxCoordinate = 16384;
// A drag makes one step a frame: one minute of them at 60 frames a second.
constexpr int64_t kMaxDragFrames = 3600;

ScriptStep at(Kind k, double x, double y) {
  ScriptStep s;
  s.kind = k;
  s.x = x;
  s.y = y;
  return s;
}

// How a step's words read and what they add, at the step's frame.
struct StepForm {
  size_t words;       // after the step's name
  const char* usage;  // shown when the words do not fit
  bool (*add)(Script&, uint64_t frame, const Words& w);
};

std::optional<double> coordinate(const std::string& word) { return real_in(word, -kMaxCoordinate, kMaxCoordinate); }

// Reads the first `count` words as coordinates; false when any is not one.
bool coordinates(const Words& w, size_t count, double* out) {
  for (size_t i = 0; i < count; ++i) {
    auto v = coordinate(w[i]);
    if (!v) return false;
    out[i] = *v;
  }
  return true;
}

// A press moves the pointer there first; a tap releases on the next frame.
bool add_pointer(Script& s, uint64_t frame, const Words& w, bool press, bool release_next, bool release_now) {
  double xy[2];
  if (!coordinates(w, 2, xy)) return false;
  if (press) {
    s.add(frame, at(Kind::Move, xy[0], xy[1]));
    s.add(frame, at(Kind::Press, xy[0], xy[1]));
  }
  if (release_next) s.add(frame + 1, at(Kind::Release, xy[0], xy[1]));
  if (release_now) s.add(frame, at(Kind::Release, xy[0], xy[1]));
  return true;
}
bool add_tap(Script& s, uint64_t f, const Words& w) { return add_pointer(s, f, w, true, true, false); }
bool add_press(Script& s, uint64_t f, const Words& w) { return add_pointer(s, f, w, true, false, false); }
bool add_release(Script& s, uint64_t f, const Words& w) { return add_pointer(s, f, w, false, false, true); }

bool add_hold(Script& s, uint64_t frame, const Words& w) {
  double xy[2];
  auto frames = whole_number_in(w[2], 1, kMaxFrames);
  if (!coordinates(w, 2, xy) || !frames) return false;
  s.add(frame, at(Kind::Press, xy[0], xy[1]));
  s.add(frame + static_cast<uint64_t>(*frames), at(Kind::Release, xy[0], xy[1]));
  return true;
}

bool add_drag(Script& s, uint64_t frame, const Words& w) {
  double p[4];
  auto frames = whole_number_in(w[4], 1, kMaxDragFrames);
  if (!coordinates(w, 4, p) || !frames) return false;
  s.add(frame, at(Kind::Press, p[0], p[1]));
  for (int64_t k = 1; k <= *frames; ++k) {
    const double t = static_cast<double>(k) / static_cast<double>(*frames);
    s.add(frame + static_cast<uint64_t>(k), at(Kind::Move, p[0] + (p[2] - p[0]) * t, p[1] + (p[3] - p[1]) * t));
  }
  s.add(frame + static_cast<uint64_t>(*frames), at(Kind::Release, p[2], p[3]));
  return true;
}

bool add_key(Script& s, uint64_t frame, const Words& w) {
  if (w[1] != "down" && w[1] != "up") return false;
  ScriptStep step;
  step.kind = w[1] == "down" ? Kind::KeyDown : Kind::KeyUp;
  step.key = plat::key_from_name(w[0]);
  if (step.key == plat::Key::Count) return false;
  s.add(frame, step);
  return true;
}

bool add_shot_step(Script& s, uint64_t frame, const Words& w) {
  s.add_shot(frame, w[0]);
  return true;
}

const std::map<std::string, StepForm>& step_forms() {
  static const std::map<std::string, StepForm> forms = {
      {"tap", {2, "tap X Y", add_tap}},
      {"press", {2, "press X Y", add_press}},
      {"release", {2, "release X Y", add_release}},
      {"hold", {3, "hold X Y FRAMES", add_hold}},
      {"drag", {5, "drag X0 Y0 X1 Y1 FRAMES (1 to 3600)", add_drag}},
      {"key", {2, "key NAME down|up", add_key}},
      {"shot", {1, "shot PATH.png", add_shot_step}},
  };
  return forms;
}

Words words_of(const std::string& line) {
  std::istringstream in(line);
  Words words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
  Script script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const Words words = words_of(line);
    if (words.empty() || words[0][0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    const auto frame = whole_number_in(words[0], 0, kMaxFrames);
    if (!frame) return fail("frame number (0 to 2147483647) expected");
    if (words.size() < 2) return fail("step expected after the frame");
    const auto form = step_forms().find(words[1]);
    if (form == step_forms().end()) return fail("unknown step '" + words[1] + "'");
    const StepForm& f = form->second;
    const Words args(words.begin() + 2, words.end());
    if (args.size() != f.words || !f.add(script, static_cast<uint64_t>(*frame), args))
      return fail(std::string("expected ") + f.usage);
  }
  return script;
}

// A script is read like every other file of the game: only a regular file,
// opened without blocking (a FIFO or a device cannot hang the driver), and
// at most 1 MB.
std::optional<Script> Script::load(const std::string& path, std::string& error) {
  const plat::FileRead file = plat::read_file_bounded(path, kMaxScriptBytes);
  if (!file) {
    error = "cannot read script " + path + ": " + plat::read_fault_text(file.fault);
    return std::nullopt;
  }
  return parse(file.bytes, error);
}

void Script::add_shot(uint64_t frame, const std::string& path) {
  ScriptStep s;
  s.kind = Kind::Shot;
  s.path = path;
  add(frame, s);
}

void Script::apply_before(uint64_t frame, plat::Runtime& runtime) const {
  auto it = steps_.find(frame);
  if (it == steps_.end()) return;
  auto& input = runtime.input();
  for (const auto& s : it->second) {
    switch (s.kind) {
      case Kind::Press: input.pointer_press(0, s.x, s.y); break;
      case Kind::Move: input.pointer_move(0, s.x, s.y); break;
      case Kind::Release: input.pointer_release(0, s.x, s.y); break;
      case Kind::KeyDown: input.key_event(s.key, true); break;
      case Kind::KeyUp: input.key_event(s.key, false); break;
      case Kind::Shot: break;
    }
  }
}

std::vector<std::string> Script::shots_after(uint64_t frame) const {
  std::vector<std::string> out;
  auto it = steps_.find(frame);
  if (it == steps_.end()) return out;
  for (const auto& s : it->second)
    if (s.kind == Kind::Shot) out.push_back(s.path);
  return out;
}

std::vector<std::pair<uint64_t, std::string>> Script::shots() const {
  std::vector<std::pair<uint64_t, std::string>> out;
  for (const auto& [frame, steps] : steps_)
    for (const auto& s : steps)
      if (s.kind == Kind::Shot) out.emplace_back(frame, s.path);
  return out;
}

uint64_t Script::last_frame() const { return steps_.empty() ? 0 : steps_.rbegin()->first; }

}  // namespace app
