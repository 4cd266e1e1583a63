#pragma once
#include "tools/assetgen/canvas.h"

namespace assetgen {

enum class Body { Round, Tall, Wide, Float, Bird, Spiky };
enum class Ears { None, Pointy, Round, Long, Leaf, Shards, Horns, Fins };
enum class Tail { None, Bolt, Flame, Leaf, Fin, Spike, Puff };
enum class Back { None, Wings, Shell, Spikes, Halo, Steam, BigWings };

// The build of a creature: shape, parts and colours.
struct CreatureLook {
  Body body = Body::Round;
  Ears ears = Ears::None;
  Tail tail = Tail::None;
  Back back = Back::None;
  Rgba skin, belly, part;
  double size = 30;  // body radius in pixels
};

// One frame's pose. The creature faces right.
struct CreaturePose {
  double bob = 0;        // lift of the body
  double squash = 1;     // vertical stretch
  double tilt = 0;       // lean in radians, positive forward
  double shift = 0;      // sideways move of the whole figure
  double eyes_open = 1;  // 0 shut .. 1 open
  bool hurt = false;     // squeezed eyes and a wavy mouth
  bool fierce = false;   // brows down and mouth open
};

// Draws a creature with its feet at (x, y).
void draw_creature(Canvas& c, const CreatureLook& look, const CreaturePose& pose, double x, double y);

}  // namespace assetgen
