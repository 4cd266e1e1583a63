#pragma once
#include <gtest/gtest.h>

#include <string>

#include "frame/text_draw.h"
#include "platform/backend.h"
#include "platform/paths.h"
#include "startup/strings_loader.h"
#include "tests/creature_screens/view_room.h"
#include "tests/support/shot_pixels.h"

namespace picturetest {

// Creature screens drawn for real into a software picture of 854 x 480,
// with the game's texts loaded; each shot is kept in the build's
// test-shots folder under the fixture's name.
class PictureRoom : public viewtest::ViewRoom {
 protected:
  explicit PictureRoom(std::string folder) : folder_(std::move(folder)) {}
  void SetUp() override {
    ViewRoom::SetUp();
    ASSERT_TRUE(backend.ok());
    rt.set_gfx(backend.gfx());
    rt.set_deterministic(true);
    rt.create<startup::objSystemStringsLoader>(0, 0);
    ASSERT_GT(frames_until([&] { return rt.count<startup::objSystemStringsLoader>() == 0; }), 0);
    shots = std::string(ZL_BINARY_DIR) + "/test-shots/" + folder_ + "/";
    plat::make_dirs(shots);
    frame::clear_unknown_text_frames();
  }
  bool shot(const std::string& name, testshot::Shot& out) {
    frames(1);
    return backend.gfx()->save_png(shots + name + ".png") && out.load(shots + name + ".png");
  }
  plat::Backend backend{plat::BackendOptions{true, 854, 480, "t"}};
  std::string shots;

 private:
  std::string folder_;
};

}  // namespace picturetest
