#pragma once

struct SDL_Window;

namespace plat {

// The size a window really has on screen. SDL takes some requests as done
// when they are not (full screen with no window manager to grant it), so
// on X11 the X server is asked; elsewhere SDL's own figure is used.
void window_real_size(SDL_Window* window, int& w, int& h);

}  // namespace plat
