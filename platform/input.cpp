/*
 * Folds pointer and key events into held states plus one-frame flags. Flags pile up until
 * end_frame clears them, so a press and release within one frame are both seen, while held states
 * and positions carry over.
 */
#include "platform/input.h"

#include <algorithm>
#include <cctype>

namespace plat {

namespace {
constexpr std::pair<const char*, Key> kKeyNames[] = {
    {"left", Key::Left},     {"right", Key::Right}, {"up", Key::Up},
    {"down", Key::Down},     {"escape", Key::Escape}, {"space", Key::Space},
    {"f4", Key::F4},         {"enter", Key::Enter}, {"backspace", Key::Backspace},
};
}  // namespace

Key key_from_name(const std::string& name) {
  std::string lower = name;
  // tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [n, k] : kKeyNames)
    if (lower == n) return k;
  return Key::Count;
}

void Input::pointer_press(int i, double gx, double gy) {
  if (i < 0 || i >= kMaxPointers) return;
  auto& p = pointers_[static_cast<size_t>(i)];
  p.down = true;
  p.pressed = true;
  p.gui_x = gx;
  p.gui_y = gy;
}

void Input::pointer_move(int i, double gx, double gy) {
  if (i < 0 || i >= kMaxPointers) return;
  auto& p = pointers_[static_cast<size_t>(i)];
  p.gui_x = gx;
  p.gui_y = gy;
}

void Input::pointer_release(int i, double gx, double gy) {
  if (i < 0 || i >= kMaxPointers) return;
  auto& p = pointers_[static_cast<size_t>(i)];
  // A release with no press behind it, such as one arriving after reset, changes nothing, not even
  // the position.
  if (!p.down && !p.pressed) return;
  p.down = false;
  p.released = true;
  p.gui_x = gx;
  p.gui_y = gy;
}

void Input::key_event(Key k, bool down) {
  // Key::Count is one past the end of keys_, and key_from_name returns it for unknown names.
  if (k == Key::Count) return;
  auto& s = keys_[idx(k)];
  // Repeated down events for a held key do not set pressed again.
  if (down && !s.down) s.pressed = true;
  if (!down && s.down) s.released = true;
  s.down = down;
}

void Input::end_frame() {
  for (auto& p : pointers_) p.pressed = p.released = false;
  for (auto& k : keys_) k.pressed = k.released = false;
}

void Input::reset() {
  pointers_ = {};
  keys_ = {};
}

}  // namespace plat
