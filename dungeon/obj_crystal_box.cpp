/*
 * Extends the common button with a one-way change from closed to open, kept in the button frame:
 * frame 2 means open and selects what is drawn. The appear and vanish steps tie scale to opacity,
 * and a press only sends a command. The minigame answers with custom event 15, which changes the
 * frame, throws the shards and grants the prize in one go. The prize fields must be filled in
 * before that event.
 */
#include "dungeon/obj_crystal_box.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dungeon/chip_effects.h"
#include "dungeon/chip_layout.h"
#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/hooks.h"
#include "frame/music.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/random.h"

namespace dungeon {

namespace {

constexpr const char* kClosedSprite = "spr_chip_box_closed";
constexpr const char* kOpenSprite = "spr_chip_box_open";
constexpr const char* kPickIcon = "spr_chip_pick_icon";
constexpr const char* kItemIcons = "spr_item_icons";

constexpr double kFadeIn = 0.05;      // a unit, while the scale grows
constexpr double kFadeOut = 0.1;      // a unit, while the scale shrinks
// Fading out takes about ten units, so a box at 0.5 has shrunk only to about 0.375 when it
// disappears.
constexpr double kShrink = 0.0125;    // a unit
constexpr double kStartScale = 0.25;
constexpr double kShownScale = 0.5;
constexpr double kShardDiagonal = 24;
constexpr double kShardStraight = 12;
constexpr double kShardSpread = 30;   // degrees either side of straight out
constexpr double kToastRise = 34;
constexpr int kSfxTap = 6;
constexpr int kSfxReveal = 40;
constexpr int kSfxPrize = 13;

// A prize's picture in an open box, its toast text and its grant.
struct PrizeLook {
  int prize;
  const char* icon;     // nullptr: the item's own icon
  const char* text_key; // nullptr: the item's name
  // The scale when the box is at kShownScale; draw_contents multiplies it as the box shrinks.
  double icon_scale;
};
constexpr std::array<PrizeLook, 4> kPrizeLooks = {{
    {kChipCrystals, "spr_icon_chromacrystal", "s_chromacrystals", 0.36},
    {kChipMagmaGems, "spr_icon_magmagem", "s_magmagems", 0.36},
    {kChipItem, nullptr, nullptr, 0.36},
    {kChipPicks, kPickIcon, "s_picks", 0.54},
}};

// Returns null for a prize value outside the table. Both grant and draw_contents take that as an
// empty box, so a new kind of prize needs a row here to be granted or shown.
const PrizeLook* look_of(int prize) {
  for (const PrizeLook& l : kPrizeLooks)
    if (l.prize == prize) return &l;
  return nullptr;
}

const plat::Sprite* icon_of(const PrizeLook& look) { return plat::sprite(look.icon ? look.icon : kItemIcons); }

double icon_frame(const PrizeLook& look, int kind) {
  // A look with its own icon uses frame 0; an item picks its frame in the shared icon sheet, with
  // a negative frame number raised to 0.
  return look.icon ? 0 : std::max(0.0, gamedata::item_get_subimage(kind));
}

std::string amount_text(int amount) { return "x" + std::to_string(amount); }

double f() { return frame::state().sys_speed; }

}  // namespace

void objCrystalBox::on_create() {
  Boton::on_create();
  bot_sfx2 = kSfxTap;
  closed_turn = static_cast<int>(plat::looks_random().integer(3));
}

void objCrystalBox::appear_step() {
  if (opacity < 1) {
    opacity = frame::fade_up(opacity, kFadeIn * f());
    // The scale follows the opacity in a straight line: at opacity 0.5 it is 0.25 + 0.25 x 0.5 =
    // 0.375.
    b_scale = kStartScale + (kShownScale - kStartScale) * opacity;
    return;
  }
  // Reached on the step after the opacity has hit 1, which sets the exact final scale before the
  // base is told that the box has appeared.
  b_scale = kShownScale;
  finish_appearing();
}

void objCrystalBox::vanish_step() {
  opacity = frame::fade_down(opacity, kFadeOut * f());
  // Held at 0, since a negative scale would draw the box mirrored.
  b_scale = std::max(0.0, b_scale - kShrink * f());
  if (opacity <= 0) plat::rt().destroy(this);
}

void objCrystalBox::on_press() {
  // Stops before the base sees the press, so a disabled box neither reacts nor sends its command.
  if (disabled) return;
  Boton::on_press();
}

void objCrystalBox::on_user_event(int n) {
  if (n == 15) reveal();
  else Boton::on_user_event(n);
}

void objCrystalBox::reveal() {
  // The only guard against granting twice: the frame is set to 2 below before grant runs, so a
  // second event 15 ends here.
  if (open()) return;
  set_button_frame(2);
  select = 0;
  burst_shards();
  frame::sfx_play(kSfxReveal);
  grant();
}

void objCrystalBox::burst_shards() const {
  // Four shards from the corners and four from the sides, each flying
  // outwards from the centre.
  for (int k = 0; k < 8; ++k) {
    const double out = k * 45.0;
    // Odd steps are the corners and start further out than the sides. For k = 1 the angle is 45
    // degrees and the reach 24, so the shard starts about 17 right and 17 up.
    const double reach = k % 2 == 1 ? kShardDiagonal : kShardStraight;
    const double rad = out * 3.14159265358979323846 / 180;
    const double dir = out + plat::looks_random().range(-kShardSpread, kShardSpread);
    // The sine is subtracted because y grows downwards on the screen while angles turn
    // anticlockwise.
    crystal_particle_new(gui_x + std::cos(rad) * reach, gui_y - std::sin(rad) * reach, dir, depth - 2);
  }
}

void objCrystalBox::grant() const {
  const PrizeLook* look = look_of(boxprize);
  // An empty box leaves before the toast and the prize sound.
  if (!look) return;
  gamedata::State& g = gamedata::state();
  // Picks match none of these branches: their count belongs to the minigame's `game`, so here they
  // only get the toast and the sound. `boxkind` matters for items alone.
  if (boxprize == kChipCrystals) g.chromacrystals += boxamount;
  else if (boxprize == kChipMagmaGems) g.magmarocks += boxamount;
  else if (boxprize == kChipItem) gamedata::inventory_add(boxkind, boxamount);
  // Follows the change of the totals so that the bar is refreshed with the new amounts.
  frame::status_bar_refresh();
  const std::string text =
      look->text_key ? frame::system_string_get(look->text_key) : gamedata::item_get_name(boxkind);
  frame::objFloatingInfo* toast =
      frame::floating_text_new(gui_x, gui_y - kToastRise, text, icon_of(*look), nullptr, 0xFFFFFF);
  toast->substr = amount_text(boxamount);
  toast->left_sub = static_cast<int>(icon_frame(*look, boxkind));
  toast->depth = depth - 3;
  frame::sfx_play(kSfxPrize);
}

void objCrystalBox::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  if (!open()) {
    // Button frame 1 draws the closed box darker; the quarter turn applies to the closed image
    // only, and the open one is drawn upright.
    const uint32_t shade = button_frame() == 1 ? 0xC8C8C8 : 0xFFFFFF;
    plat::draw::sprite(plat::sprite(kClosedSprite), 0, gui_x, gui_y, b_scale, b_scale, 90.0 * closed_turn, shade, a);
    return;
  }
  plat::draw::sprite(plat::sprite(kOpenSprite), 0, gui_x, gui_y, b_scale, b_scale, 0, 0xFFFFFF, a);
  draw_contents(a);
}

void objCrystalBox::draw_contents(double a) const {
  frame::draw_set_font(frame::font_of(frame::FontRole::Ui));
  frame::draw_set_alpha(a);
  frame::draw_set_valign(plat::VAlign::Middle);
  // 1 at the shown scale. While the box vanishes at 0.375 it is 0.75, so a 0.36 icon is drawn at
  // 0.27 and the offsets close in with it.
  const double k = b_scale / kShownScale;
  if (const PrizeLook* look = look_of(boxprize)) {
    const double s = look->icon_scale * k;
    plat::draw::sprite(icon_of(*look), icon_frame(*look, boxkind), gui_x, gui_y - 2 * k, s, s, 0, 0xFFFFFF, a);
    frame::draw_set_halign(plat::HAlign::Right);
    // The amount moves with the box but keeps its text size, unlike the hint, which is scaled as
    // well.
    frame::draw_onbar(gui_x + 22 * k, gui_y + 14 * k, amount_text(boxamount));
  } else {
    frame::draw_set_halign(plat::HAlign::Center);
    frame::draw_onbar_color_scaled(gui_x, gui_y - 2 * k, std::to_string(boxhint), boxcolor, 1.6 * k, 1.6 * k);
  }
  // Puts the shared text settings back for the next drawer.
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_valign(plat::VAlign::Top);
  frame::draw_set_alpha(1);
}

// The number after "mnCrystal" must be the plain decimal index, since the minigame reads it back
// from the command. The caller sets the prize fields afterwards; until then the box counts as
// empty.
objCrystalBox* crystal_box_new(plat::InstanceId owner, double x, double y, int index, double delay) {
  auto* box = frame::make_button<objCrystalBox>(owner, x, y, 1, plat::sprite(kClosedSprite), nullptr, 0,
                                                "mnCrystal" + std::to_string(index), delay, false);
  return box;
}

}  // namespace dungeon
