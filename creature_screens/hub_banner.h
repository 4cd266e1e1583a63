#pragma once

namespace creature_screens {

// The banner of the creature screens under the status bar: one half drawn
// again mirrored to meet it at the GUI's centre `cx`.
void draw_hub_banner(double cx, double y, double alpha);

}  // namespace creature_screens
