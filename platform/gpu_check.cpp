/*
 * Tells real graphics hardware from software drawing by SDL's renderer flags and, for OpenGL, by
 * the name the driver reports, with a failed query counting as not hardware.
 */
#include "platform/gpu_check.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

namespace plat {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;
constexpr const char* kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                                "SwiftShader"};

}  // namespace

bool is_software_gl_renderer(const char* name) {
  // A driver that gives no name is taken for software.
  if (!name) return true;
  for (const char* soft : kSoftwareRasterisers)
    if (std::strstr(name, soft)) return true;
  return false;
}

bool renderer_is_hardware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
  // The prefix also matches SDL's OpenGL ES renderers. The name query needs the renderer's context
  // to be current.
  if (std::string_view(info.name).starts_with("opengl")) {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return get && !is_software_gl_renderer(reinterpret_cast<const char*>(get(kGlRenderer)));
  }
  return std::string_view(info.name) != "software";
}

}  // namespace plat
