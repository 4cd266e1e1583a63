#pragma once
#include <memory>
#include <string>

#include "platform/gfx.h"
#include "platform/touch_points.h"

namespace plat {

class Runtime;

// Which drawing a back end uses. Automatic: pixman headless; in a window
// SDL's accelerated renderer when the machine has a real GPU, pixman into
// the window's surface otherwise. The environment setting ZORLETS_DRAWING
// ("renderer" or "pixman") forces one when the options leave it automatic.
enum class Drawing { Automatic, Renderer, Pixman };

struct BackendOptions {
  bool headless = false;
  int width = 854, height = 480;
  std::string title = "Zorlets";
  Drawing drawing = Drawing::Automatic;
};

// The two back ends behind one interface: a desktop window (SDL2) or a
// headless one (drawing into memory; no display and no audio device
// needed). Both give the runtime the same graphics.
class Backend {
 public:
  explicit Backend(BackendOptions options);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // False when the graphics could not start (the reason is logged).
  bool ok() const { return gfx_ != nullptr; }
  bool headless() const { return options_.headless; }
  Gfx* gfx() { return gfx_.get(); }
  // The drawing in use (never Automatic once started).
  Drawing drawing() const { return drawing_; }

  // Moves window events into the runtime's input (pointer positions in
  // GUI units). Returns false when the player closed the window.
  bool poll(Runtime& runtime);
  // Shows the finished frame (headless: nothing to show).
  void present();

  // The window, for the game's display settings. Its size is the one the
  // window really has, read back after every request and size change.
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
  void open_window();
  bool start_renderer(bool software_allowed);
  void read_window_size();
  void sync_output();

  BackendOptions options_;
  Drawing drawing_ = Drawing::Automatic;
  void* window_ = nullptr;
  void* renderer_ = nullptr;
  void* memory_surface_ = nullptr;  // headless with the renderer: its surface
  std::unique_ptr<Gfx> gfx_;
  TouchPoints touches_;
  int win_w_ = 0, win_h_ = 0;
  bool fullscreen_ = false;
  Backend* previous_ = nullptr;
};

// The drawing an environment value names ("renderer", "pixman"); Automatic
// for anything else.
Drawing drawing_from_name(const char* name);

// The window facilities through the current back end; without one they
// only remember what was asked.
void window_set_size(int w, int h);
int window_get_width();
int window_get_height();
void window_set_fullscreen(bool on);
bool window_get_fullscreen();
void window_center();

}  // namespace plat
