#pragma once
#include <array>
#include <string>

namespace plat {

constexpr int kMaxPointers = 4;

// One pointer (the mouse is pointer 0; touch points take 0 to 3), in GUI
// units. `pressed` and `released` hold for the one frame in which they
// happened.
struct Pointer {
  bool down = false;
  bool pressed = false;
  bool released = false;
  double gui_x = 0, gui_y = 0;
};

// The keys the game reads.
enum class Key { Left, Right, Up, Down, Escape, Space, F4, Enter, Backspace, Count };

// Names used by scripts ("left", "escape", "f4" ...); Key::Count when unknown.
Key key_from_name(const std::string& name);

// The input state of the current frame, filled by a back end (SDL events)
// or by a script before the frame runs.
class Input {
 public:
  const Pointer& pointer(int i) const { return pointers_.at(static_cast<size_t>(i)); }
  bool key_down(Key k) const { return keys_[idx(k)].down; }
  bool key_pressed(Key k) const { return keys_[idx(k)].pressed; }
  bool key_released(Key k) const { return keys_[idx(k)].released; }

  void pointer_press(int i, double gx, double gy);
  void pointer_move(int i, double gx, double gy);
  void pointer_release(int i, double gx, double gy);
  void key_event(Key k, bool down);
  // Clears the one-frame flags; the runtime calls it after each frame.
  void end_frame();
  void reset();

 private:
  struct KeyState {
    bool down = false, pressed = false, released = false;
  };
  static size_t idx(Key k) { return static_cast<size_t>(k); }
  std::array<Pointer, kMaxPointers> pointers_{};
  std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
};

}  // namespace plat
