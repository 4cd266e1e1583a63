/*
 * Draws the building blocks that sprite painters share: symbols, panels, round badges, shadows,
 * button tones and a repeatable number stream. A symbol enters through glyph(), which moves and
 * scales the canvas so that a 100-unit box around the origin covers the wanted size, then passes a
 * Pen down a chain of three switches. Each switch hands a symbol it does not know to the next
 * through its default case. Within a symbol the order of calls matters, since later shapes cover
 * earlier ones. The canvas transform is the shared state here, so whatever turns it must turn it
 * back.
 */
#include "tools/assetgen/kit.h"

#include <cmath>

namespace assetgen {

namespace {

// Angles are in radians. The y axis points down, so negative y is towards the top of the symbol.
constexpr double kPi = 3.14159265358979323846;

// Local helpers in the glyph's 100-unit box.
struct Pen {
  // Held by reference, so a Pen must not outlive the canvas. glyph() makes one for each symbol and
  // drops it on return.
  Canvas& c;
  Rgba col;
  double rim;
  // Goes through inked(), so the shape gets the dark rim at the width the caller of glyph() chose.
  void shape(const Shape& s, Rgba fill) { c.paint(s, inked(fill, rim)); }
  void shape(const Shape& s) { shape(s, col); }
  // Leaves the rim out. It suits highlights and small details that lie on a shape already outlined
  // by shape().
  void flat(const Shape& s, Rgba fill) { c.fill(s, fill); }
};

// The outline is an upward arrow with its tip at (0, -40), and the other directions are turns of
// it: a quarter turn of kPi / 2 brings the tip to (40, 0), which is right. The opposite turn at
// the end gives the caller its axes back.
void draw_arrow(Pen& p, double angle) {
  p.c.rotate(angle);
  p.shape(polygon({{-14, 38}, {14, 38}, {14, -2}, {32, -2}, {0, -40}, {-32, -2}, {-14, -2}}));
  p.c.rotate(-angle);
}

// Last link of the chain. A Glyph value that none of the three switches handles ends in this
// default and draws nothing, with no message, so a new symbol needs a case in one of them.
void draw_element_shapes(Pen& p, Glyph g) {
  switch (g) {
    case Glyph::Drop:
      // Joining the circle and the triangle first gives one outline with one rim around it.
      // Painted as two shapes, the second would draw its rim across the inside of the drop. The
      // other unite() calls in these switches do the same job.
      p.shape(unite(circle(0, 12, 28), polygon({{0, -42}, {24, -2}, {-24, -2}})));
      p.flat(ellipse(-10, 10, 6, 10), with_alpha(pal::white, 200));
      break;
    case Glyph::Flame:
      p.shape(unite(circle(0, 16, 26), polygon({{-26, 14}, {-14, -20}, {-4, -4}, {4, -44}, {26, 14}})));
      p.flat(unite(circle(0, 22, 12), polygon({{-12, 22}, {0, -8}, {12, 22}})), pal::yellow);
      break;
    case Glyph::Rock:
      p.shape(polygon({{-38, 30}, {-30, -8}, {-8, -30}, {22, -24}, {40, 4}, {32, 30}}));
      p.flat(capsule(-10, -12, 8, -18, 5), with_alpha(pal::white, 160));
      break;
    case Glyph::Swirl:
      // Three gusts 22 units apart, each starting 6 units further right and ending 8 units sooner:
      // the first runs from x -36 to 26, the second from -30 to 18, the third from -24 to 10.
      for (int i = 0; i < 3; ++i) {
        double y = -24 + i * 22;
        p.shape(capsule(-36 + i * 6, y, 26 - i * 8, y, 10));
        // The hole is smaller than the disc and off its centre, so what is left is a curl of
        // uneven thickness at the end of the gust.
        p.shape(subtract(circle(26 - i * 8, y - 8, 10), circle(22 - i * 8, y - 10, 5)));
      }
      break;
    case Glyph::Leaf:
      p.shape(polygon({{-34, 34}, {-30, -6}, {-4, -34}, {36, -38}, {30, 0}, {4, 28}}));
      p.flat(capsule(-28, 28, 22, -24, 4), shade(p.col, -0.35));
      break;
    case Glyph::Bolt:
      p.shape(polygon({{8, -44}, {-28, 6}, {-4, 6}, {-12, 44}, {28, -8}, {4, -8}}));
      break;
    case Glyph::Cloud:
      p.shape(unite(unite(circle(-18, 6, 20), circle(10, -6, 24)), unite(circle(26, 12, 16), round_rect(-36, 6, 40, 28, 10))));
      break;
    case Glyph::Planet:
      p.shape(circle(0, 0, 24));
      // Only the ring is tilted, and it is painted over the globe. Its hole sits 2 units above the
      // centre, which makes the band 4 units thick at the top (-14 to -10) and 8 at the bottom (6
      // to 14), so the lower side looks nearer.
      p.c.rotate(-0.4);
      p.shape(subtract(ellipse(0, 0, 46, 14), ellipse(0, -2, 36, 8)), shade(p.col, 0.4));
      p.c.rotate(0.4);
      break;
    case Glyph::Crystal:
      p.shape(polygon({{0, -44}, {24, -10}, {14, 40}, {-14, 40}, {-24, -10}}));
      p.flat(polygon({{0, -36}, {10, -10}, {0, 30}, {-6, -10}}), with_alpha(pal::white, 150));
      break;
    case Glyph::Sun:
      p.shape(star(0, 0, 44, 30, 10, 0));
      p.shape(circle(0, 0, 22), pal::white);
      break;
    case Glyph::Skull:
      p.shape(unite(circle(0, -6, 32), round_rect(-18, 14, 18, 38, 6)));
      p.flat(circle(-12, -6, 9), pal::ink);
      p.flat(circle(12, -6, 9), pal::ink);
      p.flat(polygon({{0, 8}, {5, 16}, {-5, 16}}), pal::ink);
      break;
    case Glyph::Horn:
      p.shape(polygon({{-34, 36}, {-20, -4}, {-4, -44}, {0, 0}, {4, -44}, {20, -4}, {34, 36}, {0, 20}}));
      break;
    default:
      break;
  }
}

// Middle link of the chain. Symbols such as Coin, Trophy and Hand are painted in fixed palette
// colours, so the colour given to glyph() has no effect on them; others use it for some parts
// only, as Potion does for its glass.
void draw_object_shapes(Pen& p, Glyph g) {
  switch (g) {
    case Glyph::Coin:
      p.shape(circle(0, 0, 40), pal::orange);
      p.shape(circle(0, 0, 28), shade(pal::orange, 0.25));
      p.flat(round_rect(-5, -16, 5, 16, 4), shade(pal::orange, -0.3));
      break;
    case Glyph::Gem:
      p.shape(polygon({{-36, -10}, {-18, -32}, {18, -32}, {36, -10}, {0, 38}}), p.col);
      p.flat(polygon({{-18, -10}, {0, -28}, {18, -10}, {0, 26}}), shade(p.col, 0.3));
      break;
    case Glyph::Save:
      p.shape(round_rect(-38, -38, 38, 38, 6));
      p.shape(round_rect(-22, -38, 22, -10, 2), pal::white);
      p.shape(round_rect(-26, 8, 26, 38, 3), shade(p.col, 0.5));
      break;
    case Glyph::Lock:
      // The second cut takes away everything below y -10, so only the upper arch of the ring
      // remains as the shackle. The body is painted afterwards, just beneath it.
      p.shape(subtract(subtract(circle(0, -12, 24), circle(0, -12, 13)), round_rect(-30, -10, 30, 40, 0)), pal::grey);
      p.shape(round_rect(-32, -8, 32, 38, 8));
      p.flat(circle(0, 10, 7), pal::ink);
      p.flat(round_rect(-3, 10, 3, 26, 2), pal::ink);
      break;
    case Glyph::Teleport:
      p.shape(subtract(circle(0, 0, 40), circle(0, 0, 30)));
      p.shape(subtract(circle(0, 0, 22), circle(0, 0, 13)));
      p.shape(star(0, 0, 10, 4, 4, 0), pal::white);
      break;
    case Glyph::Map:
      p.shape(polygon({{-42, -30}, {-14, -38}, {14, -30}, {42, -38}, {42, 30}, {14, 38}, {-14, 30}, {-42, 38}}));
      // The two fold lines stand at x -14 and 14, where the outline has its corners. Move the
      // corners and these lines must move with them.
      p.flat(capsule(-14, -36, -14, 30, 2), shade(p.col, -0.3));
      p.flat(capsule(14, -30, 14, 36, 2), shade(p.col, -0.3));
      p.flat(star(24, -8, 9, 4, 5, -kPi / 2), pal::pink);
      break;
    case Glyph::Paw:
      p.shape(ellipse(0, 16, 22, 18));
      // The toes stand at x -27, -9, 9 and 27. The middle two are raised by 12, to y -26, while
      // the outer two stay at -14.
      for (int i = 0; i < 4; ++i) p.shape(circle(-27 + i * 18, -14 - (i == 1 || i == 2 ? 12 : 0), 10));
      break;
    case Glyph::Gear:
      p.shape(subtract(star(0, 0, 42, 32, 8, 0), circle(0, 0, 12)));
      break;
    case Glyph::House:
      p.shape(round_rect(-30, -6, 30, 38, 4));
      p.shape(polygon({{-42, 0}, {0, -40}, {42, 0}}), pal::getitem);
      p.flat(round_rect(-9, 12, 9, 38, 3), pal::ink);
      break;
    case Glyph::Compass:
      p.shape(circle(0, 0, 40), pal::white);
      p.shape(polygon({{0, -34}, {10, 0}, {0, 34}, {-10, 0}}), pal::pink);
      p.flat(circle(0, 0, 5), pal::ink);
      break;
    case Glyph::Brush:
      p.shape(capsule(-30, 30, 10, -10, 12), pal::orange);
      p.shape(ellipse(20, -20, 18, 12), p.col);
      break;
    case Glyph::Flag:
      p.shape(capsule(-26, -40, -26, 42, 8), pal::grey);
      p.shape(polygon({{-22, -38}, {38, -24}, {-22, -6}}));
      break;
    case Glyph::Star:
      p.shape(star(0, 2, 44, 20, 5, -kPi / 2));
      break;
    case Glyph::Heart:
      p.shape(unite(unite(circle(-17, -10, 21), circle(17, -10, 21)), polygon({{-36, -2}, {36, -2}, {0, 38}})));
      break;
    case Glyph::Trophy:
      // The handles are full rings painted first, so that the cup, painted next, hides their inner
      // parts.
      p.shape(subtract(circle(-28, -16, 14), circle(-28, -16, 7)), pal::orange);
      p.shape(subtract(circle(28, -16, 14), circle(28, -16, 7)), pal::orange);
      p.shape(polygon({{-28, -34}, {28, -34}, {20, 4}, {0, 14}, {-20, 4}}), pal::orange);
      p.shape(round_rect(-6, 10, 6, 26, 2), pal::orange);
      p.shape(round_rect(-22, 26, 22, 38, 4), shade(pal::orange, -0.3));
      break;
    case Glyph::Pin:
      p.shape(unite(circle(0, -12, 26), polygon({{-22, 0}, {22, 0}, {0, 42}})));
      p.flat(circle(0, -12, 10), pal::white);
      break;
    case Glyph::Frame:
      p.shape(round_rect(-40, -32, 40, 32, 4), pal::orange);
      p.shape(round_rect(-30, -22, 30, 22, 2), pal::blue_border);
      p.flat(polygon({{-30, 22}, {-8, -6}, {8, 10}, {18, 0}, {30, 14}, {30, 22}}), pal::info_green);
      break;
    case Glyph::Paper:
      p.shape(polygon({{-30, -40}, {16, -40}, {30, -26}, {30, 40}, {-30, 40}}), pal::white);
      for (int i = 0; i < 4; ++i) p.flat(capsule(-18, -18 + i * 14, 18, -18 + i * 14, 4), pal::dark_grey);
      break;
    case Glyph::Dot:
      p.shape(circle(0, 0, 22));
      break;
    case Glyph::People:
      p.shape(circle(18, -18, 13), shade(p.col, -0.2));
      p.shape(round_rect(2, 0, 36, 38, 14), shade(p.col, -0.2));
      p.shape(circle(-12, -12, 15));
      p.shape(round_rect(-32, 8, 8, 42, 16));
      break;
    case Glyph::Swords:
      for (int s = -1; s <= 1; s += 2) {
        p.shape(capsule(-30 * s, 30, 28 * s, -30, 9), pal::blue_border);
        p.shape(capsule(-30 * s - 10, 14, -14 * s, 30 + 0, 7), pal::orange);
      }
      break;
    case Glyph::Sword:
      p.shape(capsule(-26, 26, 30, -30, 11), pal::blue_border);
      p.shape(capsule(-36, 12, -12, 36, 8), pal::orange);
      break;
    case Glyph::Bubble:
      p.shape(unite(ellipse(0, -6, 42, 30), polygon({{-24, 14}, {-30, 40}, {0, 20}})), pal::white);
      for (int i = -1; i <= 1; ++i) p.flat(circle(i * 16, -6, 6), pal::ink);
      break;
    case Glyph::Book:
      p.shape(round_rect(-34, -38, 34, 38, 5));
      p.flat(round_rect(-34, -38, -22, 38, 3), shade(p.col, -0.35));
      p.shape(round_rect(-10, -20, 24, -2, 3), pal::white);
      break;
    case Glyph::Cycle:
      // The wedge from the centre opens a gap on the right of the ring. The arrowhead below then
      // fills that place, pointing down.
      p.shape(subtract(subtract(circle(0, 0, 36), circle(0, 0, 22)), polygon({{0, 0}, {50, -10}, {50, 30}})));
      p.shape(polygon({{20, -4}, {48, -4}, {34, 16}}));
      break;
    case Glyph::Clip:
    case Glyph::Chain:
      // Both names share one drawing of two links. They overlap between x -6 and 6, where the
      // second covers the first. The turn spans both links and is undone before the case ends.
      p.c.rotate(-0.7);
      p.shape(subtract(round_rect(-40, -14, 6, 14, 14), round_rect(-31, -6, -3, 6, 6)), pal::grey);
      p.shape(subtract(round_rect(-6, -14, 40, 14, 14), round_rect(3, -6, 31, 6, 6)), pal::grey);
      p.c.rotate(0.7);
      break;
    case Glyph::Hand:
      p.shape(round_rect(-26, -6, 24, 36, 12), pal::yellow);
      // The fingers stand 13 units apart, at x -18, -5, 8 and 21. The outer two stop at y -26 and
      // the inner two reach -34.
      for (int i = 0; i < 4; ++i) p.shape(capsule(-18 + i * 13, -6, -18 + i * 13, -34 + (i == 0 || i == 3 ? 8 : 0), 11), pal::yellow);
      p.shape(capsule(24, 14, 38, -2, 11), pal::yellow);
      break;
    case Glyph::Bowl:
      // Cutting off everything above y 4 leaves the lower half of the ellipse. The flat ellipse
      // painted next lies on that cut edge and serves as the surface of the contents.
      p.shape(subtract(ellipse(0, 4, 40, 32), round_rect(-50, -40, 50, 4, 0)), pal::orange);
      p.shape(ellipse(0, 4, 40, 8), shade(pal::getitem, 0.1));
      for (int i = -1; i <= 1; ++i) p.flat(capsule(i * 14, -8, i * 14 + 4, -32, 5), with_alpha(pal::white, 200));
      break;
    case Glyph::Envelope:
      p.shape(round_rect(-40, -28, 40, 28, 4), pal::white);
      p.flat(capsule(-36, -24, 0, 4, 5), pal::dark_grey);
      p.flat(capsule(36, -24, 0, 4, 5), pal::dark_grey);
      break;
    case Glyph::Bag:
      // The handle is a whole ring; the bag's body starts at y -16 and is painted later, so it
      // hides the lower half.
      p.shape(subtract(circle(0, -18, 20), circle(0, -18, 11)), shade(p.col, -0.3));
      p.shape(round_rect(-34, -16, 34, 40, 12));
      p.shape(round_rect(-12, -4, 12, 8, 3), pal::orange);
      break;
    case Glyph::Card:
      p.shape(round_rect(-42, -30, 42, 30, 6), pal::white);
      p.shape(circle(-18, -6, 11), p.col);
      p.shape(round_rect(-32, 6, -4, 22, 7), p.col);
      for (int i = 0; i < 3; ++i) p.flat(capsule(6, -12 + i * 12, 30, -12 + i * 12, 4), pal::dark_grey);
      break;
    case Glyph::Eye:
      p.shape(ellipse(0, 0, 42, 24), pal::white);
      p.shape(circle(0, 0, 16), p.col);
      p.flat(circle(0, 0, 7), pal::ink);
      break;
    case Glyph::Trash:
      p.shape(polygon({{-26, -18}, {26, -18}, {20, 40}, {-20, 40}}), pal::grey);
      p.shape(round_rect(-34, -30, 34, -18, 3), pal::grey);
      p.shape(round_rect(-10, -38, 10, -30, 2), pal::grey);
      break;
    case Glyph::Radar:
      p.shape(circle(0, 0, 40), pal::back_green);
      p.flat(subtract(circle(0, 0, 26), circle(0, 0, 22)), pal::info_green);
      p.flat(polygon({{0, 0}, {40, -10}, {30, -30}}), with_alpha(pal::info_green, 200));
      p.flat(circle(14, 16, 6), pal::pink);
      break;
    case Glyph::Chair:
      p.shape(round_rect(-26, -40, 26, 6, 6), p.col);
      p.shape(round_rect(-32, 0, 32, 14, 4), shade(p.col, 0.2));
      p.shape(round_rect(-28, 14, -18, 40, 2), shade(p.col, -0.3));
      p.shape(round_rect(18, 14, 28, 40, 2), shade(p.col, -0.3));
      break;
    case Glyph::Ball:
      p.shape(circle(0, 0, 38), p.col);
      // Taking the band from y -8 to 8 out of the disc leaves two caps to lighten. The 16-unit
      // stripe between them keeps the main colour.
      p.flat(subtract(circle(0, 0, 38), round_rect(-50, -8, 50, 8, 0)), shade(p.col, 0.4));
      p.shape(circle(0, 0, 10), pal::white);
      break;
    case Glyph::Curtain:
      p.shape(round_rect(-44, -42, 44, -32, 4), pal::orange);
      p.shape(polygon({{-40, -32}, {-6, -32}, {-20, 40}, {-40, 40}}));
      p.shape(polygon({{40, -32}, {6, -32}, {20, 40}, {40, 40}}));
      break;
    case Glyph::Carpet:
      p.c.rotate(-0.25);
      p.shape(round_rect(-40, -24, 40, 24, 4));
      p.flat(subtract(round_rect(-30, -14, 30, 14, 2), round_rect(-24, -8, 24, 8, 2)), shade(p.col, 0.5));
      p.c.rotate(0.25);
      break;
    case Glyph::Egg:
      p.shape(ellipse(0, 4, 30, 38), pal::white);
      p.flat(circle(-10, -6, 6), p.col);
      p.flat(circle(12, 12, 8), p.col);
      p.flat(circle(2, 24, 5), p.col);
      break;
    case Glyph::Shop:
      p.shape(round_rect(-34, -8, 34, 38, 3), pal::white);
      // Four awning stripes of 20 units fill x -40 to 40. Even ones are pink and odd ones white.
      for (int i = 0; i < 4; ++i) p.shape(round_rect(-40 + i * 20, -34, -20 + i * 20, -8, 6), i % 2 ? pal::white : pal::pink);
      p.flat(round_rect(-10, 10, 10, 38, 2), pal::back_new);
      break;
    case Glyph::Go:
      p.shape(polygon({{-30, -36}, {38, 0}, {-30, 36}, {-16, 0}}), pal::info_green);
      break;
    case Glyph::Tab:
      p.shape(round_rect(-38, -26, 38, 30, 6));
      p.shape(round_rect(-38, -38, -4, -18, 6));
      break;
    case Glyph::Bell:
      p.shape(unite(circle(0, -10, 26), round_rect(-34, -6, 34, 26, 6)), pal::orange);
      p.shape(circle(0, 32, 9), pal::orange);
      break;
    case Glyph::Note:
      // Heads, stems and beam are joined into a single shape before painting, so no rim shows
      // where they meet.
      p.shape(unite(unite(ellipse(-22, 26, 14, 10), ellipse(22, 18, 14, 10)),
                    unite(unite(round_rect(-12, -30, -4, 26, 2), round_rect(32, -38, 40, 18, 2)),
                          polygon({{-12, -30}, {40, -40}, {40, -26}, {-12, -16}}))));
      p.flat(ellipse(-26, 23, 5, 3), with_alpha(pal::white, 170));
      break;
    case Glyph::Monitor:
      // The foot goes first and reaches up to y 22. The casing comes down to 24 and covers the
      // joint.
      p.shape(polygon({{-14, 36}, {14, 36}, {8, 22}, {-8, 22}}), pal::grey);
      p.shape(round_rect(-42, -34, 42, 24, 6), pal::dark_grey);
      p.flat(round_rect(-34, -26, 34, 16, 2), pal::blue_border);
      p.flat(polygon({{-34, 16}, {-12, -8}, {2, 6}, {14, -4}, {34, 12}, {34, 16}}), pal::info_green);
      p.flat(circle(18, -14, 6), pal::yellow);
      break;
    case Glyph::Battery:
      p.shape(round_rect(-40, -22, 34, 24, 6), pal::dark_grey);
      p.shape(round_rect(34, -10, 44, 12, 2), pal::grey);
      // Bars 16 wide at steps of 21 leave gaps of 5: x -32 to -16, -11 to 5 and 10 to 26. They are
      // the only part in the caller's colour.
      for (int i = 0; i < 3; ++i) p.flat(round_rect(-32 + i * 21, -14, -16 + i * 21, 16, 2), p.col);
      break;
    case Glyph::Shield:
      p.shape(polygon({{-34, -36}, {34, -36}, {30, 8}, {0, 42}, {-30, 8}}));
      p.flat(polygon({{0, -28}, {24, -28}, {22, 6}, {0, 32}}), shade(p.col, 0.3));
      break;
    case Glyph::Door:
      p.shape(round_rect(-26, -40, 26, 40, 8), pal::orange);
      p.flat(circle(14, 4, 5), pal::ink);
      p.shape(polygon({{20, -4}, {44, 0}, {20, 4}}), pal::white);
      break;
    case Glyph::Pick:
      p.shape(capsule(-26, 34, 14, -12, 10), pal::orange);
      // The cutting disc has the same radius but is shifted 12 right and 12 down, which leaves a
      // crescent on the upper left. The box then trims its tail below y 10.
      p.shape(subtract(subtract(circle(18, -16, 34), circle(30, -4, 34)), round_rect(-50, 10, 50, 60, 0)), pal::grey);
      break;
    case Glyph::Potion:
      p.shape(round_rect(-10, -40, 10, -22, 3), pal::orange);
      // The neck begins at y -26, inside the cork that ends at -22, so the two join without a gap.
      p.shape(unite(circle(0, 12, 28), round_rect(-10, -26, 10, 0, 2)), p.col);
      p.flat(ellipse(-10, 8, 6, 10), with_alpha(pal::white, 190));
      break;
    case Glyph::Tear:
      p.shape(unite(circle(0, 12, 26), polygon({{0, -42}, {22, 0}, {-22, 0}})), pal::blue_border);
      p.flat(star(-6, 10, 10, 4, 4, 0), pal::white);
      break;
    default:
      draw_element_shapes(p, g);
      break;
  }
}

// First link of the chain and the one glyph() calls. It expects the canvas to be centred and
// scaled to the 100-unit box already.
void draw_sign_shapes(Pen& p, Glyph g) {
  switch (g) {
    case Glyph::Plus:
      p.shape(unite(round_rect(-12, -38, 12, 38, 5), round_rect(-38, -12, 38, 12, 5)));
      break;
    case Glyph::Minus:
      p.shape(round_rect(-38, -12, 38, 12, 5));
      break;
    case Glyph::Cross:
      p.shape(unite(capsule(-28, -28, 28, 28, 20), capsule(-28, 28, 28, -28, 20)));
      break;
    case Glyph::Check:
      p.shape(unite(capsule(-30, 2, -8, 26, 20), capsule(-8, 26, 32, -26, 20)));
      break;
    case Glyph::ArrowUp: draw_arrow(p, 0); break;
    case Glyph::ArrowRight: draw_arrow(p, kPi / 2); break;
    case Glyph::ArrowDown: draw_arrow(p, kPi); break;
    case Glyph::ArrowLeft: draw_arrow(p, -kPi / 2); break;
    case Glyph::LevelUp:
      draw_arrow(p, 0);
      p.shape(star(24, -24, 16, 7, 5, -kPi / 2), pal::yellow);
      break;
    case Glyph::Clock:
      p.shape(circle(0, 0, 40), pal::white);
      p.flat(capsule(0, 0, 0, -28, 7), pal::ink);
      p.flat(capsule(0, 0, 20, 8, 7), pal::ink);
      break;
    case Glyph::Info:
      p.shape(unite(circle(0, -28, 10), round_rect(-9, -12, 9, 38, 4)));
      break;
    case Glyph::Question:
      // A character rather than a shape, so it bypasses Pen and has to pass the colour and rim on
      // itself.
      p.c.text("?", 0, 0, 72, p.col, true, p.rim);
      break;
    default:
      draw_object_shapes(p, g);
      break;
  }
}

}  // namespace

// A xorshift step on 32 bits: a nonzero state never turns into zero, so the stream does not die
// out. Dropping the low 8 bits leaves 24, and dividing by 2^24 keeps the result below 1. From
// state 1 the next state is 270369, which gives 1056 / 16777216, about 0.00006.
double Rand::next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return (s_ >> 8) / 16777216.0;
}

// Pen, panel() and badge_icon() all get their rims here, so the ink colour of outlines is decided
// in this one place.
Style inked(Rgba fill, double rim) { return Style{fill, pal::ink, rim}; }

void panel(Canvas& c, double x1, double y1, double x2, double y2, Rgba fill, double radius, double rim) {
  c.paint(round_rect(x1, y1, x2, y2, radius), inked(fill, rim));
  // The band takes 35% of the height but stops at 14: a panel 20 high gets 7, and from 40 upwards
  // the cap holds.
  double band = std::min((y2 - y1) * 0.35, 14.0);
  // Insets keep the band clear of the rim. At a rim of 3 it starts 6 in from the sides and 5 from
  // the top, so a panel must be wider than 12 for the band to have any width. The corner radius
  // never goes below 2.
  c.fill(round_rect(x1 + rim + 3, y1 + rim + 2, x2 - rim - 3, y1 + rim + 2 + band, std::max(radius - 4, 2.0)),
         with_alpha(shade(fill, 0.35), 150));
}

// A frame other than 1 or 2 returns the base colour unchanged, so no number is out of range.
Rgba button_tone(Rgba base, int frame) {
  if (frame == 1) return shade(base, 0.35);
  if (frame == 2) return mix(base, pal::dark_grey, 0.75);
  return base;
}

// None returns before the canvas is touched. Moving comes before scaling so that cx and cy stay in
// the caller's units. For an item icon 96 wide, size is 74.88 and the scale 0.7488, so the top of
// a potion's cork at y -40 lands at 48 - 29.95, about 18. The restore brings back the caller's
// transform whatever the symbol did to it.
void glyph(Canvas& c, Glyph g, double cx, double cy, double size, Rgba colour, double rim) {
  if (g == Glyph::None) return;
  c.save();
  c.translate(cx, cy);
  double s = size / 100.0;
  c.scale(s, s);
  Pen p{c, colour, rim};
  draw_sign_shapes(p, g);
  c.restore();
}

void badge_icon(Canvas& c, Glyph g, double cx, double cy, double size, Rgba back, Rgba fore) {
  // Leaves room for the rim plus one pixel inside the given size: 48 gives a radius of 20.
  double r = size / 2 - kRim - 1;
  c.paint(circle(cx, cy, r), inked(back));
  // The cut disc is 2 smaller and 4 lower, so a light crescent remains at the top only. At radius
  // 20 it is 6 thick there and gone at the bottom. The radius must be above 6, which means a size
  // above 20.
  c.fill(subtract(circle(cx, cy, r - 4), circle(cx, cy + 4, r - 6)), with_alpha(shade(back, 0.4), 170));
  glyph(c, g, cx, cy, size * 0.62, fore, 2.5);
}

void ground_shadow(Canvas& c, double cx, double cy, double rx, double ry, double alpha) {
  // alpha is a share from 0 to 1, turned into a byte: 0.35 becomes 89. Keep it in that range,
  // because the cast wraps: 1.2 gives 306, which is stored as 50.
  c.fill(ellipse(cx, cy, rx, ry), with_alpha(pal::ink, static_cast<uint8_t>(std::lround(alpha * 255))));
}

}  // namespace assetgen
