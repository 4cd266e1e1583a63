#pragma once
#include <string>
#include <vector>

namespace frame {

// The images the graphics pre-loader draws behind the cover of a room:
// none in the battle room; elsewhere the common interface images, then the
// room's own first images (the home adds the thumbnail of its active style,
// `home_thumbnail`). A list may name an image twice where two parts of a
// screen draw it; drawing it again costs nothing.
std::vector<std::string> preload_images(const std::string& room, const std::string& home_thumbnail);
// The fonts it draws for a room: none in the battle room, else fonts 0 to 8.
std::vector<int> preload_fonts(const std::string& room);

}  // namespace frame
