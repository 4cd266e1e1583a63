// Particles and effects: battle particles, status marks, hit bursts and
// the crystal sparkles.
#include <cmath>

#include "tools/assetgen/kit.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

// Paints the short effects shown in battle and the crystal sparkles. add_effect_sprites builds its
// recipes through fx, which binds them all to paint_fx and stores the effect in variant; paint_fx
// then switches on it. Animated effects take their motion from the frame number, either directly
// or as a progress from 0 to 1 over the recipe's frames, so changing a frame count alters the pace
// of the latter and not their end point. The recipe's main colour matters to CureMark and Sparkle
// alone, and its glyph to CureMark.
constexpr double kPi = 3.14159265358979323846;

enum Fx {
  ChromaShine, CureMark, Hit, Dust, SleepZ, PoisonBubble, StressPuff, LeafFx, BoltFx, DracoBall, Rune, RollingRock,
  RockBreak, Meteor, SteamFx, NecroGas, CrystalFx, WindSlash, Flames, Bubble, BubbleBreak, Sparkle
};

// variant: the effect; variant2 picks the glyph of a status mark.
void paint_fx(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width(), h = c.height(), m = w / 2, mh = h / 2;
  // Progress through the animation: five frames give 0, 0.25, 0.5, 0.75 and 1. A single frame
  // would divide 0 by 0, so it gets 0 directly.
  double t = s.frames > 1 ? static_cast<double>(f) / (s.frames - 1) : 0;
  switch (s.variant) {
    case ChromaShine: c.fill(star(m, mh, (m - 2) * (0.5 + 0.5 * t), 3, 4, t), with_alpha(pal::crystal_pink, 220)); break;
    case CureMark: glyph(c, static_cast<Glyph>(s.variant2), m, mh, w * 0.85, s.main, 2); break;
    case Hit:
      // On 96 pixels the burst grows from 23 to 46 while its alpha falls from 255 to 105. The
      // white core painted over it shrinks the other way, from 15.8 to 2.
      c.fill(star(m, mh, (m - 2) * (0.5 + 0.5 * t), (m - 2) * 0.3, 8, t), with_alpha(pal::yellow, static_cast<uint8_t>(255 - 150 * t)));
      c.fill(circle(m, mh, (m - 2) * 0.3 * (1 - t) + 2), with_alpha(pal::white, 230));
      break;
    case Dust:
      // Three puffs, at -1, 0 and 1 times a spacing that grows from 12 to 24. They rise 8 pixels,
      // swell from radius 10 to 16 and fade from alpha 190 to 50.
      for (int i = 0; i < 3; ++i) c.fill(circle(m + (i - 1) * 12 * (1 + t), mh + 6 - 8 * t, 10 + 6 * t), with_alpha(pal::white, static_cast<uint8_t>(190 - 140 * t)));
      break;
    case SleepZ: c.text("Z", m, mh, static_cast<int>(h * 0.8), pal::blue_border, true, 2); break;
    case PoisonBubble: c.paint(circle(m, mh, m - 3), inked({170, 90, 200}, 2)); c.fill(circle(m - 3, mh - 3, 2.5), pal::white); break;
    // The circles are united before painting, so the ink follows the outer edge of the cloud;
    // painted one by one, they would show outlines inside it.
    case StressPuff: c.paint(unite(circle(m - 5, mh, 8), unite(circle(m + 5, mh - 3, 9), circle(m + 4, mh + 5, 7))), inked({200, 150, 230}, 2)); break;
    case LeafFx: glyph(c, Glyph::Leaf, m, mh, w * 0.9, {122, 206, 88}, 2); break;
    case BoltFx:
      c.save();
      // The origin moves to the centre first, so the mirroring on odd frames flips the bolt in
      // place. Over four frames it is plain, mirrored, plain in white, mirrored.
      c.translate(m, mh);
      c.scale(f % 2 ? -1 : 1, 1);
      glyph(c, Glyph::Bolt, 0, 0, h * 0.9, f % 3 == 2 ? pal::white : pal::yellow, 2);
      c.restore();
      break;
    case DracoBall: c.paint(circle(m, mh, m - 3), inked({232, 72, 92}, 2)); c.fill(circle(m - 4, mh - 4, 4), pal::yellow); break;
    case Rune:
      // The number of sides grows with the frame, from a triangle at 0 to a hexagon at 3, and each
      // frame turns a further 0.4 radians.
      c.paint(regular(m, mh, m - 3, 3 + f, f * 0.4), inked(with_alpha(pal::yellow, 230), 2));
      c.fill(circle(m, mh, 3), pal::white);
      break;
    case RollingRock: glyph(c, Glyph::Rock, m, mh, w * 0.9, {196, 142, 84}, 2); break;
    case RockBreak:
      for (int i = 0; i < 5; ++i) {
        // Five pieces 72 degrees apart fly from 4 to 20 pixels out and shrink from 7 to 4. The
        // last frame thus reaches 20 + 4 = 24, just the half width of the 48-pixel canvas.
        double a = i * 2 * kPi / 5 + 0.3, d = 4 + 16 * t;
        c.paint(regular(m + std::cos(a) * d, mh + std::sin(a) * d, 7 - 3 * t, 4, a), inked({196, 142, 84}, 1.5));
      }
      break;
    case Meteor:
      // The trail is painted first so that the body hides its blunt end.
      c.fill(capsule(8, 8, m, mh, 10), with_alpha(pal::orange, 150));
      c.paint(circle(m + 4, mh + 4, 12), inked({232, 90, 60}, 2));
      break;
    case SteamFx: glyph(c, Glyph::Cloud, m, mh, w * 0.9, with_alpha(pal::white, 200), 0); break;
    case NecroGas: glyph(c, Glyph::Cloud, m, mh, w * 0.9, with_alpha({150, 88, 170}, 200), 0); break;
    case CrystalFx: c.save(); c.translate(m, mh); c.rotate(f * 0.7); glyph(c, Glyph::Crystal, 0, 0, h * 0.9, pal::blue_border, 2); c.restore(); break;
    // A crescent, cut by taking a smaller, lower ellipse out of a larger one. On 64 x 32 the top
    // edges lie at y 8 and 18, so the blade is 10 pixels thick at its crown.
    case WindSlash: c.paint(subtract(ellipse(m, mh + 8, m - 4, mh), ellipse(m, mh + 14, m - 8, mh - 4)), inked(with_alpha({150, 226, 206}, 230), 2)); break;
    // The origin is set at the bottom centre before scaling, so the base stays put while the flame
    // spreads and sinks: by frame 2 it is 1.2 times as wide and 0.84 times as high.
    case Flames: c.save(); c.translate(m, h); c.scale(1 + 0.1 * f, 1 - 0.08 * f); glyph(c, Glyph::Flame, 0, -h / 2, h * 0.9, pal::orange, 2); c.restore(); break;
    // Taking the inner circle out leaves a ring 3 pixels thick with a clear middle; frame 1 is one
    // pixel smaller in radius.
    case Bubble: c.paint(subtract(circle(m, mh, m - 3 - f), circle(m, mh, m - 6 - f)), inked(with_alpha({72, 168, 255}, 220), 1.5)); c.fill(circle(m - 5, mh - 5, 3), pal::white); break;
    case BubbleBreak:
      for (int i = 0; i < 6; ++i) {
        // Six drops, 60 degrees apart, move from 5 to 14 pixels out. Their radius falls to 2, so
        // they end exactly at the edge of the 32-pixel canvas.
        double a = i * kPi / 3, d = 5 + 9 * t;
        c.fill(circle(m + std::cos(a) * d, mh + std::sin(a) * d, 3 - t), with_alpha({72, 168, 255}, 220));
      }
      break;
    case Sparkle:
      c.fill(circle(m, mh, m - 1), with_alpha(s.main, 70));
      // The outline is 2 pixels on the large sparkle and 1 on the 16-pixel one, where a thicker
      // line would crowd out the colour.
      glyph(c, Glyph::Crystal, m, mh, w * 0.8, s.main, w > 20 ? 2 : 1);
      break;
  }
}

// The glyph is stored as an integer in variant2 and cast back in paint_fx. Effects that choose
// their own colours can leave the last two arguments out.
SpriteRecipe fx(const char* name, int frames, int w, int h, Fx kind, Rgba colour = {}, Glyph g = Glyph::None) {
  SpriteRecipe s = centred(name, frames, w, h, paint_fx, colour, {}, kind);
  s.variant2 = static_cast<int>(g);
  return s;
}

}  // namespace

void add_effect_sprites(std::vector<SpriteRecipe>& out) {
  out.push_back(fx("sp_chroma_shine", 3, 64, 64, ChromaShine));
  // The HP and AP marks share the plus sign, so colour is what tells them apart.
  out.push_back(fx("sp_bp_cure_HP", 1, 32, 32, CureMark, {255, 62, 84}, Glyph::Plus));
  out.push_back(fx("sp_bp_cure_AP", 1, 32, 32, CureMark, {94, 255, 74}, Glyph::Plus));
  out.push_back(fx("sp_bp_cure_poison", 1, 32, 32, CureMark, {170, 90, 200}, Glyph::Drop));
  out.push_back(fx("sp_bp_cure_paral", 1, 32, 32, CureMark, pal::yellow, Glyph::Bolt));
  out.push_back(fx("sp_bp_cure_stress", 1, 32, 32, CureMark, {200, 150, 230}, Glyph::Swirl));
  out.push_back(fx("sp_bp_cure_sleep", 1, 32, 32, CureMark, pal::blue_border, Glyph::Star));
  out.push_back(fx("sp_fx_hit", 4, 96, 96, Hit));
  out.push_back(fx("sp_fx_dust", 4, 64, 64, Dust));
  out.push_back(fx("sp_part_sleep", 1, 32, 32, SleepZ));
  out.push_back(fx("spr_bp_poison_bubble", 1, 24, 24, PoisonBubble));
  out.push_back(fx("spr_bp_stress_puff", 1, 32, 32, StressPuff));
  out.push_back(fx("spr_bp_leaf", 1, 24, 24, LeafFx));
  out.push_back(fx("spr_bp_bolt", 4, 48, 64, BoltFx));
  out.push_back(fx("spr_bp_draco_ball", 1, 32, 32, DracoBall));
  out.push_back(fx("spr_bp_floating_rune", 4, 32, 32, Rune));
  out.push_back(fx("spr_bp_rounding_rock", 1, 32, 32, RollingRock));
  out.push_back(fx("spr_bp_rockbreak", 5, 48, 48, RockBreak));
  out.push_back(fx("spr_bp_minimeteor", 1, 48, 48, Meteor));
  out.push_back(fx("spr_bp_steam", 1, 48, 48, SteamFx));
  out.push_back(fx("spr_bp_necrogas", 1, 48, 48, NecroGas));
  out.push_back(fx("spr_bp_crystals", 3, 32, 32, CrystalFx));
  out.push_back(fx("spr_bp_wind_slash", 1, 64, 32, WindSlash));
  out.push_back(fx("spr_bp_flames", 3, 32, 48, Flames));
  out.push_back(fx("spr_bp_bubble", 2, 32, 32, Bubble));
  out.push_back(fx("spr_bp_bubblebreak", 3, 32, 32, BubbleBreak));
  out.push_back(fx("spr_sparkle_small_pink", 1, 16, 16, Sparkle, pal::crystal_pink));
  out.push_back(fx("spr_sparkle_small_orange", 1, 16, 16, Sparkle, pal::crystal_orange));
  out.push_back(fx("spr_sparkle_large_pink", 1, 32, 32, Sparkle, pal::crystal_pink));
  out.push_back(fx("spr_sparkle_large_orange", 1, 32, 32, Sparkle, pal::crystal_orange));
}

}  // namespace assetgen
