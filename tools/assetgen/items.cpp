// The item icon strip (one frame per icon number) and its small copy.
#include "tools/assetgen/kit.h"
#include "tools/assetgen/sprite_recipe.h"

namespace assetgen {

namespace {

using G = Glyph;

struct ItemIcon {
  Glyph glyph;
  Rgba colour;
  const char* label;  // a short mark where size alone would not tell items apart
  Glyph mark = G::None;
};

// Frames 0-3 healing draughts by strength, 7-13 treasures by worth,
// 14-18 the cures, 22-25 the radars by what they find.
const ItemIcon kIcons[30] = {
    {G::Potion, pal::getitem, "S"},          {G::Potion, pal::getitem, "M"},
    {G::Potion, pal::pink, "L"},             {G::Potion, pal::pink, "X"},
    {G::Heart, {255, 150, 200}, ""},         {G::Ball, {220, 60, 60}, ""},
    {G::Trophy, pal::orange, ""},            {G::Rock, pal::grey, ""},
    {G::Tear, {255, 190, 210}, ""},          {G::Gem, {255, 170, 60}, ""},
    {G::Gem, {200, 214, 230}, ""},           {G::Gem, pal::yellow, ""},
    {G::Gem, {230, 40, 70}, ""},             {G::Star, pal::yellow, ""},
    {G::Potion, {72, 168, 255}, "AP"},       {G::Potion, {150, 110, 230}, ""},
    {G::Potion, pal::yellow, ""},            {G::Potion, {190, 230, 70}, ""},
    {G::Potion, {90, 200, 120}, ""},         {G::Leaf, pal::white, ""},
    {G::Tear, pal::blue_border, ""},         {G::Paper, pal::white, ""},
    {G::Radar, pal::info_green, "", G::ArrowDown}, {G::Radar, pal::info_green, "", G::Bag},
    {G::Radar, pal::info_green, "", G::Egg}, {G::Radar, pal::info_green, "", G::Star},
    {G::Card, pal::back_new, ""},            {G::Frame, pal::orange, ""},
    {G::Potion, {255, 120, 230}, "", G::Star}, {G::Flame, pal::orange, "", G::Ball},
};

void paint_item(Canvas& c, const SpriteRecipe&, int f) {
  const ItemIcon& it = kIcons[f];
  double w = c.width(), k = w / 96.0;
  glyph(c, it.glyph, w / 2, w / 2, w * 0.78, it.colour, 3 * k);
  if (it.mark != G::None) glyph(c, it.mark, w * 0.74, w * 0.74, w * 0.36, pal::orange, 2 * k);
  if (it.label[0]) c.text(it.label, w * 0.72, w * 0.76, static_cast<int>(22 * k), pal::white, true, 2 * k);
}

}  // namespace

void add_item_sprites(std::vector<SpriteRecipe>& out) {
  out.push_back(centred("spr_item_icons", 30, 96, 96, paint_item));
  out.push_back(centred("spr_item_thumbs", 30, 48, 48, paint_item));
}

}  // namespace assetgen
