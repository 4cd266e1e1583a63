#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw.h"

namespace frame {

// The text drawing state the callers set before drawing (font, alignment,
// alpha), as every screen of the game does.
struct TextDrawState {
  const plat::Font* font = nullptr;
  plat::HAlign halign = plat::HAlign::Left;
  plat::VAlign valign = plat::VAlign::Top;
  double alpha = 1;
};
TextDrawState& text_draw_state();
void draw_set_font(const plat::Font* font);
void draw_set_halign(plat::HAlign h);
void draw_set_valign(plat::VAlign v);
void draw_set_alpha(double alpha);

// A text of the game: "#" starts a new line.
std::string text_lines(const std::string& text);
// Width of a text in the current font at full size.
double text_width_full(const std::string& text);
double text_height_full(const std::string& text);

// The draw_onbar family: half the font's size over a black copy one GUI
// unit right and down, white unless a colour is given.
void draw_onbar(double x, double y, const std::string& text);
void draw_onbar_color(double x, double y, const std::string& text, uint32_t color);
void draw_onbar_color_scaled(double x, double y, const std::string& text, uint32_t color, double xfactor,
                             double yfactor);
void draw_onbar_adjust(double x, double y, const std::string& text, double max_width);
void draw_onbar_adjust_color(double x, double y, const std::string& text, double max_width, uint32_t color);
void draw_onbar_width(double x, double y, const std::string& text, double sep, double wrap_width);
void draw_onbar_width_color(double x, double y, const std::string& text, double sep, double wrap_width,
                            uint32_t color);

// The frames in which a drawn text showed "????" (the lookup of a UI text
// key the table lacks), each once and oldest first; the play tests check
// that no frame has any. At most a hundred are kept.
const std::vector<int64_t>& unknown_text_frames();
// Forgets those frames, for a run that starts afresh in the same process.
void clear_unknown_text_frames();
// True when a text shows the lookup's "????": a run of exactly four
// question marks (an egg's masked values, "???" and "???????", are texts
// of their own and do not count).
bool shows_missing_text(const std::string& text);

// The horizontal scale draw_onbar_adjust uses: 0.5, or less so the line is
// exactly max_width wide.
double onbar_adjust_xscale(const std::string& text, double max_width);

}  // namespace frame
