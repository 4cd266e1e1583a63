/*
 * Creates and draws list rows and fades them out at the edges of the list's visible band. A row
 * does not clip itself on its own steps: whoever scrolls it must change gui_y and then send event
 * 15, which runs clip. That either stores a fade factor, used for drawing and for the press test,
 * or has the owner forget the row before destroying it. A row pointer kept across a clip may
 * therefore no longer be valid.
 */
#include "frame/boton_list.h"

#include <algorithm>

#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {
constexpr double kClipBand = 55;
constexpr double kSubIconScale = 0.75, kSubIconNominal = 32;
// The line above a row sits in the gap between the row above's second line
// (which ends about 54 above this row's anchor, rows being 64 apart) and
// this row's first line (36 above it).
constexpr double kSeparatorAbove = 46;

// Draws nothing for empty text. With right alignment x is the right end of the text, and the
// shared alignment and opacity are reset afterwards.
void left_text(double x, double y, const std::string& text, FontRole font, uint32_t color, double a, double max_w,
               plat::HAlign align = plat::HAlign::Left) {
  if (text.empty()) return;
  draw_set_font(font_of(font));
  draw_set_halign(align);
  draw_set_alpha(a);
  draw_onbar_adjust_color(x, y, text, max_w, color);
  draw_set_halign(plat::HAlign::Left);
  draw_set_alpha(1);
}
}  // namespace

// With top at 100, a row at 72.5 gets (72.5 - 45) / 55 = 0.5. At exactly 45 it gets 0 and is kept
// though invisible; only beyond that does -1 ask for removal. The bottom edge mirrors this.
double list_row_clip_factor(double gy, double top, double bottom) {
  if (gy < top - kClipBand) return -1;
  if (gy < top) return (gy - (top - kClipBand)) / kClipBand;
  if (gy > bottom + kClipBand) return -1;
  if (gy > bottom) return (bottom + kClipBand - gy) / kClipBand;
  return 1;
}

BotonList* boton_list_new(plat::InstanceId owner, double x, double y, double side, const std::string& text,
                          double slide, const std::string& command, double delay, const plat::Sprite* icon) {
  // With no back sprite the half width is 0, so slide has no effect and the row only fades. It
  // also leaves no mask, which is why one is assigned right after. A delay of 0 or less returns a
  // row that is already ready.
  BotonList* b = make_button<BotonList>(owner, x, y, side, nullptr, nullptr, slide, command, delay, true);
  b->mask_index = plat::sprite(ui_sprites::kListRowMask);
  b->str = text;
  b->ico = icon;
  if (b->ok) b->place_hit_area();
  return b;
}

void BotonList::clip() {
  const double f = list_row_clip_factor(gui_y, limit_top, limit_bottom);
  if (f >= 0) {
    alpha_factor_list = f;
    return;
  }
  alpha_factor_list = 0;
  // The owner is told first, so it does not keep an entry for a destroyed row. Owners that are not
  // a ListOwner are skipped.
  if (auto* owner = dynamic_cast<ListOwner*>(plat::rt().find(myCTRL))) owner->forget_row(y_list);
  plat::rt().destroy(this);
}

void BotonList::on_user_event(int n) {
  if (n == 15) clip();
  else Boton::on_user_event(n);
}

void BotonList::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double dx = gui_x + gui_x_diff, dy = gui_y;
  const auto& pal = state().palette;
  if (button_frame() == 1) {
    const plat::Sprite* hl = plat::sprite(ui_sprites::kListRowHighlight);
    // The sprite holds one half; drawing it again with a negative x scale completes the row about
    // its centre. The separator is built the same way.
    plat::draw::sprite(hl, 0, dx, dy, 0.5, 0.5, 0, 0xFFFFFF, a);
    plat::draw::sprite(hl, 0, dx, dy, -0.5, 0.5, 0, 0xFFFFFF, a);
  }
  const plat::Sprite* sep = plat::sprite(ui_sprites::kListSeparator);
  plat::draw::sprite(sep, 0, dx, dy - kSeparatorAbove, 0.5, 0.5, 0, 0xFFFFFF, a);
  plat::draw::sprite(sep, 0, dx, dy - kSeparatorAbove, -0.5, 0.5, 0, 0xFFFFFF, a);
  left_text(dx - 200, dy - 36, main_text, FontRole::Button, pal.color_orange, a, 300);
  left_text(dx - 200, dy - 6, sub_text, FontRole::Body, 0xFFFFFF, a, 300);
  if (main_icon) plat::draw::sprite(main_icon, main_subi, dx - 232, dy - 12, 0.4, 0.4, 0, 0xFFFFFF, a);
  // A sub icon 32 wide is drawn at 0.75, which is 24 units; one 64 wide is drawn at 0.375, again
  // 24. Smaller ones are not enlarged beyond 0.75, and a width of 0 counts as 1 to avoid dividing
  // by zero.
  if (sub_icon) {
    const bool smooth = plat::draw::interpolation();
    plat::draw::set_interpolation(false);
    // Laid out for a small picture (a 32-pixel avatar icon): a larger one
    // is drawn down to that size, so it stays a badge on the main icon.
    const double k = kSubIconScale * std::min(1.0, kSubIconNominal / std::max(1, sub_icon->width));
    plat::draw::sprite(sub_icon, sub_subi, dx - 220, dy + 2, k, k, 0, 0xFFFFFF, a);
    plat::draw::set_interpolation(smooth);
  }
  if (mini_icon) plat::draw::sprite(mini_icon, 0, dx + 232, dy + 1, 0.28, 0.28, 0, 0xFFFFFF, a * mini_icon_alpha);
  if (!str_time.empty()) {
    if (time_icon) plat::draw::sprite(time_icon, 0, dx + 235, dy - 24, 0.5, 0.5, 0, 0xFFFFFF, a);
    // The text ends at 224 to leave room for the time icon, or at 240 when there is none.
    left_text(dx + (time_icon ? 224 : 240), dy - 34, str_time, FontRole::Body, time_color, a, 125, plat::HAlign::Right);
  }
  if (notif_enabled == 1)
    plat::draw::sprite(plat::sprite(ui_sprites::kBadgeNotification), 0, dx - 260, dy - 12, 0.36, 0.36, 0, 0xFFFFFF, a);
}

}  // namespace frame
