#include "platform/backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/log.h"
#include "platform/runtime.h"

namespace plat {

namespace {

Backend*& current_backend() {
  static Backend* b = nullptr;
  return b;
}

struct WindowMemo {
  int w = 854, h = 480;
  bool fullscreen = false;
};
WindowMemo& memo() {
  static WindowMemo m;
  return m;
}

SDL_Window* win(void* w) { return static_cast<SDL_Window*>(w); }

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

Backend::Backend(BackendOptions options) : options_(std::move(options)) {
  previous_ = current_backend();
  current_backend() = this;
  win_w_ = options_.width;
  win_h_ = options_.height;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (options_.headless) {
    // No window and no display: a software renderer over a surface of our
    // own; everything is drawn into render targets and read back from them.
    memory_surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (memory_surface_) renderer_ = SDL_CreateSoftwareRenderer(static_cast<SDL_Surface*>(memory_surface_));
  } else {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log_line(std::string("video start failed: ") + SDL_GetError());
    } else {
      window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, win_w_, win_h_,
                                 SDL_WINDOW_RESIZABLE);
      if (window_) {
        renderer_ = SDL_CreateRenderer(win(window_), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(win(window_), -1, SDL_RENDERER_SOFTWARE);
      }
    }
  }
  if (!renderer_) {
    log_line(std::string("no renderer: ") + SDL_GetError());
    return;
  }
  if (!TTF_WasInit()) TTF_Init();
  gfx_ = std::make_unique<Gfx>(renderer_);
  gfx_->set_output_size(win_w_, win_h_);
}

Backend::~Backend() {
  gfx_.reset();
  if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
  if (memory_surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(memory_surface_));
  if (window_) SDL_DestroyWindow(win(window_));
  if (current_backend() == this) current_backend() = previous_;
}

Backend* Backend::current() { return current_backend(); }

bool Backend::poll(Runtime& runtime) {
  if (options_.headless) return true;
  bool open = true;
  SDL_Event e;
  const auto to_gui_x = [&](double wx) { return win_w_ > 0 ? wx * runtime.gui_width() / win_w_ : wx; };
  const auto to_gui_y = [&](double wy) { return win_h_ > 0 ? wy * runtime.gui_height() / win_h_ : wy; };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          runtime.input().pointer_press(0, to_gui_x(e.button.x), to_gui_y(e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          runtime.input().pointer_release(0, to_gui_x(e.button.x), to_gui_y(e.button.y));
        break;
      case SDL_MOUSEMOTION: runtime.input().pointer_move(0, to_gui_x(e.motion.x), to_gui_y(e.motion.y)); break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) runtime.input().key_event(key_of(e.key.keysym.sym), true);
        break;
      case SDL_KEYUP: runtime.input().key_event(key_of(e.key.keysym.sym), false); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          win_w_ = e.window.data1;
          win_h_ = e.window.data2;
          sync_output();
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

void Backend::sync_output() {
  if (gfx_) gfx_->set_output_size(win_w_, win_h_);
}

void Backend::set_window_size(int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (window_ && !fullscreen_) SDL_SetWindowSize(win(window_), w, h);
  if (!fullscreen_ || options_.headless) {
    win_w_ = w;
    win_h_ = h;
    sync_output();
  }
}

void Backend::set_fullscreen(bool on) {
  fullscreen_ = on;
  // Headless there is no display to fill: the picture keeps its size.
  if (!window_) return;
  SDL_SetWindowFullscreen(win(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_GetWindowSize(win(window_), &win_w_, &win_h_);
  sync_output();
}

void Backend::center_window() {
  if (window_) SDL_SetWindowPosition(win(window_), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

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
