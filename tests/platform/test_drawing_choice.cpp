#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/gpu_check.h"

namespace {

// A software rasteriser behind OpenGL reports itself as accelerated; its
// name gives it away, and a window then draws with pixman.
TEST(DrawingChoice, SoftwareRasterisersCountAsNoGpu) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {nullptr, true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::is_software_gl_renderer(c.name), c.software) << (c.name ? c.name : "none");
}

// The environment setting names the drawing to force; anything else leaves
// the choice automatic, and headless the automatic choice is pixman.
TEST(DrawingChoice, TheSettingForcesEitherDrawing) {
  EXPECT_EQ(plat::drawing_from_name("pixman"), plat::Drawing::Pixman);
  EXPECT_EQ(plat::drawing_from_name("renderer"), plat::Drawing::Renderer);
  for (const char* other : {"", "opengl", "PIXMAN", static_cast<const char*>(nullptr)})
    EXPECT_EQ(plat::drawing_from_name(other), plat::Drawing::Automatic) << (other ? other : "unset");
  for (const char* setting : {"pixman", "renderer", "other"}) {
    ::setenv("ZORLETS_DRAWING", setting, 1);
    plat::Backend backend(plat::BackendOptions{true, 32, 32, "t"});
    EXPECT_TRUE(backend.ok());
    EXPECT_EQ(backend.drawing(), std::string(setting) == "renderer" ? plat::Drawing::Renderer : plat::Drawing::Pixman)
        << setting;
  }
  ::unsetenv("ZORLETS_DRAWING");
}

}  // namespace
