#pragma once

namespace frame {

// Where the view is and how GUI units map to room units, for widgets
// whose hit areas are room-space twins of where they are seen.
struct CameraFrame {
  double view_x = 0, view_y = 0;
  double gui_ratio = 0.5;           // room (view) units per GUI unit
  double gui_ratio_inverted = 2;    // GUI units per room unit
};

// A widget drawn on the GUI layer but touched in the room: it re-places
// its twin whenever the view moves.
class CameraTwin {
 public:
  virtual ~CameraTwin() = default;
  virtual void camera_twin_update(const CameraFrame& cam) = 0;
};

// The current view and ratios (from the room's status bar when there is
// one, else from the view and GUI sizes).
CameraFrame camera_frame();
// Re-places the room-space twins of every widget.
void camera_update_buttons();

}  // namespace frame
