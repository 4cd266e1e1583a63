// The Zorldex's GUI drawing: the side panel with the entry's element, name,
// stat bars and description, the bottom bar with the scroll arrows and the
// name over it, the stage column and the counters at the top right.
#include <string>

#include "creature_screens/zorldex_screen.h"
#include "frame/fonts.h"
#include "creature_screens/panel_text.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

// The side panel and the places on it, in GUI units.
constexpr double kPanelX = 6, kPanelY = 44, kPanelW = 286, kPanelH = 352;
// These places are relative to the panel's left edge in x but are plain GUI positions in y,
// because the panel slides sideways only.
constexpr double kIconX = 30, kIconY = 70, kIconScale = 0.4;
constexpr double kTypeRight = 276, kTypeY = 62;
constexpr double kNameX = 56, kNameY = 60, kNameWidth = 160;
// Bar widths are in image pixels and drawn at half size: the widest cap, 390, covers 195 units and
// ends at 265, inside the panel's 286.
constexpr double kStatsY = 100, kStatsRow = 22, kLabelX = 18, kBarX = 70, kBarHeight = 18, kBarScale = 0.5;
constexpr double kInfoX = 18, kInfoY = 240, kInfoSep = 40, kInfoWidth = 230;
// The bottom bar and the stage column.
constexpr double kBottomH = 64, kPlateW = 260, kPlateH = 30, kPlateY = 392;
// tap_outside_check() repeats these three numbers as literals, so a change to the column's place
// must be made there too.
constexpr double kColumnW = 70, kColumnTop = 135, kColumnBottom = 380;
constexpr double kArrowLeftX = 160, kArrowRightInset = 60, kArrowScale = 0.35;
// The counters at the top right.
constexpr double kCounterW = 200, kCounterH = 52, kCounterY = 40, kCounterInset = 8;

}  // namespace

void Zorldex::on_draw_gui() {
  if (alpha <= 0) return;
  // Font, alignment and alpha are shared by all text drawing; the copy is put back at the end so
  // that nothing set here leaks into the next drawing.
  const frame::TextDrawState before = frame::text_draw_state();
  const double a = alpha;
  auto& r = plat::rt();
  const double w = r.gui_width(), h = r.gui_height();
  // The offset pushes the bar down: at 60 just 4 of its 64 units remain above the lower edge.
  plat::draw::sprite_stretched(plat::sprite("spr_zorldex_bottom_a"), 0, 0, h - kBottomH + bottom_offset, w, kBottomH,
                               0xFFFFFF, a);
  // The column uses the bottom offset sideways, so it leaves to the right as the bar leaves
  // downward. Its image runs from y 115 to 400, 20 units past the tap zone at both ends.
  plat::draw::sprite_stretched(plat::sprite("spr_zorldex_column"), 0, w - kColumnW + bottom_offset,
                               kColumnTop - 20, kColumnW, kColumnBottom - kColumnTop + 40, 0xFFFFFF, a);
  draw_panel(a);
  frame::draw_set_alpha(a);
  if (bar.left_arrow())
    plat::draw::sprite(plat::sprite("spr_icon_arrow_left"), 0, kArrowLeftX, bar.y(), kArrowScale, kArrowScale, 0,
                       0xFFFFFF, a);
  if (bar.right_arrow())
    plat::draw::sprite(plat::sprite("spr_icon_arrow_right"), 0, w - kArrowRightInset, bar.y(), kArrowScale,
                       kArrowScale, 0, 0xFFFFFF, a);
  // The name again, on a plate over the middle of the slot bar.
  const double cx = (HexBar::kFirstX + w) / 2;
  // The plate is centred between the bar's first cell place and the right edge, not on the whole
  // GUI. It moves with bottom_offset, like the bar beneath it.
  plat::draw::sprite_stretched(plat::sprite("spr_zorldex_bottom_b"), 0, cx - kPlateW / 2, kPlateY + bottom_offset,
                               kPlateW, kPlateH, 0xFFFFFF, a);
  frame::draw_set_halign(plat::HAlign::Center);
  frame::draw_onbar_adjust(cx, kPlateY + 6 + bottom_offset, entry.name, kPlateW - 20);
  // Back to left alignment before the counters, whose labels are placed by their left edge.
  frame::draw_set_halign(plat::HAlign::Left);
  draw_counter(a);
  frame::text_draw_state() = before;
}

void Zorldex::draw_panel(double a) const {
  const auto& pal = frame::state().palette;
  // Everything on the panel is placed from this x, so one offset slides it all together.
  const double x = kPanelX + side_offset;
  plat::draw::sprite_stretched(plat::sprite("spr_zorldex_side_panel"), 0, x, kPanelY, kPanelW, kPanelH, 0xFFFFFF, a);
  frame::draw_set_alpha(a);
  // A blank entry is drawn through the same calls, with the defaults of ZorldexEntry: type 13 and
  // question marks for the texts.
  plat::draw::sprite(plat::sprite("sp_elements"), entry.type, x + kIconX, kIconY, kIconScale, kIconScale, 0, 0xFFFFFF,
                     a);
  draw_text_right(x + kTypeRight, kTypeY + 22, entry.type_text, 0xFFFFFF);
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_onbar_adjust(x + kNameX, kNameY, entry.name, kNameWidth);
  // The name above has its own font; the stat labels and the description below need this one.
  frame::draw_set_font(frame::font_of(frame::FontRole::Ui));
  const plat::Sprite* bars = plat::sprite("spr_zorldex_stat_bar");
  const plat::Sprite* glint = plat::sprite("spr_glint");
  for (size_t i = 0; i < kZorldexStatRows.size(); ++i) {
    const ZorldexStatRow& row = kZorldexStatRows[i];
    const double y = kStatsY + kStatsRow * static_cast<double>(i);
    frame::draw_onbar_color(x + kLabelX, y, frame::system_string_get(row.label), pal.color_orange);
    const double shown = bar_shown[i];
    // The label is already drawn, so an entry without stats still shows the six names beside empty
    // bars.
    if (shown <= 0) continue;
    // Cuts the image at the shown width instead of squeezing it: 193 pixels become 96.5 units on
    // the panel.
    plat::draw::sprite_part(bars, row.frame, 0, 0, shown, kBarHeight, x + kBarX, y + 2, kBarScale, kBarScale, 0xFFFFFF,
                            a);
    // The glint sits on the bar's moving end, for 200 pixels at 70 + 100 = 170 from the panel's
    // edge. A bar of 20 pixels or less goes without one.
    if (shown > 20)
      plat::draw::sprite(glint, 0, x + kBarX + shown * kBarScale, y + 2 + kBarHeight * kBarScale / 2, kBarScale,
                         kBarScale, 0, 0xFFFFFF, a);
  }
  if (!entry.visible) return;
  frame::draw_onbar_color(x + kInfoX, kInfoY, frame::system_string_get("s_information"), pal.color_orange);
  frame::draw_onbar_width(x + kInfoX, kInfoY + 22, entry.info, kInfoSep, kInfoWidth);
}

void Zorldex::draw_counter(double a) const {
  const double w = plat::rt().gui_width();
  // In a GUI 800 wide the box starts at 592; its two rows follow at y 46 and 66.
  const double left = w - kCounterW - kCounterInset;
  plat::draw::sprite_stretched(plat::sprite("spr_zorldex_counter"), 0, left, kCounterY, kCounterW, kCounterH, 0xFFFFFF,
                               a);
  const struct {
    const char* label;
    int count;
  } rows[] = {{"s_zorlets", registered_kinds}, {"s_stages", registered_stages}};
  double y = kCounterY + 6;
  for (const auto& row : rows) {
    frame::draw_onbar(left + 16, y, frame::system_string_get(row.label));
    draw_text_right(left + kCounterW - 16, y, std::to_string(row.count), 0xFFFFFF);
    y += 20;
  }
}

}  // namespace creature_screens
