#pragma once
#include "tools/assetgen/canvas.h"

namespace assetgen {

// The colours of one of the ten rescuer avatars (or another person).
struct PersonLook {
  Rgba skin, hair, outfit, trim;
  int hair_style = 0;  // 0 short, 1 long, 2 spiky, 3 cap
};

// Avatar 0..9; other values wrap.
PersonLook avatar_look(int avatar);

enum class Facing { Down, Up, Left, Right };

// Pose details of one frame.
struct PersonPose {
  Facing facing = Facing::Down;
  double bob = 0;     // body lift in drawing units
  int step = 0;       // -1, 0, +1: which leg is forward
  bool blink = false;
  bool mouth_open = false;
  bool head_only = false;
};

// Draws a small rescuer with its feet at (x, y), `height` pixels tall.
void draw_person(Canvas& c, const PersonLook& look, const PersonPose& pose, double x, double y, double height);

}  // namespace assetgen
