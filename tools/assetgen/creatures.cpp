// Zorlets: every kind, version and stage in five poses, with shadows and
// eggs; and the one wild monster set the battles share.
#include <cmath>
#include <string>

#include "frame/asset_registry.h"
#include "tools/assetgen/creature.h"
#include "tools/assetgen/kit.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One kind's build at stage 0 and the parts it gains at stage 1.
struct KindRow {
  // Goes to type_colour for the skin. Several kinds may have the same type.
  int type;
  Body body;
  Ears ears0;
  Tail tail0;
  Back back0;
  Ears ears1;
  Tail tail1;
  Back back1;
};

// The position in this table is the kind number used in sprite numbers and in kTeam, so rows must
// not be reordered.
const KindRow kKinds[20] = {
    {6, Body::Round, Ears::Round, Tail::Puff, Back::Steam, Ears::Horns, Tail::Puff, Back::Steam},
    {5, Body::Round, Ears::Pointy, Tail::Bolt, Back::None, Ears::Pointy, Tail::Bolt, Back::Spikes},
    {4, Body::Wide, Ears::Leaf, Tail::None, Back::None, Ears::Leaf, Tail::Leaf, Back::Shell},
    {7, Body::Float, Ears::Shards, Tail::None, Back::None, Ears::Shards, Tail::None, Back::Halo},
    {8, Body::Tall, Ears::Shards, Tail::None, Back::Spikes, Ears::Shards, Tail::Spike, Back::Spikes},
    {11, Body::Round, Ears::Horns, Tail::Spike, Back::Wings, Ears::Horns, Tail::Spike, Back::BigWings},
    {9, Body::Bird, Ears::Fins, Tail::Fin, Back::Halo, Ears::Fins, Tail::Fin, Back::Halo},
    {1, Body::Round, Ears::Pointy, Tail::Flame, Back::None, Ears::Horns, Tail::Flame, Back::Spikes},
    {2, Body::Wide, Ears::Round, Tail::None, Back::Shell, Ears::Horns, Tail::Spike, Back::Shell},
    {0, Body::Round, Ears::Fins, Tail::Fin, Back::None, Ears::Fins, Tail::Fin, Back::Spikes},
    {4, Body::Tall, Ears::Long, Tail::Puff, Back::None, Ears::Leaf, Tail::Leaf, Back::None},
    {5, Body::Spiky, Ears::None, Tail::None, Back::None, Ears::Pointy, Tail::Bolt, Back::None},
    {10, Body::Float, Ears::None, Tail::None, Back::None, Ears::None, Tail::None, Back::None},
    {3, Body::Bird, Ears::Fins, Tail::Fin, Back::Wings, Ears::Fins, Tail::Fin, Back::Wings},
    {8, Body::Round, Ears::Pointy, Tail::Leaf, Back::None, Ears::Shards, Tail::Spike, Back::Spikes},
    {10, Body::Round, Ears::Pointy, Tail::None, Back::Wings, Ears::Horns, Tail::Spike, Back::BigWings},
    {4, Body::Wide, Ears::Leaf, Tail::None, Back::Shell, Ears::Leaf, Tail::Leaf, Back::Shell},
    {3, Body::Float, Ears::Round, Tail::Puff, Back::None, Ears::Long, Tail::Puff, Back::Wings},
    {2, Body::Wide, Ears::Horns, Tail::Spike, Back::None, Ears::Horns, Tail::Spike, Back::Spikes},
    {10, Body::Tall, Ears::Horns, Tail::Spike, Back::None, Ears::Horns, Tail::Spike, Back::BigWings},
};

// Stage 1 of kind 5's second version: a darker, crystal-winged dragon.
CreatureLook look_of(int kind, int version, int stage) {
  // kind must be 0 to 19, as it indexes the table directly. Any stage other than 0 takes the stage
  // 1 parts.
  const KindRow& row = kKinds[kind];
  CreatureLook k;
  k.body = row.body;
  k.ears = stage ? row.ears1 : row.ears0;
  k.tail = stage ? row.tail1 : row.tail0;
  k.back = stage ? row.back1 : row.back0;
  k.skin = type_colour(row.type);
  // This is the one place where version changes the look. It comes before the colour steps below,
  // so belly and part follow the new skin.
  if (kind == 5 && version == 1 && stage == 1) k.skin = mix(type_colour(11), type_colour(7), 0.55);
  // Kinds that share a type are told apart by a shifted hue of their own.
  k.skin = mix(k.skin, kind % 3 == 0 ? pal::white : kind % 3 == 1 ? k.skin : pal::orange, 0.12);
  // Belly and part are derived from the finished skin, so a kind needs just one base colour.
  k.belly = shade(k.skin, 0.5);
  k.part = shade(k.skin, -0.3);
  k.size = stage ? 38 : 28;
  return k;
}

struct Row {
  int kind, version, stage;
};

// Unpacks what add_zorlets packs: 511 is kind 5, version 1, stage 1. Version and stage must each
// stay below 10.
Row row_of(const SpriteRecipe& s) { return {s.variant / 100, (s.variant / 10) % 10, s.variant % 10}; }

// Pose 1 is the plain idle loop, 2 the same loop with a blink, 3 the hurt pose and 4 the attack.
// Pose 0, the icon, is drawn with a default CreaturePose instead.
CreaturePose pose_of(int pose, int frame) {
  CreaturePose p;
  // Four frames make one full turn, so frame 3 leads back into frame 0. Bob runs 0, 2, 0, -2 while
  // squash runs 1.025, 1, 0.975, 1.
  double phase = 2 * kPi * frame / 4;
  p.bob = 2 * std::sin(phase);
  p.squash = 1 + 0.025 * std::cos(phase);
  if (pose == 2) {
    // Open, half shut, shut, half shut. The 0 falls under draw_face's limit and becomes a flat
    // line.
    static constexpr double open[4] = {1, 0.35, 0, 0.35};
    p.eyes_open = open[frame % 4];
  }
  // Bob and squash are overwritten too, so the result no longer depends on the frame; this pose
  // and the next have one frame each. Hurt leans and moves back, attack goes forward.
  if (pose == 3) p.tilt = -0.22, p.shift = -6, p.hurt = true, p.bob = 0, p.squash = 0.96;
  if (pose == 4) p.tilt = 0.2, p.shift = 10, p.fierce = true, p.bob = 3, p.squash = 1.02;
  return p;
}

void paint_zorlet(Canvas& c, const SpriteRecipe& s, int f) {
  Row r = row_of(s);
  CreatureLook look = look_of(r.kind, r.version, r.stage);
  if (s.variant2 == 0) {  // the mini icon
    // The two scales even out the stages: 28 * 0.55 = 15.4 and 38 * 0.42 = 15.96, so icons have
    // nearly the same body radius.
    double k = r.stage ? 0.42 : 0.55;
    c.translate(c.width() / 2.0, c.height() * 0.86);
    c.scale(k, k);
    draw_creature(c, look, CreaturePose{}, 0, 0);
    return;
  }
  // The feet go on the sprite's own origin, so a change of stage or canvas size keeps the creature
  // standing on the same spot.
  draw_creature(c, look, pose_of(s.variant2, f), s.xorigin, s.yorigin);
}

void add_zorlets(std::vector<SpriteRecipe>& out) {
  // Indexed by pose, with the icon first. The four-frame entries match the cycle in pose_of.
  static constexpr int kFrames[5] = {1, 4, 4, 1, 1};
  for (const auto& e : frame::sprite_entries()) {
    std::string name = e.name;
    // rfind with position 0 is a prefix test. The placeholder shares the prefix but is added by
    // name in add_creature_sprites.
    if (name.rfind("spr_zorlet_", 0) != 0 || name == "spr_zorlet_placeholder") continue;
    int id = e.number - 10000;
    // An id is kind * 100 + version * 50 + stage * 10 + pose. Number 10563 gives id 563: kind 5,
    // 563 / 50 = 11 so version 1, 56 % 5 = 1 so stage 1, and pose 3. The pose must be 0 to 4,
    // because it indexes kFrames.
    int kind = id / 100, version = (id / 50) % 2, stage = (id / 10) % 5, pose = id % 10;
    int size = stage ? 160 : 128;
    SpriteRecipe s = pose == 0 ? centred(name, 1, 64, 64, paint_zorlet)
                             : anchored(name, kFrames[pose], size, size, size / 2.0, size - 8, paint_zorlet);
    // Version counts 10 here, not 50 as in the id, so that row_of can read plain decimal digits:
    // id 563 becomes variant 511 with variant2 3.
    s.variant = kind * 100 + version * 10 + stage;
    s.variant2 = pose;
    out.push_back(s);
  }
}

void paint_shadow(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  // The shadow fills its canvas up to a margin of 2 pixels, so the recipe's size alone decides how
  // wide it is.
  ground_shadow(c, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 0.32);
  if (s.variant == 2) {  // the crystal dragon's wings
    // Two fainter shadows lie to the left and right of the main one. On the 96 pixel canvas they
    // are centred about 31 pixels from the middle.
    for (int side = -1; side <= 1; side += 2) ground_shadow(c, w / 2 + side * w * 0.32, h / 2 - 2, w * 0.16, h * 0.32, 0.2);
  }
}

void paint_egg(Canvas& c, const SpriteRecipe& s, int f) {
  // The variant is a set of bits: 1 special, 2 icon, 4 hatching. A value of 3 is therefore the
  // icon of the special egg.
  bool special = s.variant & 1, icon = s.variant & 2, hatching = s.variant & 4;
  double w = c.width(), h = c.height();
  // For the figures, base is h - 6 = 90, which is also the y origin given in add_creature_sprites.
  // Change both together, or the egg leaves its ground point.
  double cx = w / 2, base = icon ? h * 0.92 : h - 6, r = icon ? w * 0.3 : w * 0.3;
  // Over four frames the angle is 0, 0.08, 0, -0.08, and twice that while hatching. The canvas was
  // moved to the egg's base, so it rocks on its lowest point.
  double wobble = icon ? 0 : 0.08 * std::sin(2 * kPi * f / 4) * (hatching ? 2 : 1);
  c.save();
  c.translate(cx, base);
  c.rotate(wobble);
  Rgba shell = special ? pal::orange : Rgba{246, 240, 226};
  Rgba spot = special ? pal::pink : pal::info_green;
  c.paint(ellipse(0, -1.25 * r, r, 1.25 * r), inked(shell));
  c.fill(circle(-0.4 * r, -1.6 * r, 0.22 * r), spot);
  c.fill(circle(0.35 * r, -1.0 * r, 0.28 * r), spot);
  c.fill(circle(-0.2 * r, -0.55 * r, 0.16 * r), spot);
  if (special) c.fill(star(0.25 * r, -1.85 * r, 0.25 * r, 0.1 * r, 5, -kPi / 2), pal::white);
  c.fill(ellipse(-0.45 * r, -1.85 * r, 0.16 * r, 0.28 * r), with_alpha(pal::white, 170));
  if (hatching) {
    std::vector<Pt> crack{{-0.9 * r, -1.3 * r}, {-0.5 * r, -1.55 * r}, {-0.2 * r, -1.2 * r}, {0.15 * r, -1.6 * r},
                          {0.5 * r, -1.25 * r}, {0.9 * r, -1.45 * r}};
    // Six points give five strokes. Writing i + 1 < size() avoids subtracting from an unsigned
    // size.
    for (size_t i = 0; i + 1 < crack.size(); ++i) c.fill(capsule(crack[i].x, crack[i].y, crack[i + 1].x, crack[i + 1].y, 3), pal::ink);
  }
  c.restore();
}

void paint_placeholder(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  if (s.variant == 0) {  // a grey stand-in figure
    CreatureLook look;
    look.skin = pal::grey, look.belly = shade(pal::grey, 0.3), look.part = pal::dark_grey, look.size = 26;
    look.ears = Ears::Round;
    draw_creature(c, look, CreaturePose{}, w / 2, h - 8);
    c.text("?", w / 2 + 8, h - 40, 36, pal::white, true, 2);
  } else if (s.variant == 1) {  // an empty spot on the ground
    for (int i = 0; i < 12; ++i) {
      // The ring is about 41 pixels wide to each side but only 10 high, so it looks as if it lay
      // flat on the ground.
      double a = 2 * kPi * i / 12;
      c.fill(circle(w / 2 + std::cos(a) * w * 0.32, h - 20 + std::sin(a) * 10, 4), with_alpha(pal::white, 170));
    }
  } else {
    c.paint(circle(w / 2, h / 2, w / 2 - 4), inked(pal::dark_grey));
    c.text("?", w / 2, h / 2, static_cast<int>(h * 0.55), pal::white, true, 2);
  }
}

// The introduction's team picture is one half of a group: the game draws it
// and its mirror image meeting at the picture's left edge, so the glow is
// centred there and the Zorlets face it.
struct TeamMember {
  // feet is the y of the ground under this member, and scale enlarges both the creature and its
  // shadow.
  int kind, stage;
  double x, feet, scale;
};
constexpr TeamMember kTeam[] = {
    {7, 1, 150, 236, 1.5}, {2, 0, 330, 244, 1.55}, {9, 1, 520, 232, 1.35}, {3, 0, 710, 226, 1.4}};
constexpr double kTeamFade = 0.5;

void paint_team(Canvas& c, const SpriteRecipe&, int) {
  double w = c.width(), h = c.height();
  // Both glows are centred on the top left corner, so just their lower right quarter shows.
  c.fill(ellipse(0, 0, w * 0.95, h * 0.92), with_alpha(pal::blue_border, 26));
  c.fill(ellipse(0, 0, w * 0.7, h * 0.75), with_alpha(pal::white, 18));
  // The group sits behind the panel's title, so it is laid on faded.
  Canvas group(c.width(), c.height());
  for (const TeamMember& m : kTeam) {
    // The shadow is drawn before the transform, so its place and size are worked out by hand: at
    // scale 1.5 it is 51 by 12.
    ground_shadow(group, m.x, m.feet, 34 * m.scale, 8 * m.scale, 0.3);
    group.save();
    group.translate(m.x, m.feet);
    // The negative x scale mirrors the creature, which otherwise faces right, so it looks towards
    // the left edge.
    group.scale(-m.scale, m.scale);
    draw_creature(group, look_of(m.kind, 0, m.stage), CreaturePose{}, 0, 0);
    group.restore();
  }
  // The finished group is faded in one go. Fading each shape by itself would let tails and ears
  // show through the bodies.
  c.blit(group.rgba(), c.width(), c.height(), 0, 0, kTeamFade);
}

// The wild monsters: one spiky shadow creature for every team.
CreatureLook monster_look() {
  CreatureLook k;
  k.body = Body::Spiky, k.ears = Ears::Horns, k.tail = Tail::Spike;
  k.skin = {98, 70, 140}, k.belly = {150, 120, 190}, k.part = {60, 40, 90}, k.size = 28;
  return k;
}

void paint_monster(Canvas& c, const SpriteRecipe& s, int f) {
  if (s.variant == 0) {
    c.translate(c.width() / 2.0, c.height() * 0.86);
    c.scale(0.52, 0.52);
    draw_creature(c, monster_look(), CreaturePose{}, 0, 0);
    return;
  }
  CreaturePose p = pose_of(s.variant, f);
  // Here the variant is the pose itself. The idle loop gets the fierce face as well as the attack;
  // the blink and hurt poses keep the face that pose_of gave them.
  p.fierce = p.fierce || s.variant == 1;
  draw_creature(c, monster_look(), p, s.xorigin, s.yorigin);
}

}  // namespace

void add_creature_sprites(std::vector<SpriteRecipe>& out) {
  add_zorlets(out);
  out.push_back(centred("spr_shadow", 1, 64, 20, paint_shadow));
  out.push_back(centred("spr_shadow_wide", 1, 104, 28, paint_shadow, {}, {}, 1));
  out.push_back(centred("spr_shadow_kind5_v1", 1, 96, 26, paint_shadow, {}, {}, 2));
  // The last argument is the variant, which the paint function reads: bits for eggs, a plain
  // choice for shadows and placeholders.
  out.push_back(centred("spr_icon_egg", 1, 64, 64, paint_egg, {}, {}, 2));
  out.push_back(anchored("spr_egg_figure", 4, 96, 96, 48, 90, paint_egg, {}, {}, 0));
  out.push_back(centred("spr_icon_special_egg", 1, 64, 64, paint_egg, {}, {}, 3));
  out.push_back(anchored("spr_special_egg_figure", 4, 96, 96, 48, 90, paint_egg, {}, {}, 1));
  out.push_back(anchored("spr_egg_hatching", 4, 96, 96, 48, 90, paint_egg, {}, {}, 4));
  out.push_back(anchored("spr_zorlet_placeholder", 1, 128, 128, 64, 120, paint_placeholder, {}, {}, 0));
  out.push_back(anchored("spr_no_zorlet", 1, 128, 128, 64, 120, paint_placeholder, {}, {}, 1));
  out.push_back(centred("spr_no_zorlet_icon", 1, 64, 64, paint_placeholder, {}, {}, 2));
  static constexpr const char* kMonster[5] = {"spr_monster_icon", "spr_monster_normal", "spr_monster_eyes",
                                              "spr_monster_damage", "spr_monster_attack"};
  static constexpr int kFrames[5] = {1, 4, 4, 1, 1};
  out.push_back(centred(kMonster[0], 1, 64, 64, paint_monster, {}, {}, 0));
  // Poses 1 to 4 use the same canvas, origin and frame counts as a stage 0 Zorlet, so the monster
  // can stand in the same places.
  for (int pose = 1; pose < 5; ++pose) out.push_back(anchored(kMonster[pose], kFrames[pose], 128, 128, 64, 120, paint_monster, {}, {}, pose));
  out.push_back(centred("spr_monster_shadow", 1, 72, 22, paint_shadow));
  out.push_back(anchored("spr_intro_team", 1, 860, 260, 0, 0, paint_team));
}

}  // namespace assetgen
