// Icons: one symbol on a round badge each, and the strips of element,
// skill, stage and avatar pictures.
#include <array>

#include "tools/assetgen/kit.h"
#include "tools/assetgen/people.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

using G = Glyph;

// Builds the icon sprites: single badges from a table, and strips whose frame number selects the
// element, skill, stage or avatar. add_icon_sprites turns the rows of kIcons into recipes with the
// glyph in variant and the two colours in main and accent, which paint_icon unpacks. The strip
// painters use the frame as an index into tables here or as the argument to type_colour and
// avatar_look. They do not check it, so a strip's registered frame count has to match the table
// behind it. Skills borrow the element glyphs and colours, so a change to an element shows in both
// strips.
struct IconRow {
  const char* name;
  Glyph glyph;
  Rgba back;
  Rgba fore;
};

// kBlue and kDark are aliases that follow the palette, while kGreen and kRed are fixed here and
// serve these icons alone.
constexpr Rgba kBlue = pal::back_new, kDark = pal::back, kGreen{70, 150, 90}, kRed{200, 60, 90};

// Where a symbol stands for more than one thing, the row says which.
const IconRow kIcons[] = {
    {"spr_icon_cancel", G::Cross, kRed, pal::white},
    {"spr_icon_zorlets", G::Paw, kBlue, pal::orange},
    {"spr_icon_settings", G::Gear, kBlue, pal::white},
    {"spr_icon_ok", G::Check, kGreen, pal::white},
    {"spr_icon_zorldex", G::Book, kBlue, pal::pink},
    {"spr_icon_items", G::Bag, kBlue, pal::orange},
    {"spr_icon_notifications", G::Envelope, kBlue, pal::white},
    {"spr_icon_back", G::ArrowLeft, kDark, pal::white},
    {"spr_icon_level_up", G::LevelUp, kGreen, pal::info_green},
    {"spr_icon_rescuer_card", G::Card, kBlue, pal::orange},
    {"spr_icon_coin", G::Coin, kDark, pal::orange},
    {"spr_icon_festival_coin", G::Coin, pal::pink, pal::orange},
    {"spr_icon_magmagem", G::Gem, kDark, pal::getitem},
    {"spr_icon_chromacrystal", G::Crystal, kDark, pal::crystal_pink},
    {"spr_icon_save", G::Save, kBlue, pal::back_new},
    {"spr_icon_lock", G::Lock, kDark, pal::orange},
    {"spr_icon_teleport", G::Teleport, kBlue, pal::blue_border},
    {"spr_icon_world_map", G::Map, kBlue, pal::yellow},
    {"spr_icon_creature_menu", G::Paw, kDark, pal::orange},
    {"spr_icon_options", G::Gear, kDark, pal::blue_border},
    {"spr_icon_home", G::House, kBlue, pal::yellow},
    {"spr_icon_adventure", G::Compass, kBlue, pal::white},
    {"spr_icon_decorate", G::Brush, kBlue, pal::pink},
    {"spr_icon_festival", G::Flag, pal::pink, pal::yellow},
    {"spr_icon_festival_first", G::Flag, pal::orange, pal::pink},
    {"spr_icon_festival_score", G::Star, pal::pink, pal::yellow},
    {"spr_icon_like", G::Heart, kBlue, pal::pink},
    {"spr_icon_defeat", G::Skull, kDark, pal::grey},
    {"spr_icon_victory", G::Trophy, kBlue, pal::orange},
    {"spr_icon_area", G::Pin, kBlue, pal::pink},
    {"spr_icon_home_style", G::Frame, kBlue, pal::orange},
    {"spr_icon_news", G::Paper, kBlue, pal::white},
    {"spr_icon_generic", G::Info, kBlue, pal::white},
    {"spr_icon_friends", G::People, kBlue, pal::info_green},
    {"spr_icon_fight", G::Swords, kRed, pal::white},
    {"spr_icon_talk", G::Bubble, kBlue, pal::white},
    {"spr_icon_diary", G::Book, kDark, pal::info_green},
    {"spr_icon_rematch", G::Cycle, kRed, pal::orange},
    {"spr_icon_attachment", G::Clip, kBlue, pal::grey},
    {"spr_icon_link", G::Chain, kDark, pal::grey},
    {"spr_icon_take", G::Hand, kGreen, pal::yellow},
    {"spr_icon_hunger", G::Bowl, kDark, pal::orange},
    {"spr_icon_favourite", G::Star, kDark, pal::yellow},
    {"spr_icon_plus", G::Plus, kGreen, pal::white},
    {"spr_icon_minus", G::Minus, kRed, pal::white},
    {"spr_icon_care", G::Heart, kGreen, pal::pink},
    {"spr_icon_cure", G::Potion, kGreen, pal::info_green},
    {"spr_icon_give_away", G::ArrowRight, pal::orange, pal::white},
    {"spr_icon_exit", G::Door, kDark, pal::orange},
    {"spr_icon_order", G::ArrowDown, kBlue, pal::orange},
    {"spr_icon_unregistered", G::Question, kDark, pal::grey},
    {"spr_icon_physical", G::Sword, kRed, pal::white},
    {"spr_icon_mental", G::Eye, {110, 80, 190}, pal::pink},
    {"spr_icon_time", G::Clock, kDark, pal::white},
    {"spr_icon_arrow_up", G::ArrowUp, kDark, pal::white},
    {"spr_icon_arrow_down", G::ArrowDown, kDark, pal::white},
    {"spr_icon_arrow_left", G::ArrowLeft, kDark, pal::white},
    {"spr_icon_arrow_right", G::ArrowRight, kDark, pal::white},
    {"spr_icon_minimap", G::Map, kGreen, pal::info_green},
    {"spr_icon_shop", G::Shop, kBlue, pal::white},
    {"spr_icon_go", G::Go, kGreen, pal::info_green},
    {"spr_icon_status", G::Info, kBlue, pal::info_green},
    {"spr_icon_basic_attack", G::Sword, kBlue, pal::white},
    {"spr_icon_skills", G::Bolt, kBlue, pal::yellow},
    {"spr_icon_battle_items", G::Bag, kBlue, pal::pink},
    {"spr_icon_battle_crystals", G::Crystal, kBlue, pal::crystal_pink},
    {"spr_icon_info", G::Info, kDark, pal::blue_border},
    {"spr_icon_results", G::Trophy, kDark, pal::yellow},
    {"spr_icon_tournament", G::Swords, pal::orange, pal::white},
    {"spr_icon_special_battle", G::Horn, kRed, pal::yellow},
    {"spr_icon_event", G::Bell, kBlue, pal::orange},
    {"spr_icon_area_dungeon", G::Door, {96, 74, 60}, pal::orange},
    {"spr_icon_area_lair", G::Skull, {96, 74, 60}, pal::white},
    {"spr_icon_area_puzzle", G::Question, {110, 80, 190}, pal::yellow},
    {"spr_icon_area_boss", G::Horn, kRed, pal::orange},
    {"spr_icon_area_zorlet_event", G::Egg, kGreen, pal::pink},
    {"spr_icon_area_minigame", G::Pick, kBlue, pal::orange},
    {"spr_icon_tab_care", G::Heart, kDark, pal::pink},
    {"spr_icon_tab_adventure", G::Compass, kDark, pal::white},
    {"spr_icon_tab_key", G::Tear, kDark, pal::blue_border},
    {"spr_icon_tab_all", G::Paw, kDark, pal::white},
    {"spr_icon_tab_eggs", G::Egg, kDark, pal::info_green},
    {"spr_icon_tab_favourites", G::Star, kDark, pal::yellow},
    {"spr_icon_tab_items", G::Bag, kDark, pal::orange},
    {"spr_icon_tab_decor", G::Chair, kDark, pal::orange},
    {"spr_icon_tab_styles", G::Frame, kDark, pal::orange},
    {"spr_icon_tab_inbox", G::Envelope, kDark, pal::white},
    {"spr_icon_tab_news", G::Paper, kDark, pal::white},
    {"spr_icon_tab_gifts", G::Trophy, kDark, pal::pink},
    {"spr_icon_sell", G::Coin, kGreen, pal::orange},
    {"spr_icon_use", G::Check, kBlue, pal::white},
    {"spr_icon_pick", G::Pick, kDark, pal::orange},
    {"spr_icon_furniture", G::Chair, kBlue, pal::orange},
    {"spr_icon_plant", G::Leaf, kBlue, {122, 206, 88}},
    {"spr_icon_toy", G::Ball, kBlue, pal::pink},
    {"spr_icon_curtain", G::Curtain, kBlue, pal::pink},
    {"spr_icon_carpet", G::Carpet, kBlue, pal::getitem},
    {"spr_icon_radar", G::Radar, kDark, pal::info_green},
    {"spr_icon_heart", G::Heart, kDark, pal::pink},
    {"spr_icon_cfg_language", G::Bubble, kBlue, pal::white},
    {"spr_icon_cfg_locked", G::Lock, kDark, pal::orange},
    {"spr_icon_cfg_sound", G::Note, kBlue, pal::yellow},
    {"spr_icon_cfg_notifications", G::Bell, kBlue, pal::orange},
    {"spr_icon_cfg_graphics", G::Monitor, kBlue, pal::white},
    {"spr_icon_cfg_battery", G::Battery, kGreen, pal::info_green},
    {"spr_gfx_icon", G::Monitor, kDark, pal::white},
    {"spr_icon_delete", G::Trash, kRed, pal::white},
};

// Elemental types 0..13 in order; 13 is the unknown element of eggs.
constexpr std::array<Glyph, 14> kElementGlyphs{G::Drop, G::Flame, G::Rock,    G::Swirl, G::Leaf, G::Bolt, G::Cloud,
                                               G::Planet, G::Crystal, G::Sun, G::Skull, G::Horn, G::Dot, G::Question};

// Each skill's element and kind (0 attack, 1 boost, 2 status).
struct SkillLook {
  int element, kind;
};
// Frame f of the skill strip shows entry f - 1, as frame 0 stands for no entry. Frame 5, for
// example, reads {11, 1}: the Horn glyph with the boost arrow. Should the list hold fewer than 26
// entries, the rest would be zero and show as attacks of element 0 without a compile error, so
// size and list need to change together.
constexpr SkillLook kSkills[26] = {{3, 0},  {1, 0}, {10, 0}, {0, 0},  {11, 1}, {8, 0},  {11, 0}, {10, 0}, {10, 0},
                                   {1, 0},  {2, 0}, {4, 1},  {6, 1},  {10, 2}, {10, 2}, {9, 2},  {5, 0},  {3, 2},
                                   {11, 2}, {7, 0}, {0, 0},  {9, 0},  {2, 2},  {10, 0}, {10, 0}, {10, 2}};

void paint_icon(Canvas& c, const SpriteRecipe& s, int) {
  // The badge fills the canvas, so its size follows the recipe's. The cast reverses the one made
  // in add_icon_sprites, and variant must therefore hold a valid Glyph value.
  badge_icon(c, static_cast<Glyph>(s.variant), c.width() / 2.0, c.height() / 2.0, c.width(), s.main, s.accent);
}

// The frame is the element's number. It indexes kElementGlyphs without a bounds check and also
// selects the colour, so glyph and colour stay paired as long as both keep the same order.
void paint_element(Canvas& c, const SpriteRecipe&, int f) {
  Rgba col = type_colour(f);
  double m = c.width() / 2.0;
  // The disc takes a darker shade of the element's own colour, which lets the glyph in the full
  // colour stand out on it.
  c.paint(circle(m, m, m - 4), inked(shade(col, -0.35)));
  glyph(c, kElementGlyphs[static_cast<size_t>(f)], m, m, c.width() * 0.62, col, 2.5);
}

void paint_skill(Canvas& c, const SpriteRecipe&, int f) {
  double m = c.width() / 2.0;
  // Frame 0 is a neutral grey tile with a dash. It must return here, because the lookup below
  // would otherwise read kSkills[-1].
  if (f == 0) {
    c.paint(regular(m, m, m - 4, 6, 0), inked(pal::dark_grey));
    glyph(c, G::Minus, m, m, c.width() * 0.4, pal::grey);
    return;
  }
  const SkillLook& k = kSkills[f - 1];
  Rgba col = type_colour(k.element);
  c.paint(regular(m, m, m - 4, 6, 0), inked(shade(col, -0.4)));
  // The glyph sits 4 pixels left of the centre and 2 below it, which frees the upper right corner
  // for the kind's mark.
  glyph(c, kElementGlyphs[static_cast<size_t>(k.element)], m - 4, m + 2, c.width() * 0.56, col, 2.5);
  // The mark's offset is in fixed pixels, giving (70, 28) on the 96-pixel canvas, while its size
  // is a share of the width. Attacks, kind 0, get no mark, so a bare glyph means an attack.
  if (k.kind == 1) glyph(c, G::ArrowUp, m + 22, m - 20, c.width() * 0.3, pal::info_green, 2);
  if (k.kind == 2) glyph(c, G::Star, m + 22, m - 20, c.width() * 0.3, pal::error, 2);
}

// Four letters and an egg make five frames. Frame 4 has no entry in letters, so both the disc's
// colour and the picture test for it before the array is read.
void paint_stage(Canvas& c, const SpriteRecipe&, int f) {
  static const char* letters[] = {"α", "β", "γ", "ω"};
  double m = c.width() / 2.0;
  c.paint(circle(m, m, m - 4), inked(f == 4 ? pal::back_green : pal::back));
  if (f == 4) {
    glyph(c, G::Egg, m, m, c.width() * 0.6, pal::info_green);
  } else {
    // The font size is half the width, 32 on a 64-pixel icon, and the letter is raised by 2 pixels
    // from the middle.
    c.text(letters[f], m, m - 2, static_cast<int>(c.width() * 0.5), pal::orange, true, 2);
  }
}

// The frame is the avatar's number. Variant 0 draws a round badge with the head alone, and any
// other value a square portrait.
void paint_avatar(Canvas& c, const SpriteRecipe& s, int f) {
  double w = c.width(), h = c.height();
  PersonLook look = avatar_look(f);
  if (s.variant == 0) {
    // The ground is the avatar's outfit colour mixed half and half with the dark palette colour,
    // so the badges differ from one another yet stay muted behind the head.
    c.paint(circle(w / 2, h / 2, w / 2 - 4), inked(mix(look.outfit, pal::back, 0.5)));
    PersonPose head;
    head.head_only = true;
    // Position and size are fractions of the canvas, which lets the same code serve the 96-pixel
    // icon and the 36-pixel minimap picture. The disc's margin stays at 4 pixels in both.
    draw_person(c, look, head, w / 2, h * 0.98, h * 0.9);
  } else {
    c.paint(round_rect(4, 4, w - 4, h - 4, 20), inked(mix(look.outfit, pal::back_new, 0.6)));
    // The figure is deliberately larger than the picture: on 160 pixels it is placed at y 200 with
    // a size of 192, so its lower part falls below the canvas and the portrait shows the upper
    // body.
    draw_person(c, look, PersonPose{}, w / 2, h * 1.25, h * 1.2);
  }
}

}  // namespace

// Appends to the list and leaves what is already there untouched. The order within a strip is
// fixed by its painter's tables; the order of the recipes plays no part in how they are painted.
void add_icon_sprites(std::vector<SpriteRecipe>& out) {
  for (const auto& row : kIcons) {
    // The row's back becomes main and its fore becomes accent, the order in which paint_icon hands
    // them on. Swapping them here would exchange badge and symbol colours on every row.
    out.push_back(centred(row.name, 1, 96, 96, paint_icon, row.back, row.fore, static_cast<int>(row.glyph)));
  }
  // Fourteen frames, one for each entry of kElementGlyphs, including the question mark at 13.
  out.push_back(centred("sp_elements", 14, 64, 64, paint_element));
  // One more than the 26 skills, for the empty tile at frame 0. A new skill raises both this count
  // and the size of kSkills.
  out.push_back(centred("spr_skill_icons", 27, 96, 96, paint_skill));
  out.push_back(centred("spr_stage_icons", 5, 64, 64, paint_stage));
  // Ten frames, the same number of avatars that add_dungeon_sprites walks through. The final
  // argument is paint_avatar's variant: 0 for the head, 1 for the portrait.
  out.push_back(centred("spr_avatar_icons", 10, 96, 96, paint_avatar, {}, {}, 0));
  out.push_back(centred("spr_avatar_portraits", 10, 160, 160, paint_avatar, {}, {}, 1));
  // The minimap's avatars, small enough for a screen of the map.
  out.push_back(centred("spr_minimap_avatars", 10, 36, 36, paint_avatar, {}, {}, 0));
}

}  // namespace assetgen
