#pragma once
#include <memory>
#include <string>

#include "platform/gfx.h"

namespace plat {

class Runtime;

struct BackendOptions {
  bool headless = false;
  int width = 854, height = 480;
  std::string title = "Zorlets";
};

// The two back ends behind one interface: a desktop window (SDL2) or a
// headless one (a software renderer drawing into memory; no display and
// no audio device needed). Both give the runtime the same graphics.
class Backend {
 public:
  explicit Backend(BackendOptions options);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // False when the video system could not start (the reason is logged).
  bool ok() const { return renderer_ != nullptr; }
  bool headless() const { return options_.headless; }
  Gfx* gfx() { return gfx_.get(); }

  // Moves window events into the runtime's input (pointer positions in
  // GUI units). Returns false when the player closed the window.
  bool poll(Runtime& runtime);
  // Shows the finished frame (headless: nothing to show).
  void present();

  // The window, for the game's display settings.
  void set_window_size(int w, int h);
  int window_width() const { return win_w_; }
  int window_height() const { return win_h_; }
  void set_fullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void center_window();
  // The desktop's size (the display the game sizes itself to); false
  // headless or when the video system cannot tell.
  bool desktop_size(int& w, int& h) const;

  static Backend* current();

 private:
  void sync_output();

  BackendOptions options_;
  void* window_ = nullptr;
  void* renderer_ = nullptr;
  void* memory_surface_ = nullptr;  // headless: the renderer's own surface
  std::unique_ptr<Gfx> gfx_;
  int win_w_ = 0, win_h_ = 0;
  bool fullscreen_ = false;
  Backend* previous_ = nullptr;
};

// The window facilities through the current back end; without one they
// only remember what was asked.
void window_set_size(int w, int h);
int window_get_width();
int window_get_height();
void window_set_fullscreen(bool on);
bool window_get_fullscreen();
void window_center();

}  // namespace plat
