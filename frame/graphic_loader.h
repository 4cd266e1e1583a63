#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/instance.h"

namespace frame {

// The graphics pre-loader: behind an opaque cover it draws every frame of
// its images and a text in each of its fonts, so their texture pages are
// resident before the room is seen, and three frames after its creation
// (frames, not units) it answers its owner and goes.
class objGraphicLoader : public plat::Instance {
 public:
  ZL_KIND(objGraphicLoader)

  static constexpr int kAnswerTimer = 0;
  static constexpr int kFrames = 3;

  std::vector<const plat::Sprite*> sprite;
  int sprites = 0;
  std::vector<const plat::Font*> font;
  int fonts = 0;
  double xdraw = 0, ydraw = 0;  // the view centre at its creation
  plat::InstanceId myCTRL = plat::kNoone;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_draw() override;

  // The command answered ("none" answers nobody): its valueReturn.
  std::string command() const { return valueReturn.str(); }
};

// Creates a pre-loader with the current room's lists that answers
// "mnGraphLoaded" to `caller`.
objGraphicLoader* load_graphics(plat::InstanceId caller);

// Where the home's pre-loader finds the sprite id of the active home
// style's thumbnail (the game database registers it); without one the
// first style's thumbnail is drawn.
void set_home_thumbnail_source(std::function<int()> source);

}  // namespace frame
