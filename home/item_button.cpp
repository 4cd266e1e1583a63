/*
 * Makes and draws the rows of the inventory and shop lists, which share one class and one layout.
 * The two factories decide everything in advance: icon, name, amount text, its colour and whether
 * a coin is shown. on_draw_gui then only paints those fields and never looks at the inventory or
 * the catalogue. A change of stock, price or ownership therefore shows only once the row's fields
 * are set again.
 */
#include "home/item_button.h"

#include "frame/asset_registry.h"
#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_styles.h"
#include "gamedata/item_table.h"
#include "gamedata/shop_catalogue.h"
#include "gamedata/state.h"
#include "home/ctrl_store_rules.h"
#include "home/ctrl_store_text.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace home {

namespace {

constexpr const char* kItemIcons = "spr_item_icons";
constexpr double kRowScale = 0.5;
constexpr double kIconDx = -112, kIconScale = 0.36;
constexpr double kNameDx = -88;
constexpr double kAmountDx = 120, kCoinDx = 64, kCoinScale = 0.6;

ItemButton* make_row(plat::InstanceId owner, double x, double y, const plat::Sprite* sprite, double slide,
                     const std::string& command, double delay) {
  ItemButton* b = frame::make_button<ItemButton>(owner, x, y, 1, sprite, nullptr, slide, command, delay, true);
  b->bot_sfx2 = frame::kSfxSoftClick;
  return b;
}

// The icon, name and status of a catalogue entry, as the row shows them.
void fill_catalogue_entry(ItemButton& b, double price, int id, int kind) {
  const std::string price_text = shop_number_text(price);
  // The price is the default text; the branches below replace it when the entry is already in use
  // or owned.
  b.str_amount = price_text;
  b.buying = 1;
  // A negative kind means an ordinary item, whose icon is one frame of the common icon sheet.
  // Styles and decor have a sprite each and leave sub_ico at 0.
  if (kind < 0) {
    b.ico = plat::sprite(kItemIcons);
    b.sub_ico = static_cast<int>(gamedata::item_get_subimage(id));
    b.str_name = gamedata::item_get_name(id);
    return;
  }
  if (kind == gamedata::kRewardHomeStyle) {
    b.ico = frame::sprite_by_number(gamedata::refuge_style_get_icon(id));
    b.str_name = gamedata::refuge_style_get_name(id);
    // The style in use shows a word where the price would be, and buying goes to 0 so that no coin
    // is drawn beside it.
    if (shop_is_current_style(kind, id)) {
      b.str_amount = frame::system_string_get("s_current");
      b.buying = 0;
    }
    return;
  }
  b.ico = frame::sprite_by_number(gamedata::decor_get_icon(kind, id));
  b.str_name = gamedata::decor_get_name(kind, id);
  if (shop_is_owned_once(kind, id)) {
    b.str_amount = frame::system_string_get("s_acquired_item_short");
    b.buying = 0;
  }
}

}  // namespace

double item_row_half_width() {
  const plat::Sprite* s = frame::sprite_by_number(frame::sprite_ids::kShopRow);
  // A picture 480 wide is drawn 240 wide and gives 120. Without the sprite the result is 0.
  return s ? s->width * kRowScale / 2 : 0;
}

void ItemButton::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double dx = gui_x + gui_x_diff, dy = gui_y;
  int shown = button_frame();
  // Selection lifts only the normal frame to the highlight, so an empty row stays empty. The
  // change is local to this draw; the button's own frame is untouched.
  if (shown == kFrameNormal && frame::state().buton_instance_select_id[0] == id) shown = kFrameHighlight;
  plat::draw::sprite(sp, shown, dx, dy, kRowScale, kRowScale, 0, 0xFFFFFF, a);
  // An empty row is its picture alone, with no icon, texts or coin.
  if (shown == kFrameEmpty) return;
  if (ico) plat::draw::sprite(ico, sub_ico, dx + kIconDx, dy, kIconScale, kIconScale, 0, 0xFFFFFF, a);
  shop_text(dx + kNameDx, dy, str_name, 0xFFFFFF, plat::HAlign::Left, a, frame::FontRole::Button, kNameWidth);
  shop_text(dx + kAmountDx, dy, str_amount, detail_color, plat::HAlign::Right, a, frame::FontRole::Button,
            kAmountWidth);
  if (buying == 1)
    plat::draw::sprite(plat::sprite(frame::ui_sprites::kIconCoins), 0, dx + kCoinDx, dy, kCoinScale, kCoinScale, 0,
                       0xFFFFFF, a);
}

// The lookup takes two steps. If `positions` holds 4 and 7, index 1 gives position 7, and entry 7
// of both inventory lists supplies the item and its units. Those two lists must therefore stay
// parallel.
ItemButton* boton_item_new(plat::InstanceId owner, double x, double y, const plat::Sprite* sprite, int index,
                           double slide, const std::string& command, double delay, int positions) {
  ItemButton* b = make_row(owner, x, y, sprite, slide, command, delay);
  const auto& gs = gamedata::state();
  const plat::ValueList* at = plat::list_get(positions);
  const plat::ValueList* ids = plat::list_get(gs.inventory_list);
  const plat::ValueList* units = plat::list_get(gs.inventory_list_units);
  b->detail_color = frame::state().palette.color_orange;
  // If a list does not exist the row is still returned, with its picture but no icon or texts, so
  // callers always get a row.
  if (!at || !ids || !units) return b;
  const int pos = static_cast<int>(at->at(index).number());
  const int item = static_cast<int>(ids->at(pos).number());
  b->ico = plat::sprite(kItemIcons);
  b->sub_ico = static_cast<int>(gamedata::item_get_subimage(item));
  b->str_name = gamedata::item_get_name(item);
  b->str_amount = shop_held_text(units->at(pos).number());
  return b;
}

ItemButton* boton_itembuy_new(plat::InstanceId owner, double x, double y, const plat::Sprite* sprite, double price,
                              double slide, const std::string& command, double delay, int id, int kind) {
  ItemButton* b = make_row(owner, x, y, sprite, slide, command, delay);
  b->detail_color = 0xFFFFFF;
  // For an empty row the price and kind are ignored.
  if (id < 0) {
    b->set_button_frame(ItemButton::kFrameEmpty);
    return b;
  }
  fill_catalogue_entry(*b, price, id, kind);
  return b;
}

}  // namespace home
