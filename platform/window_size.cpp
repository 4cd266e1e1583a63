/*
 * Asks the X server for the window's size where X11 is built in, and falls back on SDL when that
 * gives no usable answer.
 */
#include "platform/window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef ZL_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace plat {

namespace {

#ifdef ZL_HAVE_X11
bool x11_size(SDL_Window* window, int& w, int& h) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of the struct, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth))
    return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  // A zero size counts as a failure, so the caller overwrites w and h with SDL's figures.
  return w > 0 && h > 0;
}
#else
bool x11_size(SDL_Window*, int&, int&) { return false; }
#endif

}  // namespace

void window_real_size(SDL_Window* window, int& w, int& h) {
  if (!x11_size(window, w, h)) SDL_GetWindowSize(window, &w, &h);
}

}  // namespace plat
