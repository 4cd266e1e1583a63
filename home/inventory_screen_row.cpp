/*
 * Builds, draws and retires the rows of the inventory list. inventory_row_new fills in a row's
 * icon number, name and amount once, so they show the inventory as it stood then. Afterwards
 * clip() turns the row's GUI y into a factor that drawn_alpha() multiplies in, which fades the
 * picture, icon and texts together. When the factor reaches zero the row destroys itself, and
 * on_destroy tells the owner's table.
 */
#include "home/inventory_screen_row.h"

#include "creature_screens/item_use.h"
#include "frame/fonts.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace home {

namespace {

constexpr const char* kRowSprite = "spr_items_row";
constexpr const char* kItemIcons = "spr_item_icons";
// The row's parts, GUI units from its centre.
constexpr double kIconX = -112, kNameX = -90, kAmountRight = 118;
constexpr double kNameWidth = 100, kAmountWidth = 40;
constexpr double kIconScale = 0.36;
constexpr int kFrameNormal = 0, kFrameHighlighted = 1;

}  // namespace

// With the band 100 to 300, y = 72.5 gives (72.5 - 45) / 55 = 0.5. At exactly 45 the first test
// lets it through, but the division still gives 0.
double inventory_row_clip_factor(double y, double top, double bottom) {
  const double span = InventoryRow::kFadeSpan;
  if (y < top - span || y > bottom + span) return 0;
  if (y < top) return (y - (top - span)) / span;
  if (y > bottom) return ((bottom + span) - y) / span;
  return 1;
}

void InventoryRow::clip() {
  // Both limits start at 0, so they must be set before the first clip, or a row further down than
  // 55 is destroyed at once.
  alpha_factor_list = inventory_row_clip_factor(gui_y, limit_top, limit_bottom);
  if (alpha_factor_list <= 0)
    plat::rt().destroy(this);
}

void InventoryRow::on_destroy() {
  // An owner that is gone or keeps no table makes the cast null, and nothing is reported.
  if (auto* table = dynamic_cast<RowTable*>(frame::owner_of(myCTRL))) table->forget_row(y_list, id);
}

void InventoryRow::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double x = gui_x + gui_x_diff, y = gui_y;
  const int frame = highlighted || button_frame() == kFrameHighlighted ? kFrameHighlighted : kFrameNormal;
  plat::draw::sprite(sp, frame, x, y, 0.5, 0.5, 0, 0xFFFFFF, a);
  // A negative picture number means no icon; the name and amount are still drawn.
  const double icon = gamedata::item_get_subimage(item);
  if (icon >= 0) plat::draw::sprite(plat::sprite(kItemIcons), icon, x + kIconX, y, kIconScale, kIconScale, 0, 0xFFFFFF, a);
  // Font, alignment and alpha are shared by all text drawing, so they are copied here and put back
  // at the end.
  const frame::TextDrawState before = frame::text_draw_state();
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_alpha(a);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_adjust(x + kNameX, y, str_name, kNameWidth);
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_onbar_adjust_color(x + kAmountRight, y, str_amount, kAmountWidth, frame::state().palette.color_orange);
  frame::text_draw_state() = before;
}

InventoryRow* inventory_row_new(plat::InstanceId owner, double x, double y, int position, int index,
                                const std::string& command, double delay) {
  // Rows slide in from the right, as the shop's do.
  auto* row = frame::make_button<InventoryRow>(owner, x, y, 1, plat::sprite(kRowSprite), nullptr, -1, command, delay,
                                               true);
  row->y_list = index;
  row->item = creature_screens::item_at_position(position);
  row->str_name = gamedata::item_get_name(row->item);
  row->str_amount = creature_screens::item_amount_text(gamedata::inventory_item_get_units(row->item));
  row->bot_sfx2 = frame::kSfxSoftClick;
  return row;
}

}  // namespace home
