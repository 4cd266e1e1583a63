#pragma once

struct SDL_Renderer;

namespace plat {

// Whether an SDL renderer draws on a real GPU: accelerated, and not a
// software rasteriser that reports itself as accelerated (an OpenGL
// renderer on llvmpipe, softpipe, swrast or SwiftShader).
bool renderer_is_hardware(SDL_Renderer* renderer);

// Whether the name an OpenGL driver gives its renderer is a software one.
bool is_software_gl_renderer(const char* name);

}  // namespace plat
