#pragma once
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/palette.h"

namespace assetgen {

// Symbols drawn on icons, badges and strips, each in a 100-unit box.
enum class Glyph {
  None, Coin, Gem, Crystal, Save, Lock, Teleport, Map, Paw, Gear, House, Compass, Brush, Flag, Star, Heart,
  Skull, Trophy, Pin, Frame, Paper, Dot, People, Swords, Bubble, Book, Cycle, Clip, Chain, Hand, Bowl, Plus,
  Minus, Cross, Check, ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Clock, Info, Question, Envelope, Bag, Card,
  LevelUp, Sword, Eye, Trash, Radar, Leaf, Chair, Ball, Curtain, Carpet, Drop, Flame, Rock, Swirl, Bolt, Cloud,
  Planet, Sun, Horn, Egg, Shop, Go, Tab, Bell, Shield, Door, Pick, Potion, Tear, Note, Monitor, Battery
};

// The rim every shape gets, in pixels.
inline constexpr double kRim = 3;

// A fill with the dark rim.
Style inked(Rgba fill, double rim = kRim);

// A rounded panel with a dark rim and a lighter band along its top.
void panel(Canvas& c, double x1, double y1, double x2, double y2, Rgba fill, double radius, double rim = kRim);

// The look of a button frame: 0 normal, 1 pressed or highlighted, 2 disabled.
Rgba button_tone(Rgba base, int frame);

// Draws a symbol centred on (cx, cy), `size` pixels across.
void glyph(Canvas& c, Glyph g, double cx, double cy, double size, Rgba colour, double rim = kRim);

// A round icon badge: a disc in `back` with the symbol on it.
void badge_icon(Canvas& c, Glyph g, double cx, double cy, double size, Rgba back, Rgba fore);

// A soft ellipse shadow.
void ground_shadow(Canvas& c, double cx, double cy, double rx, double ry, double alpha = 0.35);

// A deterministic number stream for scattered details.
class Rand {
 public:
  explicit Rand(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
  // Uniform in [0, 1).
  double next();
  // Uniform in [a, b).
  double range(double a, double b) { return a + (b - a) * next(); }

 private:
  uint32_t s_;
};

}  // namespace assetgen
