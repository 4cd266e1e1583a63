/*
 * Paints a cartoon creature as layers of simple shapes, from back to front. draw_creature moves
 * the canvas so that the feet are at the origin, then body_frame turns the look and the bob into a
 * Frame, and the part helpers place themselves from that Frame. Wings, back spikes, tail, ears and
 * feet go down before the body, which hides their roots; the belly, shell, halo, steam and face go
 * on top. Sizes are multiples of the body radius r, so a look scales with its size alone.
 */
#include "tools/assetgen/creature.h"

#include <cmath>

#include "tools/assetgen/kit.h"

namespace assetgen {

namespace {

// Where the parts sit on a body of radius r, centred at (0, cy).
struct Frame {
  // Negative y is up, with the ground at 0. top is the upper edge of the plain body, without
  // spikes or ears, and half_w is half its width.
  double r, cy, top, eye_y, half_w;
};

// Bob is subtracted from each height, so a positive bob lifts the body. A round body with r = 30
// and bob = 2 gets cy = -32 and top = -62, which leaves its lower edge 2 above the ground.
Frame body_frame(const CreatureLook& k, double bob) {
  double r = k.size;
  switch (k.body) {
    // These factors must agree with the radii in body_shape: a half height of 1.2 r needs cy at
    // -1.2 r to touch the ground and top at -2.4 r.
    case Body::Tall: return {r, -1.2 * r - bob, -2.4 * r - bob, -1.6 * r - bob, 0.82 * r};
    case Body::Wide: return {r, -0.8 * r - bob, -1.6 * r - bob, -1.0 * r - bob, 1.3 * r};
    case Body::Float: return {r, -1.1 * r - bob, -2.1 * r - bob, -1.2 * r - bob, r};  // hovers just off the ground
    default: return {r, -r - bob, -2 * r - bob, -1.15 * r - bob, 1.05 * r};
  }
}

Shape body_shape(const CreatureLook& k, const Frame& f) {
  double r = f.r;
  switch (k.body) {
    case Body::Tall: return ellipse(0, f.cy, 0.82 * r, 1.2 * r);
    case Body::Wide: return ellipse(0, f.cy, 1.3 * r, 0.8 * r);
    case Body::Float: {
      // The outline runs along the middle of the circle, down the right side, then back from right
      // to left as a zigzag hem. Even steps reach down 0.95 r and odd ones 0.65 r, giving four
      // tips with three notches between them.
      std::vector<Pt> skirt{{-r, f.cy}, {r, f.cy}, {r, f.cy + 0.9 * r}};
      for (int i = 0; i <= 6; ++i) {
        double x = r - i * (2 * r / 6);
        skirt.push_back({x, f.cy + (i % 2 ? 0.65 : 0.95) * r});
      }
      return unite(circle(0, f.cy, r), polygon(skirt));
    }
    // The circle fills the body out to r between the spikes. Spiky uses the default Frame, so ears
    // and face attach to this round core and ignore the spikes.
    case Body::Spiky: return unite(star(0, f.cy, 1.28 * r, 0.92 * r, 11, 0.2), circle(0, f.cy, r));
    default: return ellipse(0, f.cy, 1.05 * r, r);
  }
}

void draw_ears(Canvas& c, const CreatureLook& k, const Frame& f) {
  // Ears start 0.25 r below the top of the body, so that the body painted later covers their
  // bases.
  double r = f.r, t = f.top + 0.25 * r;
  Style skin = inked(k.skin), part = inked(k.part);
  for (int s = -1; s <= 1; s += 2) {
    // The pair is centred on 0.1 r, towards the side the creature faces: the ears stand at -0.4 r
    // and 0.6 r. Where s appears in a shape below, it mirrors the lean.
    double x = 0.1 * r + s * 0.5 * r;
    switch (k.ears) {
      case Ears::Pointy: c.paint(polygon({{x - 0.3 * r, t + 0.3 * r}, {x + s * 0.15 * r, t - 0.65 * r}, {x + 0.3 * r, t + 0.2 * r}}), skin); break;
      case Ears::Round: c.paint(circle(x, t - 0.05 * r, 0.3 * r), skin); break;
      case Ears::Long: c.paint(ellipse(x + s * 0.1 * r, t - 0.6 * r, 0.2 * r, 0.6 * r), skin); break;
      case Ears::Leaf: c.paint(polygon({{x, t + 0.2 * r}, {x + s * 0.5 * r, t - 0.5 * r}, {x + s * 0.05 * r, t - 0.75 * r}}), part); break;
      case Ears::Shards: c.paint(polygon({{x - 0.18 * r, t + 0.2 * r}, {x + s * 0.1 * r, t - 0.8 * r}, {x + 0.18 * r, t + 0.2 * r}}), part); break;
      case Ears::Horns: c.paint(polygon({{x - 0.14 * r, t + 0.25 * r}, {x + s * 0.35 * r, t - 0.55 * r}, {x + 0.16 * r, t + 0.2 * r}}), inked(pal::yellow)); break;
      case Ears::Fins: c.paint(polygon({{x, t + 0.3 * r}, {x + s * 0.55 * r, t - 0.2 * r}, {x + s * 0.1 * r, t - 0.1 * r}}), part); break;
      case Ears::None: break;
    }
  }
}

void draw_tail(Canvas& c, const CreatureLook& k, const Frame& f) {
  // The tail root lies at 85% of the half width, inside the body, and the shapes grow left from
  // there, away from the face. Wider bodies therefore push the tail out without any change to the
  // shapes.
  double r = f.r, x = -f.half_w * 0.85, y = f.cy + 0.3 * r;
  Style part = inked(k.part);
  switch (k.tail) {
    case Tail::Bolt: c.paint(polygon({{x + 0.2 * r, y}, {x - 0.5 * r, y - 0.3 * r}, {x - 0.2 * r, y - 0.45 * r}, {x - 0.8 * r, y - 1.0 * r}, {x + 0.1 * r, y - 0.35 * r}}), part); break;
    case Tail::Flame: c.paint(unite(circle(x - 0.3 * r, y - 0.1 * r, 0.32 * r), polygon({{x - 0.6 * r, y - 0.1 * r}, {x - 0.7 * r, y - 0.9 * r}, {x - 0.1 * r, y - 0.2 * r}})), inked(pal::orange)); break;
    case Tail::Leaf: c.paint(ellipse(x - 0.45 * r, y - 0.35 * r, 0.5 * r, 0.22 * r), part); break;
    case Tail::Fin: c.paint(polygon({{x + 0.2 * r, y}, {x - 0.7 * r, y - 0.55 * r}, {x - 0.55 * r, y + 0.35 * r}}), part); break;
    case Tail::Spike: c.paint(polygon({{x + 0.2 * r, y - 0.15 * r}, {x - 0.8 * r, y + 0.1 * r}, {x + 0.2 * r, y + 0.3 * r}}), part); break;
    case Tail::Puff: c.paint(circle(x - 0.2 * r, y - 0.1 * r, 0.35 * r), inked(pal::white)); break;
    case Tail::None: break;
  }
}

void draw_back_behind(Canvas& c, const CreatureLook& k, const Frame& f) {
  double r = f.r;
  if (k.back == Back::Wings || k.back == Back::BigWings) {
    double w = k.back == Back::BigWings ? 1.2 : 0.8;
    // One wing is enough in side view. Its tip reaches 1.4 w r behind the centre: 1.12 r for Wings
    // and 1.68 r for BigWings.
    c.paint(polygon({{-0.2 * r, f.cy - 0.3 * r}, {-w * 1.4 * r, f.cy - w * 1.3 * r}, {-w * 1.1 * r, f.cy - 0.1 * r}, {-w * 1.3 * r, f.cy + 0.2 * r}, {-0.3 * r, f.cy + 0.3 * r}}), inked(k.part));
  }
  if (k.back == Back::Spikes) {
    for (int i = 0; i < 3; ++i) {
      // The angles 3.6, 4.05 and 4.5 run from the back up towards the crown, since y grows
      // downwards. Each base sits at 0.9 r, under the body's edge, and each tip at 1.5 r.
      double a = 3.6 + i * 0.45, px = std::cos(a) * r * 0.9, py = f.cy + std::sin(a) * r * 0.9;
      c.paint(polygon({{px - 0.2 * r, py + 0.1 * r}, {px + std::cos(a) * 0.6 * r, py + std::sin(a) * 0.6 * r}, {px + 0.2 * r, py - 0.05 * r}}), inked(k.part));
    }
  }
}

void draw_back_front(Canvas& c, const CreatureLook& k, const Frame& f) {
  double r = f.r;
  if (k.back == Back::Shell) {
    // The rectangle cuts off everything lower than 0.35 r below the centre, giving the shell a
    // flat rim. Cutting before painting lets the ink outline follow that rim.
    c.paint(subtract(ellipse(-0.35 * r, f.cy - 0.05 * r, 0.85 * f.half_w, 0.95 * r), round_rect(-3 * r, f.cy + 0.35 * r, 3 * r, 3 * r, 0)), inked(k.part));
    c.fill(circle(-0.4 * r, f.cy - 0.35 * r, 0.2 * r), shade(k.part, 0.3));
  }
  if (k.back == Back::Halo) c.paint(subtract(ellipse(0.1 * r, f.top - 0.3 * r, 0.6 * r, 0.18 * r), ellipse(0.1 * r, f.top - 0.3 * r, 0.42 * r, 0.08 * r)), inked(pal::yellow, 2.5));
  if (k.back == Back::Steam) {
    for (int i = 0; i < 3; ++i) c.paint(circle(-0.3 * r + i * 0.3 * r, f.top - 0.15 * r - (i % 2) * 0.25 * r, 0.2 * r + 0.05 * r * i), inked(with_alpha(pal::white, 235), 2.5));
  }
}

void draw_face(Canvas& c, const CreatureLook& k, const CreaturePose& p, const Frame& f) {
  double r = f.r, ey = f.eye_y;
  double xs[2] = {0.05 * r, 0.55 * r};
  for (double ex : xs) {
    if (p.hurt) {
      double d = ex < 0.3 * r ? 1 : -1;
      c.fill(capsule(ex - 0.12 * r, ey - 0.1 * r, ex + d * 0.02 * r, ey, 0.09 * r), pal::ink);
      c.fill(capsule(ex + d * 0.02 * r, ey, ex - 0.12 * r, ey + 0.1 * r, 0.09 * r), pal::ink);
      // Hurt eyes skip the brows below, while the mouth tests fierce first. With both flags set,
      // the face has squeezed eyes and an open mouth.
      continue;
    }
    double open = std::max(p.eyes_open, 0.0);
    // Below 0.2 a flat stroke replaces the ellipse, which would shrink to nothing at 0. A
    // half-shut value such as 0.35 still draws an eye.
    if (open < 0.2) {
      c.fill(capsule(ex - 0.12 * r, ey + 0.02 * r, ex + 0.12 * r, ey + 0.02 * r, 0.08 * r), pal::ink);
    } else {
      c.fill(ellipse(ex, ey, 0.13 * r, 0.19 * r * open), pal::ink);
      c.fill(circle(ex + 0.04 * r, ey - 0.07 * r * open, 0.055 * r), pal::white);
    }
    if (p.fierce) c.fill(capsule(ex - 0.16 * r, ey - 0.3 * r, ex + 0.14 * r, ey - 0.2 * r, 0.07 * r), pal::ink);
  }
  double my = ey + 0.33 * r, mx = 0.32 * r;
  if (p.fierce) {
    c.paint(ellipse(mx, my + 0.05 * r, 0.16 * r, 0.12 * r), inked(pal::back_red, 2));
  } else if (p.hurt) {
    c.fill(polygon({{mx - 0.18 * r, my}, {mx - 0.06 * r, my - 0.06 * r}, {mx + 0.06 * r, my}, {mx + 0.18 * r, my - 0.06 * r}, {mx + 0.18 * r, my}, {mx + 0.06 * r, my + 0.06 * r}, {mx - 0.06 * r, my}, {mx - 0.18 * r, my + 0.06 * r}}), pal::ink);
  } else {
    // Taking away the same circle moved up by 0.06 r leaves a thin crescent along the bottom,
    // which is the smile.
    c.fill(subtract(circle(mx, my - 0.08 * r, 0.13 * r), circle(mx, my - 0.14 * r, 0.13 * r)), pal::ink);
  }
  c.fill(circle(-0.12 * r, ey + 0.22 * r, 0.09 * r), with_alpha(pal::pink, 110));
  c.fill(circle(0.78 * r, ey + 0.22 * r, 0.08 * r), with_alpha(pal::pink, 110));
  // The beak is all that sets Bird apart from Round; both use the default body and Frame.
  if (k.body == Body::Bird) c.paint(polygon({{0.85 * r, ey + 0.05 * r}, {1.35 * r, ey + 0.2 * r}, {0.85 * r, ey + 0.35 * r}}), inked(pal::orange, 2.5));
}

}  // namespace

void draw_creature(Canvas& c, const CreatureLook& k, const CreaturePose& p, double x, double y) {
  c.save();
  // Translate, rotate, scale must stay in this order: the squash then acts along the creature's
  // own height and the tilt turns it about its feet, so neither moves the feet off (x, y).
  c.translate(x + p.shift, y);
  c.rotate(p.tilt);
  c.scale(1, p.squash);
  Frame f = body_frame(k, p.bob);
  double r = f.r;
  draw_back_behind(c, k, f);
  draw_tail(c, k, f);
  draw_ears(c, k, f);
  if (k.body != Body::Float) {
    // The feet don't use the Frame, so they stay on the ground while bob lifts the body.
    for (int s = -1; s <= 1; s += 2) c.paint(ellipse(0.05 * r + s * 0.45 * r, -0.14 * r, 0.3 * r, 0.16 * r), inked(shade(k.skin, -0.3)));
  }
  c.paint(body_shape(k, f), inked(k.skin));
  c.fill(ellipse(0.25 * r, f.cy + 0.35 * r, 0.55 * f.half_w, 0.45 * r), k.belly);
  c.fill(ellipse(-0.3 * r, f.cy - 0.55 * r, 0.28 * r, 0.14 * r), with_alpha(pal::white, 120));
  draw_back_front(c, k, f);
  draw_face(c, k, p, f);
  c.restore();
}

}  // namespace assetgen
