// The Zorlet list's GUI drawing: the backdrop by mode, the banner, the
// panel behind the team with the title (or a mode's title, icon and text),
// the tab's name and counter, the tab icons and the scroll hints.
#include <algorithm>
#include <string>

#include "creature_screens/hub_banner.h"
#include "creature_screens/zorlet_list.h"
#include "creature_screens/zorlet_list_grid.h"
#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr double kBackdropAlpha = 0.8;
// The title stands under the team tiles, over the grid.
constexpr double kBannerY = 32, kTitleY = 108;
// The panel behind the team tiles, and its edge colour by mode.
constexpr double kPanelTop = 42, kPanelBottom = 137, kPanelHalf = 320, kPanelRadius = 10;
constexpr uint32_t kPanelEdges[3] = {0xB3F6FF, 0xC2F678, 0xFF6A8A};
constexpr double kIconSize = 32, kBodyWrap = 280;
// The bottom strip: the tab's name and counter, the three tab icons.
constexpr double kTabY = 460, kTabFirst = 127, kTabStep = 40, kTabScale = 0.3, kTabDim = 0.6;
constexpr double kLabelX = 10, kCounterRight = 150, kStripY = 460;
constexpr const char* kTabIcons[3] = {"spr_icon_tab_all", "spr_icon_tab_eggs", "spr_icon_tab_favourites"};
constexpr const char* kTabNames[3] = {"s_all_zorlets", "s_eggs", "s_favourites"};
// The scroll hints at the edges.
constexpr double kHintMargin = 52, kHintY = 250, kHintInset = 14, kHintScale = 0.35, kHintFramesPerUnit = 0.2;

}  // namespace

void ZorletList::on_draw_gui() {
  if (alpha <= 0) return;
  auto& r = plat::rt();
  const double w = r.gui_width(), h = r.gui_height(), cx = w / 2;
  const frame::TextDrawState before = frame::text_draw_state();
  plat::draw::rect(0, 0, w, h, backdrop, kBackdropAlpha * alpha);
  const double a = alpha * panel_alpha;
  draw_hub_banner(cx, kBannerY, a);
  plat::draw::round_rect(cx - kPanelHalf, kPanelTop, cx + kPanelHalf, kPanelBottom, kPanelRadius,
                         frame::state().palette.color_back, 0.6 * a);
  plat::draw::round_rect(cx - kPanelHalf, kPanelTop, cx + kPanelHalf, kPanelBottom, kPanelRadius,
                         kPanelEdges[panel_frame % 3], a, true);
  frame::draw_set_alpha(a);
  draw_title(cx);
  draw_tabs(cx);
  frame::draw_set_alpha(alpha);
  const int columns = static_cast<int>(column_made.size());
  const double limit = zlist::scroll_limit(columns, w);
  const double frame_no = static_cast<double>(r.current_frame()) * kHintFramesPerUnit;
  if (x_list > kHintMargin)
    plat::draw::sprite(plat::sprite("spr_icon_arrow_left"), frame_no, kHintInset, kHintY, kHintScale, kHintScale, 0,
                       0xFFFFFF, alpha);
  if (x_list < limit - kHintMargin)
    plat::draw::sprite(plat::sprite("spr_icon_arrow_right"), frame_no, w - kHintInset, kHintY, kHintScale,
                       kHintScale, 0, 0xFFFFFF, alpha);
  frame::text_draw_state() = before;
}

void ZorletList::draw_title(double cx) const {
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_set_valign(plat::VAlign::Top);
  const double a = alpha * panel_alpha;
  if (title.empty()) {
    frame::draw_set_halign(plat::HAlign::Center);
    frame::draw_onbar(cx, kTitleY, frame::replace_all(frame::system_string_get("s_team_of"), "%RESCUERNAME%",
                                                      frame::state().rescuer));
    return;
  }
  // A mode's title stands before the centre, its text wrapped after it.
  frame::draw_set_halign(plat::HAlign::Right);
  double right = cx - 10;
  if (shown_icon) {
    const double side = std::max(shown_icon->width, shown_icon->height);
    const double s = side > 0 ? kIconSize / side : 1;
    plat::draw::sprite(shown_icon, shown_icon_frame, right - kIconSize / 2, kTitleY + kIconSize / 2 - 4, s, s, 0, 0xFFFFFF, a);
    right -= kIconSize + 6;
  }
  frame::draw_onbar(right, kTitleY, title);
  if (!amount_text.empty())
    frame::draw_onbar_color(right, kTitleY + 24, amount_text, frame::state().palette.color_orange);
  frame::draw_set_font(frame::font_of(frame::FontRole::Small));
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_width(cx + 10, kTitleY - 6, body, 26, kBodyWrap);
}

void ZorletList::draw_tabs(double cx) const {
  const double a = alpha * panel_alpha;
  frame::draw_set_font(frame::font_of(frame::FontRole::Body));
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar(cx + kLabelX, kStripY, frame::system_string_get(kTabNames[current_list % 3]));
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_onbar_color(cx + kCounterRight, kStripY, counter_text, frame::state().palette.color_orange);
  for (int t = 0; t < 3; ++t)
    plat::draw::sprite(plat::sprite(kTabIcons[t]), 0, cx - kTabFirst + kTabStep * t, kTabY, kTabScale, kTabScale, 0,
                       0xFFFFFF, t == current_list ? a : a * kTabDim);
}

}  // namespace creature_screens
