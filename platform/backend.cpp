/*
 * Sets up something to draw on, in an SDL window or purely in memory, and feeds the player's input
 * to the runtime. Construction settles the kind of drawing, creates what it needs and wraps it in
 * gfx_, the object that later shows frames. While running, poll turns SDL events into pointer and
 * key input and re-reads the window size, which goes on to gfx_ so that drawing and pointer
 * mapping use the same dimensions. The free window functions act on the current Backend, or on
 * remembered values when there is none.
 */
#include "platform/backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "platform/gfx_pixman.h"
#include "platform/gfx_sdl.h"
#include "platform/gpu_check.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/window_size.h"

namespace plat {

namespace {

// Returned by reference so that the constructor and destructor can replace the pointer itself.
Backend*& current_backend() {
  static Backend* b = nullptr;
  return b;
}

// What was last asked for. The setters write it even while a back end exists, but the getters read
// it only when there is none.
struct WindowMemo {
  int w = 854, h = 480;
  bool fullscreen = false;
};
WindowMemo& memo() {
  static WindowMemo m;
  return m;
}

SDL_Window* win(void* w) { return static_cast<SDL_Window*>(w); }
SDL_Renderer* ren(void* r) { return static_cast<SDL_Renderer*>(r); }

// Keys without an entry here become Key::Count, and poll passes that on too, so key_event has to
// accept it.
Key key_of(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_F4: return Key::F4;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    default: return Key::Count;
  }
}

}  // namespace

// Null is what getenv gives for an unset variable, and it counts as no choice.
Drawing drawing_from_name(const char* name) {
  if (!name) return Drawing::Automatic;
  if (std::strcmp(name, "renderer") == 0) return Drawing::Renderer;
  if (std::strcmp(name, "pixman") == 0) return Drawing::Pixman;
  return Drawing::Automatic;
}

// The new back end becomes current even if its graphics fail to start, so callers check ok(). The
// size is copied before open_window runs, because the window is created from win_w_ and win_h_.
Backend::Backend(BackendOptions options) : options_(std::move(options)) {
  previous_ = current_backend();
  current_backend() = this;
  win_w_ = options_.width;
  win_h_ = options_.height;
  drawing_ = options_.drawing;
  if (drawing_ == Drawing::Automatic) drawing_ = drawing_from_name(std::getenv("ZORLETS_DRAWING"));
  // SDL reads this hint when a texture is created, so it comes before any renderer. "0" selects
  // nearest-pixel sampling, which keeps scaled pixels sharp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (options_.headless) {
    // No window and no display. The renderer, when asked for, is SDL's
    // software one over a surface of our own.
    if (drawing_ == Drawing::Renderer) {
      // A software renderer cannot be created without a surface. One pixel is enough for that; the
      // picture's size is given to gfx_ separately at the end of the constructor.
      memory_surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
      if (memory_surface_) renderer_ = SDL_CreateSoftwareRenderer(static_cast<SDL_Surface*>(memory_surface_));
      if (renderer_) gfx_ = std::make_unique<SdlGfx>(ren(renderer_));
    } else {
      drawing_ = Drawing::Pixman;
      gfx_ = std::make_unique<PixmanGfx>();
    }
  } else {
    open_window();
  }
  if (!gfx_) {
    log_line(std::string("no graphics: ") + SDL_GetError());
    return;
  }
  if (!TTF_WasInit()) TTF_Init();
  gfx_->set_output_size(win_w_, win_h_);
}

void Backend::open_window() {
  // Stops SDL from making finger events out of mouse events, which would report one click both as
  // a pointer and as a touch.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log_line(std::string("video start failed: ") + SDL_GetError());
    return;
  }
  // Kept as a lambda because the fallback below may need a second, identical window.
  const auto create = [this] {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, win_w_, win_h_,
                               SDL_WINDOW_RESIZABLE);
  };
  create();
  if (!window_) return;
  // A software renderer is accepted only when Renderer was asked for by name. Automatic passes
  // false here, so a machine without a real GPU falls through to pixman.
  if (drawing_ != Drawing::Pixman && start_renderer(drawing_ == Drawing::Renderer)) {
    drawing_ = Drawing::Renderer;
  } else {
    // A renderer may have turned the window into an OpenGL one: a fresh
    // window takes the pixman picture.
    if (renderer_) {
      SDL_DestroyRenderer(ren(renderer_));
      renderer_ = nullptr;
      SDL_DestroyWindow(win(window_));
      create();
    }
    // When no renderer was made, the first window is still untouched and is used as it is.
    drawing_ = Drawing::Pixman;
    if (window_) gfx_ = std::make_unique<PixmanGfx>(win(window_));
  }
  log_line(drawing_ == Drawing::Renderer ? "drawing with the accelerated renderer" : "drawing with pixman");
  // The system may grant another size than the one requested, so the real one is read back at
  // once.
  read_window_size();
}

// On false, renderer_ may still hold a renderer that was created but turned down as not being
// hardware. The caller must destroy it, and does so before replacing the window.
bool Backend::start_renderer(bool software_allowed) {
  renderer_ = SDL_CreateRenderer(win(window_), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_ && software_allowed) renderer_ = SDL_CreateRenderer(win(window_), -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_ || (!software_allowed && !renderer_is_hardware(ren(renderer_)))) return false;
  gfx_ = std::make_unique<SdlGfx>(ren(renderer_));
  return true;
}

// Teardown runs from user to used: gfx_ draws through the renderer, and the renderer draws to the
// surface or window. Nested back ends must go in reverse order of creation, since each hands the
// current place back to its previous_.
Backend::~Backend() {
  gfx_.reset();
  if (renderer_) SDL_DestroyRenderer(ren(renderer_));
  if (memory_surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(memory_surface_));
  if (window_) SDL_DestroyWindow(win(window_));
  if (current_backend() == this) current_backend() = previous_;
}

Backend* Backend::current() { return current_backend(); }

// Drains the whole queue even after a quit event, so input that arrived in the same frame is still
// delivered.
bool Backend::poll(Runtime& runtime) {
  if (options_.headless) return true;
  bool open = true;
  SDL_Event e;
  // Window pixels to GUI units, exactly as the GUI layer is drawn.
  const auto to_gui = [&](double wx, double wy, double& gx, double& gy) {
    if (gfx_) gfx_->gui_transform(runtime.gui_width(), runtime.gui_height()).from_target(wx, wy, gx, gy);
    else gx = wx, gy = wy;
  };
  double gx = 0, gy = 0;
  Input& in = runtime.input();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The left button and mouse motion share pointer 0; other buttons give no input.
        if (e.button.button != SDL_BUTTON_LEFT) break;
        to_gui(e.button.x, e.button.y, gx, gy);
        if (e.type == SDL_MOUSEBUTTONDOWN) in.pointer_press(0, gx, gy);
        else in.pointer_release(0, gx, gy);
        break;
      case SDL_MOUSEMOTION:
        to_gui(e.motion.x, e.motion.y, gx, gy);
        in.pointer_move(0, gx, gy);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        // Finger positions are fractions of the window.
        to_gui(e.tfinger.x * win_w_, e.tfinger.y * win_h_, gx, gy);
        if (e.type == SDL_FINGERDOWN) touches_.finger_down(in, e.tfinger.fingerId, gx, gy);
        else if (e.type == SDL_FINGERUP) touches_.finger_up(in, e.tfinger.fingerId, gx, gy);
        else touches_.finger_move(in, e.tfinger.fingerId, gx, gy);
        break;
      case SDL_KEYDOWN:
        // A held key sends repeated key-down events; dropping them leaves one press for each
        // release.
        if (!e.key.repeat) in.key_event(key_of(e.key.keysym.sym), true);
        break;
      case SDL_KEYUP: in.key_event(key_of(e.key.keysym.sym), false); break;
      case SDL_WINDOWEVENT:
        // One resize can bring both events. Reading the size twice gives the same result.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          read_window_size();
        }
        break;
      default: break;
    }
  }
  return open;
}

void Backend::present() {
  if (!options_.headless && gfx_) gfx_->present();
}

void Backend::read_window_size() {
  if (!window_) return;
  window_real_size(win(window_), win_w_, win_h_);
  sync_output();
}

void Backend::sync_output() {
  if (gfx_) gfx_->set_output_size(win_w_, win_h_);
}

void Backend::set_window_size(int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (!window_) {
    // Headless the picture takes the size asked for, unless it fills a
    // display that is not there.
    if (!fullscreen_ || options_.headless) {
      win_w_ = w;
      win_h_ = h;
      sync_output();
    }
    return;
  }
  // In fullscreen the request is dropped, not saved for later, and only the real size is read
  // again.
  if (!fullscreen_) SDL_SetWindowSize(win(window_), w, h);
  read_window_size();
}

void Backend::set_fullscreen(bool on) {
  fullscreen_ = on;
  // Headless there is no display to fill: the picture keeps its size.
  if (!window_) return;
  // The desktop kind of fullscreen keeps the display's mode, so the window takes the desktop's
  // size and win_w_ and win_h_ change with it.
  SDL_SetWindowFullscreen(win(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  read_window_size();
}

void Backend::center_window() {
  if (window_) SDL_SetWindowPosition(win(window_), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Asks about the display the window is on now, so the answer can change when the window moves. If
// the display cannot be read, w and h keep their old values.
bool Backend::desktop_size(int& w, int& h) const {
  if (options_.headless || !window_) return false;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(win(window_)), &mode) != 0) return false;
  w = mode.w;
  h = mode.h;
  return w > 0 && h > 0;
}

void window_set_size(int w, int h) {
  memo().w = w;
  memo().h = h;
  if (Backend* b = Backend::current()) b->set_window_size(w, h);
}
int window_get_width() { return Backend::current() ? Backend::current()->window_width() : memo().w; }
int window_get_height() { return Backend::current() ? Backend::current()->window_height() : memo().h; }
void window_set_fullscreen(bool on) {
  memo().fullscreen = on;
  if (Backend* b = Backend::current()) b->set_fullscreen(on);
}
bool window_get_fullscreen() { return Backend::current() ? Backend::current()->fullscreen() : memo().fullscreen; }
void window_center() {
  if (Backend* b = Backend::current()) b->center_window();
}

}  // namespace plat
