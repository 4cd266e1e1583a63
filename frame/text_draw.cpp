/*
 * Draws and measures the game's texts with one shared drawing state. Callers set font, alignment
 * and alpha first, and these stay in force for later texts until changed. The draw_onbar functions
 * build a style from that state, differing in scale, spacing and wrapping, and pass it to
 * shadowed, which draws the text twice and notes the frame if the text shows a failed lookup.
 */
#include "frame/text_draw.h"

#include <algorithm>

#include "platform/runtime.h"

namespace frame {

namespace {

plat::TextStyle style_of(double xscale, double yscale, uint32_t color) {
  const auto& st = text_draw_state();
  plat::TextStyle s;
  s.font = st.font;
  s.halign = st.halign;
  s.valign = st.valign;
  s.alpha = st.alpha;
  s.xscale = xscale;
  s.yscale = yscale;
  s.color = color;
  return s;
}

constexpr size_t kUnknownFramesKept = 100;

std::vector<int64_t>& unknown_frames() {
  static std::vector<int64_t> frames;
  return frames;
}

// Every text of the game passes here: one that shows the lookup's "????"
// marks its frame.
void note_unknown_text(const std::string& text) {
  if (!shows_missing_text(text)) return;
  auto& frames = unknown_frames();
  // Without a runtime the frame counts as -1. Comparing with the last entry is enough while frame
  // numbers do not go back; once 100 are held, later frames are dropped.
  const int64_t now = plat::Runtime::has_current() ? plat::rt().current_frame() : -1;
  if (frames.size() < kUnknownFramesKept && (frames.empty() || frames.back() != now)) frames.push_back(now);
}

void shadowed(double x, double y, const std::string& text, plat::TextStyle s, uint32_t front) {
  note_unknown_text(text);
  const std::string lines = text_lines(text);
  // The black copy is drawn first so that the front text covers it; both use the same alpha.
  s.color = 0x000000;
  plat::draw::text(x + 1, y + 1, lines, s);
  s.color = front;
  plat::draw::text(x, y, lines, s);
}

}  // namespace

TextDrawState& text_draw_state() {
  static TextDrawState s;
  return s;
}
bool shows_missing_text(const std::string& text) {
  size_t run = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] == '?') {
      ++run;
      continue;
    }
    if (run == 4) return true;
    run = 0;
  }
  return false;
}

const std::vector<int64_t>& unknown_text_frames() { return unknown_frames(); }
void clear_unknown_text_frames() { unknown_frames().clear(); }

void draw_set_font(const plat::Font* font) { text_draw_state().font = font; }
void draw_set_halign(plat::HAlign h) { text_draw_state().halign = h; }
void draw_set_valign(plat::VAlign v) { text_draw_state().valign = v; }
void draw_set_alpha(double alpha) { text_draw_state().alpha = alpha; }

std::string text_lines(const std::string& text) {
  std::string out = text;
  std::replace(out.begin(), out.end(), '#', '\n');
  return out;
}

double text_width_full(const std::string& text) {
  return plat::draw::text_width(text_lines(text), style_of(1, 1, 0xFFFFFF));
}

double text_height_full(const std::string& text) {
  return plat::draw::text_height(text_lines(text), style_of(1, 1, 0xFFFFFF));
}

void draw_onbar(double x, double y, const std::string& text) { draw_onbar_color(x, y, text, 0xFFFFFF); }

void draw_onbar_color(double x, double y, const std::string& text, uint32_t color) {
  shadowed(x, y, text, style_of(0.5, 0.5, color), color);
}

void draw_onbar_color_scaled(double x, double y, const std::string& text, uint32_t color, double xfactor,
                             double yfactor) {
  // The factors multiply the usual half scale, so a factor of 0.8 draws at 0.4 of full size.
  shadowed(x, y, text, style_of(0.5 * xfactor, 0.5 * yfactor, color), color);
}

double onbar_adjust_xscale(const std::string& text, double max_width) {
  const double w = text_width_full(text);
  // A text 500 wide at full size takes 250 at half scale; with max_width 200 the scale becomes 200
  // / 500 = 0.4. A width of 0 returns before the division.
  if (w <= 0 || w * 0.5 <= max_width) return 0.5;
  return max_width / w;
}

void draw_onbar_adjust(double x, double y, const std::string& text, double max_width) {
  draw_onbar_adjust_color(x, y, text, max_width, 0xFFFFFF);
}

void draw_onbar_adjust_color(double x, double y, const std::string& text, double max_width, uint32_t color) {
  shadowed(x, y, text, style_of(onbar_adjust_xscale(text, max_width), 0.5, color), color);
}

void draw_onbar_width(double x, double y, const std::string& text, double sep, double wrap_width) {
  draw_onbar_width_color(x, y, text, sep, wrap_width, 0xFFFFFF);
}

void draw_onbar_width_color(double x, double y, const std::string& text, double sep, double wrap_width,
                            uint32_t color) {
  plat::TextStyle s = style_of(0.5, 0.5, color);
  s.sep = sep;
  // Doubled because the text is drawn at half scale: a wrap at 300 GUI units is 600 at full size.
  // sep is passed on as given.
  s.wrap_width = wrap_width * 2;
  shadowed(x, y, text, s, color);
}

}  // namespace frame
