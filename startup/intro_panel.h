#pragma once
#include <string>

namespace startup {

// A choice panel of the introduction: a title and a body text over a
// full-screen backdrop, fading in and out on the GUI layer. Its buttons
// belong to the controller that opens it.
struct IntroPanel {
  std::string str_head;
  std::string str_body;
  double alpha = 0;
  // +1 fading in, -1 fading out, 0 still.
  int fading = 0;

  // Starts fading in with the texts of the given keys.
  void open(const std::string& head_key, const std::string& body_key);
  // Starts fading out.
  void close() { fading = -1; }
  // One frame of the fade, a tenth of the frame-time factor; true on the
  // frame the panel becomes fully shown.
  bool step(double factor);
  // Draws the panel while any of it shows.
  void draw_gui(double gui_width, double gui_height) const;
};

}  // namespace startup
