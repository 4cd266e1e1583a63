/*
 * Draws small figures out of simple shapes, later ones covering earlier ones. avatar_look supplies
 * the colours and hair style, and draw_person places legs, body, arms and finally the head in
 * units of a hundredth of the height. draw_head measures its shapes from the head's radius, so it
 * serves both the full figure and the head-only portrait.
 */
#include "tools/assetgen/people.h"

#include <array>

#include "tools/assetgen/kit.h"

namespace assetgen {

PersonLook avatar_look(int avatar) {
  static const std::array<PersonLook, 10> looks{{
      {{255, 218, 185}, {92, 58, 38}, pal::back_new, pal::orange, 0},
      {{255, 218, 185}, {240, 190, 90}, pal::pink, pal::white, 1},
      {{205, 150, 110}, {30, 30, 40}, {96, 190, 120}, pal::yellow, 2},
      {{240, 200, 170}, {200, 80, 60}, {124, 96, 214}, pal::blue_border, 1},
      {{170, 120, 90}, {40, 36, 50}, pal::orange, pal::back, 3},
      {{255, 224, 196}, {160, 110, 220}, {72, 168, 255}, pal::white, 2},
      {{230, 185, 150}, {250, 240, 230}, {232, 72, 92}, pal::yellow, 0},
      {{140, 96, 72}, {20, 20, 26}, {255, 222, 72}, pal::back_new, 1},
      {{255, 214, 180}, {110, 200, 120}, {150, 88, 170}, pal::info_green, 3},
      {{215, 170, 130}, {60, 90, 160}, {196, 142, 84}, pal::orange, 0},
  }};
  // The added 10 handles negative numbers, whose remainder is negative in C++: -1 gives -1 + 10 =
  // 9.
  return looks[static_cast<size_t>(((avatar % 10) + 10) % 10)];
}

namespace {

void draw_head(Canvas& c, const PersonLook& k, const PersonPose& p, double hx, double hy, double r) {
  Style skin = inked(k.skin, 2.5), hair = inked(k.hair, 2.5);
  bool side = p.facing == Facing::Left || p.facing == Facing::Right;
  double dir = p.facing == Facing::Left ? -1 : 1;
  // Long hair goes down before the head so that the face covers its middle.
  if (k.hair_style == 1) c.paint(round_rect(hx - r * 1.05, hy - r * 0.4, hx + r * 1.05, hy + r * 1.1, r * 0.5), hair);
  c.paint(circle(hx, hy, r), p.facing == Facing::Up ? hair : skin);
  if (p.facing != Facing::Up) {
    double shift = side ? dir * r * 0.25 : 0;
    if (k.hair_style == 2) {
      c.paint(subtract(star(hx - shift, hy - r * 0.2, r * 1.25, r * 0.85, 9, 0.3), round_rect(hx - r * 2, hy - r * 0.3, hx + r * 2, hy + r * 2, 0)), hair);
    } else {
      // Cutting the circle a quarter radius above the centre leaves a cap of hair; in a side view
      // the shift moves it away from the way the face looks.
      c.paint(subtract(circle(hx - shift * 0.5, hy - r * 0.15, r * 1.02), round_rect(hx - r * 2, hy - r * 0.25, hx + r * 2, hy + r * 2, 0)), hair);
    }
    if (k.hair_style == 3) c.paint(round_rect(hx - r * 1.1, hy - r * 0.75, hx + r * 1.1 + dir * r * 0.4, hy - r * 0.35, r * 0.2), inked(k.trim, 2.5));
    double ey = hy + r * 0.15, ex = r * 0.38;
    for (int s = -1; s <= 1; s += 2) {
      // In a side view the eye on the far side is dropped: facing Right, dir is 1 and s = -1 is
      // skipped.
      if (side && s == -dir) continue;
      double x = hx + shift + s * (side ? 0.6 * ex : ex);
      if (p.blink) {
        c.fill(capsule(x - r * 0.14, ey, x + r * 0.14, ey, r * 0.08), pal::ink);
      } else {
        c.fill(ellipse(x, ey, r * 0.11, r * 0.17), pal::ink);
        c.fill(circle(x + r * 0.04, ey - r * 0.06, r * 0.05), pal::white);
      }
    }
    double mx = hx + shift * 1.3;
    if (p.mouth_open) {
      c.fill(ellipse(mx, hy + r * 0.55, r * 0.16, r * 0.13), pal::back_red);
    } else {
      c.fill(capsule(mx - r * 0.12, hy + r * 0.55, mx + r * 0.12, hy + r * 0.55, r * 0.07), shade(k.skin, -0.5));
    }
    c.fill(circle(hx + shift - ex * 1.4, hy + r * 0.4, r * 0.12), with_alpha(pal::pink, 80));
    if (!side) c.fill(circle(hx + ex * 1.4, hy + r * 0.4, r * 0.12), with_alpha(pal::pink, 80));
  }
}

}  // namespace

void draw_person(Canvas& c, const PersonLook& k, const PersonPose& p, double x, double y, double height) {
  double u = height / 100.0;  // the figure is 100 units tall
  // The bob lifts head, arms and upper body in full, the body's lower edge by half and the legs
  // not at all, so the feet stay down.
  double lift = p.bob * u;
  if (p.head_only) {
    draw_head(c, k, p, x, y - 50 * u, 40 * u);
    return;
  }
  for (int s = -1; s <= 1; s += 2) {
    // With step = 1 the foot on the picture's right rises 3 units and the other drops 3; step = 0
    // keeps both level.
    double fwd = p.step * s * 6 * u;
    c.paint(round_rect(x + s * 9 * u - 6 * u, y - 26 * u - fwd * 0.3, x + s * 9 * u + 6 * u, y - fwd * 0.5, 4 * u), inked(shade(k.outfit, -0.45), 2.5));
  }
  c.paint(round_rect(x - 20 * u, y - 56 * u - lift, x + 20 * u, y - 20 * u - lift * 0.5, 12 * u), inked(k.outfit, 2.5));
  c.fill(round_rect(x - 18 * u, y - 34 * u - lift, x + 18 * u, y - 28 * u - lift, 2 * u), k.trim);
  for (int s = -1; s <= 1; s += 2) {
    double swing = -p.step * s * 5 * u;
    c.paint(capsule(x + s * 22 * u, y - 50 * u - lift, x + s * 25 * u + swing * 0.4, y - 32 * u - lift + swing, 9 * u), inked(k.skin, 2.5));
  }
  // Centre at 74 plus radius 24 puts the top of the head at 98 of the 100 units.
  draw_head(c, k, p, x, y - 74 * u - lift, 24 * u);
}

}  // namespace assetgen
