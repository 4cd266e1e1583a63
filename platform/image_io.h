#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Writes RGBA bytes (row by row, 4 bytes a pixel, straight alpha) as a PNG
// file. Needs no graphics context; false when the file cannot be written.
bool image_write_png(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);

// Renders one line of UTF-8 text in a TrueType font at a point size into
// RGBA bytes (anti-aliased, the colour 0xRRGGBB, coverage in alpha). Needs
// no renderer; false when the font cannot be opened or the text is empty.
bool text_rasterize(const std::string& font_file, int size, const std::string& utf8, uint32_t rgb,
                    std::vector<uint8_t>& rgba, int& w, int& h);

// Closes the fonts text_rasterize keeps open between calls.
void text_fonts_close();

}  // namespace plat
