/*
 * Checks plat::layout_text, which breaks text into lines by a style's wrap width, spacing and
 * font. Oversized input must be cut to the limits for bytes, line count and line width, and
 * layouts kept from earlier calls must not be mixed up between styles. UTF-8 cutting is tested on
 * its own through utf8_prefix.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/text_layout.h"

namespace {

// However long a text is (a damaged save, a server answer), what is laid
// out and drawn stays within the caps; a short text is laid out whole.
TEST(TextLayout, CapsTheBytesLinesAndLineWidthItLaysOut) {
  // The inputs press on different limits: one unbroken word on line width, short lines on line
  // count. A wrap width of -1 turns wrapping off, and 4000 allows very wide lines.
  const struct {
    const char* name;
    std::string text;
    double wrap;
  } cases[] = {
      {"one long word", std::string(100000, 'W'), -1},
      {"many words wrapped", [] {
         std::string s;
         for (int i = 0; i < 20000; ++i) s += "word ";
         return s;
       }(), 240},
      {"many words in wide lines", [] {
         std::string s;
         for (int i = 0; i < 20000; ++i) s += "word ";
         return s;
       }(), 4000},
      {"many lines", [] {
         std::string s;
         for (int i = 0; i < 20000; ++i) s += "a\n";
         return s;
       }(), -1},
      {"two-byte letters", [] {
         std::string s;
         // One character of two bytes. A line ending in 0xC3, the first of them, has been cut in
         // half.
         for (int i = 0; i < 50000; ++i) s += "\xC3\xB1";
         return s;
       }(), -1},
  };
  for (const auto& c : cases) {
    plat::TextStyle st;
    st.wrap_width = c.wrap;
    plat::TextLayout layout;
    ASSERT_TRUE(plat::layout_text(c.text, st, layout)) << c.name;
    EXPECT_LE(layout.lines.size(), plat::kMaxTextLines) << c.name;
    size_t bytes = 0;
    for (const auto& line : layout.lines) {
      bytes += line.size();
      EXPECT_LE(plat::line_width(plat::default_font(), line), plat::kMaxLineWidth) << c.name;
      // Cut between characters, never inside one.
      if (!line.empty()) {
        EXPECT_NE(static_cast<unsigned char>(line.back()), 0xC3) << c.name;
      }
    }
    EXPECT_LE(bytes, plat::kMaxTextBytes) << c.name;
    // Measuring without a layout at hand has to respect the same width limit.
    EXPECT_LE(plat::draw::text_width(c.text, st), plat::kMaxLineWidth) << c.name;
  }
  plat::TextLayout whole;
  ASSERT_TRUE(plat::layout_text("Zorlets\nPigmora", {}, whole));
  EXPECT_EQ(whole.lines, (std::vector<std::string>{"Zorlets", "Pigmora"}));
}

// Layouts are kept between frames: asking again in another wrap width,
// line distance or font gives that one's layout, never the kept one.
TEST(TextLayout, EachStyleGetsItsOwnLayout) {
  const std::string text = "one two three four five six seven";
  const auto lines = [&](double wrap, double sep, const plat::Font* font) {
    plat::TextStyle st;
    st.wrap_width = wrap;
    st.sep = sep;
    st.font = font;
    plat::TextLayout layout;
    EXPECT_TRUE(plat::layout_text(text, st, layout));
    return std::make_pair(layout.lines.size(), layout.line_height);
  };
  const plat::Font* normal = plat::default_font();
  plat::Font big = *normal;
  // Gives the larger font a name of its own, so that it is registered beside the default one.
  big.name += "_large";
  big.size = normal->size * 3;
  // The copy must not go on using the handle of the normal-sized font.
  big.handle = nullptr;
  const plat::Font& large = *plat::font_add(big);
  // The second round repeats requests already answered, so kept layouts get used and must still
  // match their style.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(lines(-1, -1, normal).first, 1u);
    EXPECT_GT(lines(60, -1, normal).first, 3u);
    // A line distance of 40 is returned as the line height; -1 leaves it to the font.
    EXPECT_EQ(lines(60, 40, normal).second, 40);
    EXPECT_GT(lines(150, -1, &large).first, lines(150, -1, normal).first);
    EXPECT_GT(plat::line_width(&large, "seven"), plat::line_width(normal, "seven"));
  }
}

TEST(TextLayout, CutsUtf8BetweenCharacters) {
  // Three bytes would end in the middle of the two-byte character, so the whole character is
  // dropped; four bytes hold it.
  EXPECT_EQ(plat::utf8_prefix("ab\xC3\xB1z", 3), "ab");
  EXPECT_EQ(plat::utf8_prefix("ab\xC3\xB1z", 4), "ab\xC3\xB1");
  EXPECT_EQ(plat::utf8_prefix("abc", 10), "abc");
}

}  // namespace
