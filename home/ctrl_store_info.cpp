/*
 * Turns the selected catalogue entry into the info panel and draws it with the tab strip and
 * scroll arrows. update_info stores the texts, colours and icon in the info_ fields, and
 * on_draw_gui paints from them, so a change of selection, coins or ownership shows only after
 * another update_info. step_info_panel moves the shared opacity and offset each step. The style
 * preview and dark backdrop are separate objects in the world, reached through stored ids that
 * must be released before being replaced.
 */
#include <algorithm>

#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/fonts.h"
#include "frame/overlays.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_styles.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/shop_catalogue.h"
#include "home/ctrl_store.h"
#include "home/ctrl_store_rules.h"
#include "home/ctrl_store_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace home {

namespace {

// Used for the buy button and the inactive tabs. press_row treats a buy button above 0.8 as
// enabled, so this value has to stay at or below that.
constexpr double kDimmed = 0.5;
// Opacity and slide finish together: at speed 1, ten steps take alpha from 0 to 1 and the offset
// from -100 to 0. kPanelHidden matches the offset set in on_create.
constexpr double kPanelStep = 0.1, kPanelSlide = 10, kPanelHidden = -100;
// The info panel and its contents, in GUI units.
constexpr double kPanelX = CTRL_Store::kListX, kPanelY = 103;
constexpr double kPanelXScale = 0.5, kPanelYScale = 0.35;
constexpr double kIconDx = -112, kIconDy = 2, kIconScale = 0.4;
constexpr double kTextDx = -80, kNameDy = -30, kDescDy = -16, kFootDy = 48;
constexpr double kPriceDx = 136, kDescWidth = 210, kDescSep = 30;
constexpr double kCoinScale = 0.7;
// The tab strip and the scroll arrows.
constexpr double kTabX = 30, kTabScale = 0.5;
// Indexed by tab number, so the order must follow the kShopTab constants.
constexpr std::array<const char*, kShopTabs> kTabIcons = {"spr_icon_tab_items", "spr_icon_tab_decor",
                                                          "spr_icon_tab_styles"};
constexpr double kArrowX = CTRL_Store::kListX + 160, kArrowUpY = 222, kArrowDownY = 384, kArrowScale = 0.4;
constexpr double kArrowUpFrom = 52, kArrowDownMargin = 18;
// The style preview over the world view.
constexpr double kPreviewScale = 0.5, kPreviewDepth = -50, kBackdropDepth = -40;

std::string own_text(double units) {
  return frame::replace_all(frame::system_string_get("s_own_item"), "%AMOUNT%", shop_number_text(units));
}

}  // namespace

// Every field that some branch leaves untouched is reset first, so nothing from the previous row
// survives. With a home style selected the call also replaces the world preview.
void CTRL_Store::update_info() {
  const auto& pal = frame::state().palette;
  const Entry e = selected_entry();
  info_price_color = 0xFFFFFF;
  info_coin = true;
  info_held.clear();
  info_icon_frame = 0;
  bool buyable = true;
  // An empty tab has no entry: the panel shows dashes and the buy button is dimmed.
  if (e.id < 0) {
    info_name = info_desc = info_price = "-";
    info_icon = plat::sprite(frame::ui_sprites::kIconPlaceholder);
    info_coin = false;
    buyable = false;
  } else {
    info_price = shop_number_text(e.price);
    if (e.kind < 0) {
      info_name = gamedata::item_get_name(e.id);
      info_desc = gamedata::item_get_desc(e.id);
      info_icon = plat::sprite("spr_item_icons");
      info_icon_frame = static_cast<int>(gamedata::item_get_subimage(e.id));
      info_held = own_text(gamedata::inventory_item_get_units(e.id));
    } else if (e.kind == gamedata::kRewardHomeStyle) {
      info_name = gamedata::refuge_style_get_name(e.id);
      info_desc = gamedata::refuge_style_get_desc(e.id);
      info_icon = frame::sprite_by_number(gamedata::refuge_style_get_icon(e.id));
      show_style_preview(e.id);
    } else {
      info_name = gamedata::decor_get_name(e.kind, e.id);
      info_desc = gamedata::decor_get_desc(e.kind, e.id);
      info_icon = frame::sprite_by_number(gamedata::decor_get_icon(e.kind, e.id));
      if (gamedata::decor_kind_counted(e.kind)) info_held = own_text(gamedata::decor_get_units(e.kind, e.id));
    }
    // Ownership is tested before price, so an owned carpet that costs more than the player has
    // reads as acquired, not as too expensive. The label replaces the number written above, and
    // the coin is hidden with it.
    if (shop_row_owned(e.kind, e.id)) {
      info_price = frame::system_string_get(shop_is_current_style(e.kind, e.id) ? "s_current" : "s_acquired_item");
      info_price_color = pal.color_info_green;
      info_coin = false;
      buyable = false;
    } else if (gamedata::coins_held() < e.price) {
      info_price_color = pal.color_error;
      buyable = false;
    }
  }
  // The button may not exist yet, as on the first call from on_start_store; on_actions calls again
  // once it does.
  if (auto* b = plat::rt().get<frame::Boton>(bbuy)) b->alpha_factor = buyable ? 1 : kDimmed;
}

void CTRL_Store::show_style_preview(int style) {
  // The old picture has to be told to fade before its id is overwritten, because preview is the
  // only handle kept to it.
  if (auto* old = plat::rt().get<frame::Backdrop>(preview)) old->fade_out();
  const plat::Sprite* picture = frame::sprite_by_number(gamedata::refuge_style_get_thumbnail(style));
  auto* p = plat::rt().create<frame::objBackgroundViewer>(room_centre(), kTraderY, kPreviewDepth);
  p->sprite_index = picture;
  p->image_xscale = p->image_yscale = kPreviewScale;
  preview = p->id;
}

// Clearing the ids straight away lets new pictures be made while the old ones are still fading.
void CTRL_Store::fade_previews() {
  for (plat::InstanceId* b : {&preview, &backdrop}) {
    if (auto* d = plat::rt().get<frame::Backdrop>(*b)) d->fade_out();
    *b = plat::kNoone;
  }
}

// Callers run fade_previews first; otherwise the id of an earlier backdrop would be lost here.
void CTRL_Store::make_backdrop_for_tab() {
  if (current_list != kShopTabStyles) return;
  backdrop = plat::rt().create<frame::objBackgroundBlack>(0, 0, kBackdropDepth)->id;
}

// Steps scale with sys_speed and are clamped at both ends, so at speed 2 the panel opens in five
// steps instead of ten. Reversing halfway continues from the current values without a jump.
void CTRL_Store::step_info_panel() {
  const double f = frame::state().sys_speed;
  if (info_shown) {
    info_alpha = std::min(1.0, info_alpha + kPanelStep * f);
    info_dx = std::min(0.0, info_dx + kPanelSlide * f);
  } else {
    info_alpha = std::max(0.0, info_alpha - kPanelStep * f);
    info_dx = std::max(kPanelHidden, info_dx - kPanelSlide * f);
  }
}

void CTRL_Store::on_draw_gui() {
  const double a = info_alpha;
  if (a <= 0) return;
  const double cx = kPanelX + info_dx;
  plat::draw::sprite(plat::sprite("spr_shop_info_panel"), 0, cx, kPanelY, kPanelXScale, kPanelYScale, 0, 0xFFFFFF, a);
  if (info_icon)
    plat::draw::sprite(info_icon, info_icon_frame, cx + kIconDx, kPanelY + kIconDy, kIconScale, kIconScale, 0, 0xFFFFFF,
                       a);
  const auto& pal = frame::state().palette;
  shop_text(cx + kTextDx, kPanelY + kNameDy, info_name, pal.color_orange, plat::HAlign::Left, a,
            frame::FontRole::Button);
  frame::draw_set_font(frame::font_of(frame::FontRole::Small));
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_valign(plat::VAlign::Top);
  // The description call takes no opacity argument, so it is set as drawing state and put back to
  // 1 afterwards.
  frame::draw_set_alpha(a);
  frame::draw_onbar_width_color(cx + kTextDx, kPanelY + kDescDy, info_desc, kDescSep, kDescWidth, 0xFFFFFF);
  frame::draw_set_alpha(1);
  shop_text(cx + kTextDx, kPanelY + kFootDy, info_held, pal.color_orange, plat::HAlign::Left, a,
            frame::FontRole::Small);
  shop_text(cx + kPriceDx, kPanelY + kFootDy, info_price, info_price_color, plat::HAlign::Right, a,
            frame::FontRole::Button);
  if (info_coin) {
    // The width is measured in the current font, which must therefore be the one the price was
    // drawn with. The price ends at cx + 136, so a text 40 wide puts the coin at cx + 136 - 40 -
    // 18 = cx + 78.
    frame::draw_set_font(frame::font_of(frame::FontRole::Button));
    const double coin_x = cx + kPriceDx - frame::text_width_full(info_price) - 18;
    plat::draw::sprite(plat::sprite(frame::ui_sprites::kIconCoins), 0, coin_x, kPanelY + kFootDy, kCoinScale,
                       kCoinScale, 0, 0xFFFFFF, a);
  }
  // Icons sit in the middle of the bands that on_global_press tests: y 242, 282 and 322.
  for (int t = 0; t < kShopTabs; ++t)
    plat::draw::sprite(plat::sprite(kTabIcons[static_cast<size_t>(t)]), 0, kTabX + info_dx,
                       kTabTop + kTabPitch * (t + 0.5), kTabScale, kTabScale, 0, 0xFFFFFF,
                       a * (t == current_list ? 1 : kDimmed));
  // Four rows fit the band, so arrows need at least five, the same count that allows dragging.
  if (n_elements < kRowsShown + 1) return;
  if (target_y > kArrowUpFrom)
    plat::draw::sprite(plat::sprite("spr_icon_arrow_up"), 0, kArrowX, kArrowUpY, kArrowScale, kArrowScale, 0, 0xFFFFFF,
                       a);
  // With 8 rows the down arrow shows while target_y is below (8 - 5) * 56 - 18 = 150. Both arrows
  // follow the target offset, so they change before the easing has caught up.
  if (target_y < (n_elements - (kRowsShown + 1)) * kRowPitch - kArrowDownMargin)
    plat::draw::sprite(plat::sprite("spr_icon_arrow_down"), 0, kArrowX, kArrowDownY, kArrowScale, kArrowScale, 0,
                       0xFFFFFF, a);
}

}  // namespace home
