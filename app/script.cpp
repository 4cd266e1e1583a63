#include "app/script.h"

#include <fstream>
#include <sstream>

#include "platform/runtime.h"

namespace app {

namespace {

using Kind = ScriptStep::Kind;

ScriptStep at(Kind k, double x, double y) {
  ScriptStep s;
  s.kind = k;
  s.x = x;
  s.y = y;
  return s;
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
  Script script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    const auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    uint64_t frame = 0;
    try {
      size_t used = 0;
      frame = std::stoull(first, &used);
      if (used != first.size()) return fail("frame number expected");
    } catch (...) {
      return fail("frame number expected");
    }
    std::string cmd;
    words >> cmd;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int frames = 0;
    if (cmd == "tap" || cmd == "press" || cmd == "release") {
      if (!(words >> x0 >> y0)) return fail(cmd + " needs X Y");
      if (cmd != "release") {
        script.add(frame, at(Kind::Move, x0, y0));
        script.add(frame, at(Kind::Press, x0, y0));
      }
      if (cmd == "tap") script.add(frame + 1, at(Kind::Release, x0, y0));
      if (cmd == "release") script.add(frame, at(Kind::Release, x0, y0));
    } else if (cmd == "hold") {
      if (!(words >> x0 >> y0 >> frames) || frames < 1) return fail("hold needs X Y FRAMES");
      script.add(frame, at(Kind::Press, x0, y0));
      script.add(frame + static_cast<uint64_t>(frames), at(Kind::Release, x0, y0));
    } else if (cmd == "drag") {
      if (!(words >> x0 >> y0 >> x1 >> y1 >> frames) || frames < 1) return fail("drag needs X0 Y0 X1 Y1 FRAMES");
      script.add(frame, at(Kind::Press, x0, y0));
      for (int k = 1; k <= frames; ++k) {
        const double t = static_cast<double>(k) / frames;
        script.add(frame + static_cast<uint64_t>(k), at(Kind::Move, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t));
      }
      script.add(frame + static_cast<uint64_t>(frames), at(Kind::Release, x1, y1));
    } else if (cmd == "key") {
      std::string name, state;
      if (!(words >> name >> state) || (state != "down" && state != "up")) return fail("key needs NAME down|up");
      ScriptStep s;
      s.kind = state == "down" ? Kind::KeyDown : Kind::KeyUp;
      s.key = plat::key_from_name(name);
      if (s.key == plat::Key::Count) return fail("unknown key " + name);
      script.add(frame, s);
    } else if (cmd == "shot") {
      std::string path;
      if (!(words >> path)) return fail("shot needs PATH.png");
      script.add_shot(frame, path);
    } else {
      return fail("unknown step '" + cmd + "'");
    }
  }
  return script;
}

std::optional<Script> Script::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read script " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), error);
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

uint64_t Script::last_frame() const { return steps_.empty() ? 0 : steps_.rbegin()->first; }

}  // namespace app
