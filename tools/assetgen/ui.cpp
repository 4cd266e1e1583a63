// Interface pieces: the status bar, loading cover, buttons of every kind,
// list rows, badges, message box, name keyboard, talk box and overlays.
#include <cmath>

#include "tools/assetgen/kit.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A shape travels in the recipe's variant field: button() stores it there and paint_button
// switches on it.
enum ButtonShape { Round, Column, Hex, Box, TextTab, MenuTile, Plate, SmallText, Stepper };

// Coordinates of -20 push the left and top corners outside the frame, so those sides look
// straight. Variant 0 stops 6 pixels short of the right edge and shows a rounded corner there; any
// other variant runs past that edge too.
void paint_statusbar(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  c.fill(round_rect(-20, -20, w + (s.variant ? 20 : -6), h - 6, 14), with_alpha(pal::back, 235));
  c.fill(round_rect(-20, h - 12, w + (s.variant ? 20 : -6), h - 6, 2), pal::blue_border);
  if (!s.variant) c.fill(round_rect(w - 120, 4, w - 16, h - 18, 10), with_alpha(pal::back_new, 200));
}

// The variant holds a Glyph number, so the recipe must be given a cast Glyph value.
void paint_small_icon(Canvas& c, const SpriteRecipe& s, int) {
  glyph(c, static_cast<Glyph>(s.variant), c.width() / 2.0, c.height() / 2.0, c.width() * 0.92, s.main, 2);
}

void paint_cover_back(Canvas& c, const SpriteRecipe&, int) {
  c.gradient(pal::back_new, mix(pal::back_new, pal::back, 0.7));
  // A fixed seed puts the discs in the same places on every build. Their alpha is very low, so the
  // pattern comes mainly from where they overlap.
  Rand r(7);
  for (int i = 0; i < 60; ++i) {
    double x = r.range(0, c.width()), y = r.range(0, c.height()), rad = r.range(20, 90);
    c.fill(circle(x, y, rad), with_alpha(pal::blue_border, 18));
  }
}

void paint_cover_front(Canvas& c, const SpriteRecipe&, int) {
  double w = c.width(), h = c.height();
  // The jagged band along the bottom and the strip along the top share one colour, and the middle
  // of the frame is left untouched.
  c.fill(polygon({{0, h}, {0, h - 150}, {w * 0.3, h - 110}, {w * 0.6, h - 170}, {w, h - 120}, {w, h}}),
         with_alpha(pal::back, 200));
  c.fill(round_rect(0, 0, w, 24, 0), with_alpha(pal::back, 200));
}

// Only the width is read, so the frame must be square. At 160 pixels the centre is 80 and the two
// hexagons have radii 74 and 58.
void paint_emblem(Canvas& c, const SpriteRecipe&, int) {
  double m = c.width() / 2.0;
  c.paint(regular(m, m, m - 6, 6, kPi / 6), inked(pal::orange, 4));
  c.paint(regular(m, m, m - 22, 6, kPi / 6), inked(pal::back, 3));
  c.text("Z", m, m + 2, static_cast<int>(m * 1.1), pal::yellow, true, 3);
}

// Coordinates are fixed for a 48-pixel frame, and another size in the registration would leave the
// ring off centre.
void paint_pointer(Canvas& c, const SpriteRecipe&, int) {
  c.paint(subtract(circle(24, 24, 18), circle(24, 24, 11)), inked(with_alpha(pal::white, 230), 2));
  c.fill(circle(24, 24, 4), pal::orange);
}

void paint_button(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
  // The frame number changes the colour first, so each shape below derives its highlights and
  // shadows from the already toned colour.
  Rgba col = button_tone(s.main, f);
  switch (s.variant) {
    case Round:
      c.paint(circle(cx, cy, cx - 5), inked(col, 4));
      // Cutting away a slightly smaller circle set 8 pixels lower leaves a crescent of light at
      // the top. On a 128-pixel button it is 10 pixels thick at the top and vanishes at the
      // bottom.
      c.fill(subtract(circle(cx, cy, cx - 12), circle(cx, cy + 8, cx - 14)), with_alpha(shade(col, 0.4), 170));
      break;
    case Column: panel(c, 5, 5, w - 5, h - 5, col, 24, 4); break;
    case Hex:
      c.paint(regular(cx, cy, cx - 6, 6, 0), inked(col, 4));
      // Frame 2 darkens the inner hexagon instead of lightening it, so the face seems to sink.
      c.paint(regular(cx, cy, cx - 18, 6, 0), Style{shade(col, f == 2 ? -0.1 : 0.18), with_alpha(pal::ink, 90), 2});
      break;
    case Box:
      panel(c, 6, 6, w - 6, h - 6, col, 16, 4);
      c.fill(round_rect(18, 18, w - 18, h - 18, 10), with_alpha(shade(col, -0.2), 120));
      break;
    case TextTab:
      // The left and bottom points lie outside the frame, which hides the outline on those sides
      // and leaves only the top edge and the slanted right edge visible.
      c.paint(polygon({{-20, h + 20}, {-20, 24}, {w - 90, 24}, {w - 6, h + 20}}), inked(col, 4));
      c.fill(polygon({{-20, 34}, {w - 96, 34}, {w - 80, 52}, {-20, 52}}), with_alpha(shade(col, 0.35), 150));
      break;
    case MenuTile:
      panel(c, 6, 6, w - 6, h - 6, col, 28, 4);
      // The disc keeps its place 64 pixels from the left however wide the tile is; only its height
      // follows the frame.
      c.paint(circle(64, cy, 46), Style{shade(col, -0.25), with_alpha(pal::ink, 120), 2});
      break;
    // The radius is half the panel's height, which makes the ends full half circles: a 150-pixel
    // frame gives a panel 138 high and a radius of 69.
    case Plate: panel(c, 6, 6, w - 6, h - 6, col, h / 2 - 6, 4); break;
    case SmallText:
      c.paint(polygon({{6, h - 8}, {24, 8}, {w - 6, 8}, {w - 24, h - 8}}), inked(col, 4));
      break;
    case Stepper:
      panel(c, 6, 6, w - 6, h - 6, col, 18, 4);
      break;
  }
}

void paint_list_row(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  switch (s.variant) {
    case 0: c.fill(round_rect(0, 0, w, h, 12), pal::white); break;               // hit mask
    // Running 30 pixels past the right edge cuts that end off square, so only the left end shows
    // rounded corners.
    case 1: c.fill(round_rect(0, 4, w + 30, h - 4, 24), with_alpha(pal::orange, 110)); break;  // highlight half
    default: c.fill(round_rect(12, 0, w + 4, h, h / 2), with_alpha(pal::blue_border, 140)); break;  // separator
  }
}

void paint_badge(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  switch (s.variant) {
    case 0:
      c.paint(circle(w / 2, h / 2, w / 2 - 4), inked(pal::pink, 3));
      c.text("!", w / 2, h / 2, static_cast<int>(h * 0.6), pal::white, true, 0);
      break;
    // Counts and levels sit on a pill at the lower right of their button or
    // slot, where the game writes the number.
    case 1: c.paint(round_rect(w / 2 + 2, h / 2 - 1, w - 4, h / 2 + 33, 16), inked(pal::back, 3)); break;
    // Same pill as the case above in another colour. On a 120-pixel frame it covers x 62 to 116
    // and y 59 to 93, so moving one without the other would shift where a number lands.
    default: c.paint(round_rect(w / 2 + 2, h / 2 - 1, w - 4, h / 2 + 33, 16), inked(shade(pal::orange, -0.2), 3)); break;
  }
}

void paint_icon_badge(Canvas& c, const SpriteRecipe& s, int) {
  badge_icon(c, static_cast<Glyph>(s.variant), c.width() / 2.0, c.height() / 2.0, c.width(), s.main, s.accent);
}

// Halves drawn mirrored: the left half, meeting the other at the right edge.
// The message box (variant 0) has an inner rim and a line under its header.
void paint_half_panel(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  // Extending 40 pixels beyond the frame keeps the right corners and outline out of view, so no
  // seam line shows where the two halves meet.
  c.paint(round_rect(6, 6, w + 40, h - 6, 30), inked(s.main, 5));
  // The light band is a fixed 26 pixels on the message box but a fifth of the height on other
  // variants, 32 pixels for a frame 160 high.
  c.fill(round_rect(18, 14, w + 40, 14 + (s.variant ? h * 0.2 : 26), 20), with_alpha(shade(s.main, 0.3), 130));
  if (s.variant != 0) return;
  c.fill(outline_of(round_rect(22, 22, w + 40, h - 22, 22), 2), with_alpha(pal::blue_border, 150));
  c.fill(round_rect(60, 104, w + 40, 109, 2), with_alpha(pal::orange, 220));
}

void paint_slot(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width();
  // Frame 0 uses the recipe colour, frame 1 orange and later frames a mostly grey mix. The inner
  // well is also fainter in frame 2, so that state looks flat as well as grey.
  Rgba col = f == 0 ? s.main : f == 1 ? shade(pal::orange, 0.1) : mix(s.main, pal::dark_grey, 0.7);
  c.paint(round_rect(6, 6, w - 6, w - 6, 18), inked(col, 4));
  c.fill(round_rect(16, 16, w - 16, w - 16, 12), with_alpha(pal::back, f == 2 ? 60 : 110));
}

void paint_placeholder(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  // Joining the body and head into one shape first gives a single outline around both, with no
  // line where they overlap.
  c.paint(unite(ellipse(w / 2, h * 0.58, w * 0.32, h * 0.3), circle(w / 2, h * 0.34, w * 0.22)), inked(s.main, 3));
  c.text("?", w / 2, h * 0.5, static_cast<int>(h * 0.42), pal::white, true, 2);
}

void paint_field(Canvas& c, const SpriteRecipe& s, int) {
  double w = c.width(), h = c.height();
  c.paint(round_rect(4, 4, w - 4, h - 4, 14), inked(with_alpha(s.main, 230), 3));
  c.fill(round_rect(20, h - 18, w - 20, h - 14, 2), with_alpha(pal::blue_border, 160));
}

void paint_picture_box(Canvas& c, const SpriteRecipe&, int) {
  double w = c.width();
  // The frame is a ring with a real hole, and the same inner rectangle is then filled faintly.
  // Both rectangles must change together, or a gap or overlap appears around the picture.
  c.paint(subtract(round_rect(4, 4, w - 4, w - 4, 18), round_rect(18, 18, w - 18, w - 18, 10)), inked(pal::orange, 3));
  c.fill(round_rect(18, 18, w - 18, w - 18, 10), with_alpha(pal::back, 90));
}

void paint_key(Canvas& c, const SpriteRecipe&, int f) {
  double w = c.width();
  // Frame 0 is the plain key and any other frame the orange one, so two frames are enough.
  panel(c, 4, 4, w - 4, w - 4, f ? pal::orange : pal::back_new, 14, 3);
}

void paint_talkbox(Canvas& c, const SpriteRecipe&, int) {
  double w = c.width(), h = c.height();
  c.paint(round_rect(6, 6, w - 6, h - 6, 26), inked(with_alpha(pal::back, 235), 5));
  c.fill(outline_of(round_rect(14, 14, w - 14, h - 14, 20), 2), pal::blue_border);
}

void paint_next(Canvas& c, const SpriteRecipe&, int f) {
  // Six frames make one full sine cycle, with offsets of about 0, 5.2, 5.2, 0, -5.2 and -5.2
  // pixels, so the last frame leads smoothly back to the first. A different frame count needs a
  // different divisor.
  double bob = 6 * std::sin(f * kPi / 3);
  c.paint(polygon({{10, 14 + bob}, {38, 14 + bob}, {24, 34 + bob}}), inked(pal::orange, 3));
}

void paint_wait(Canvas& c, const SpriteRecipe&, int f) {
  double m = c.width() / 2.0;
  // The origin moves to the centre before the rotation, so the discs turn about the middle of the
  // frame and not its corner.
  c.translate(m, m);
  c.rotate(f * kPi / 4);
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 2;
    // One orange disc among three blue ones makes the turn visible; with four equal discs a
    // quarter turn would look the same as none.
    c.paint(circle(30 * std::cos(a), 30 * std::sin(a), 11), inked(i == 0 ? pal::orange : pal::blue_border, 3));
  }
}

void paint_side_panel(Canvas& c, const SpriteRecipe&, int) {
  double w = c.width(), h = c.height();
  // Three sides run 10 pixels outside the frame to hide their outlines. The visible right side
  // comes to a point at half height, 8 pixels from the edge.
  c.paint(polygon({{-10, -10}, {w - 60, -10}, {w - 8, h / 2}, {w - 60, h + 10}, {-10, h + 10}}),
          inked(with_alpha(pal::back, 225), 5));
  c.fill(polygon({{-10, 30}, {w - 90, 30}, {w - 76, 46}, {-10, 46}}), with_alpha(pal::blue_border, 120));
}

void paint_toast(Canvas& c, const SpriteRecipe&, int) {
  double w = c.width(), h = c.height();
  // Half the inner height as radius gives round ends: 36 for a frame 80 high.
  c.paint(round_rect(4, 4, w - 4, h - 4, (h - 8) / 2), inked(with_alpha(pal::back, 230), 3));
}

void paint_bubble(Canvas& c, const SpriteRecipe&, int) {
  double w = c.width(), h = c.height();
  // The tail begins 10 pixels above the body's lower edge, so the two shapes truly overlap and
  // merge under one outline. Its tip stops 6 pixels from the bottom of the frame.
  c.paint(unite(round_rect(6, 6, w - 6, h - 30, 24), polygon({{w * 0.2, h - 40}, {w * 0.18, h - 6}, {w * 0.32, h - 40}})),
          inked(pal::white, 4));
  c.fill(round_rect(18, 14, w - 18, 40, 12), with_alpha(pal::blue_border, 170));
}

void paint_arrow(Canvas& c, const SpriteRecipe&, int) {
  c.paint(polygon({{8, 16}, {56, 16}, {32, 52}}), inked(pal::orange, 3));
}

SpriteRecipe button(const char* name, int w, int h, ButtonShape shape, Rgba colour) {
  // Fixes three frames for each button built here, and the shape converts to the integer variant.
  // The text tabs do not come through here because they need a corner origin.
  SpriteRecipe s = centred(name, 3, w, h, paint_button, colour, {}, shape);
  return s;
}

}  // namespace

// Registers each piece with its size, origin and frame count. Painters with fixed coordinates or
// frame-based motion depend on these numbers, so size and painter have to be changed together.
// Pieces that meet another at their right edge take the full width as their x origin.
void add_ui_sprites(std::vector<SpriteRecipe>& out) {
  // No variant is given, so it stays 0 and draws the strip with the rounded end and the extra
  // panel; the wider strip below passes 1 for the plain full-width form.
  out.push_back(anchored("spr_bar_strip_a", 1, 960, 64, 960, 0, paint_statusbar));
  out.push_back(anchored("spr_bar_strip_b", 1, 1920, 64, 1920, 0, paint_statusbar, {}, {}, 1));
  out.push_back(centred("spr_icon_coins", 1, 32, 32, paint_small_icon, pal::orange, {}, static_cast<int>(Glyph::Coin)));
  out.push_back(centred("spr_icon_chroma", 1, 32, 32, paint_small_icon, pal::crystal_pink, {}, static_cast<int>(Glyph::Crystal)));
  out.push_back(centred("spr_icon_magma", 1, 32, 32, paint_small_icon, pal::getitem, {}, static_cast<int>(Glyph::Gem)));
  out.push_back(centred("spr_icon_festival_points", 1, 32, 32, paint_small_icon, pal::yellow, {}, static_cast<int>(Glyph::Star)));
  // Both covers are drawn from the top centre.
  out.push_back(anchored("spr_loading_cover_back", 1, 1920, 960, 960, 0, paint_cover_back));
  out.push_back(anchored("spr_loading_cover_front", 1, 1920, 960, 960, 0, paint_cover_front));
  out.push_back(centred("spr_loading_emblem", 1, 160, 160, paint_emblem));
  out.push_back(centred("spr_pointer", 1, 48, 48, paint_pointer));
  out.push_back(button("spr_button", 128, 128, Round, pal::back_new));
  out.push_back(button("spr_button_cancel", 128, 128, Round, pal::pink));
  out.push_back(button("spr_button_confirm", 128, 128, Round, mix(pal::info_green, pal::back_green, 0.25)));
  out.push_back(button("spr_button_mm", 128, 128, Column, pal::back));
  out.push_back(button("spr_button_hex", 150, 132, Hex, pal::back_new));
  out.push_back(button("spr_button_hex_decor", 150, 132, Hex, mix(pal::orange, pal::back_red, 0.3)));
  out.push_back(button("spr_button_box", 140, 140, Box, pal::back_new));
  // The text tab rises from a bottom corner; the game mirrors it for the right side.
  for (auto [name, colour] : {std::pair{"spr_button_txt", pal::back_new},
                              std::pair{"spr_button_txt_green", mix(pal::info_green, pal::back_green, 0.3)},
                              std::pair{"spr_button_txt_red", pal::pink}}) {
    // The origin (0, 200) is the bottom left corner of the frame, so placing the sprite at a
    // screen corner lines up its hidden edges with the screen's.
    out.push_back(anchored(name, 3, 580, 200, 0, 200, paint_button, colour, {}, TextTab));
  }
  out.push_back(button("spr_button_menu", 560, 140, MenuTile, pal::back));
  out.push_back(button("spr_hatch_plate", 480, 150, Plate, pal::back));
  out.push_back(button("spr_button_mini", 240, 80, SmallText, pal::back_new));
  out.push_back(button("spr_button_stepper", 96, 96, Stepper, pal::orange));
  out.push_back(centred("spr_list_row_mask", 1, 1040, 128, paint_list_row, {}, {}, 0));
  // The half is 520 wide with its origin on the right edge at mid height, so a mirrored pair
  // covers 1040 by 128, the size of the row mask above.
  out.push_back(anchored("spr_list_row_highlight", 1, 520, 128, 520, 64, paint_list_row, {}, {}, 1));
  out.push_back(anchored("spr_list_separator", 1, 520, 6, 520, 3, paint_list_row, {}, {}, 2));
  out.push_back(centred("spr_badge_notification", 1, 48, 48, paint_badge, {}, {}, 0));
  out.push_back(centred("spr_badge", 1, 120, 120, paint_badge, {}, {}, 1));
  out.push_back(centred("spr_badge_level", 1, 120, 120, paint_badge, {}, {}, 2));
  out.push_back(centred("spr_icon_erase", 1, 96, 96, paint_icon_badge, pal::pink, pal::white, static_cast<int>(Glyph::Trash)));
  out.push_back(anchored("spr_message_half", 1, 600, 620, 600, 310, paint_half_panel, pal::back, {}, 0));
  // Three frames match the three colour states in paint_slot.
  out.push_back(centred("spr_slot_frame", 3, 100, 100, paint_slot, pal::back_new));
  out.push_back(centred("spr_icon_placeholder", 1, 96, 96, paint_placeholder, pal::dark_grey));
  // The keyboard's header band holds its title; the name field is drawn
  // from its left edge, just above the name's top, and has room for the
  // widest twelve-letter name with the cursor after it.
  out.push_back(anchored("spr_kb_header_half", 1, 500, 160, 500, 0, paint_half_panel, pal::back, {}, 1));
  // The origin lies 16 pixels below the top on the left edge, so the field's upper border is drawn
  // above the position given.
  out.push_back(anchored("spr_kb_text_guide", 1, 720, 80, 0, 16, paint_field, pal::back));
  out.push_back(centred("spr_kb_album_icon", 1, 96, 96, paint_icon_badge, pal::back_new, pal::white, static_cast<int>(Glyph::Book)));
  out.push_back(centred("spr_kb_picture_box", 1, 160, 160, paint_picture_box));
  out.push_back(centred("spr_kb_key", 2, 80, 80, paint_key));
  out.push_back(centred("spr_kb_default_icon", 1, 110, 110, paint_placeholder, pal::back_new));
  out.push_back(centred("spr_talkbox", 1, 880, 180, paint_talkbox));
  out.push_back(centred("spr_talk_next", 6, 48, 48, paint_next));
  // Two frames 45 degrees apart place the discs first on the axes and then on the diagonals.
  out.push_back(centred("spr_wait_icon", 2, 96, 96, paint_wait));
  // The side panel hangs from the left edge; the game mirrors it for the right.
  out.push_back(anchored("spr_side_panel", 1, 480, 960, 0, 0, paint_side_panel));
  out.push_back(centred("spr_toast_back", 1, 520, 80, paint_toast));
  out.push_back(centred("spr_tutorial_bubble", 1, 560, 200, paint_bubble));
  out.push_back(centred("spr_tutorial_arrow", 1, 64, 64, paint_arrow));
}

}  // namespace assetgen
