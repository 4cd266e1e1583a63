#pragma once
#include <array>

#include "frame/owner.h"
#include "platform/instance.h"

namespace home {

// A carpet or curtain picture of the home: drawn in the room at its depth
// with the active carpet's or curtain's picture; carpets touch the floor
// through the carpet shape.
class objDecoradoEstatico : public plat::Instance {
 public:
  ZL_KIND(objDecoradoEstatico)
  int myKind = 0;  // Decor kind: curtain or carpet
  int myID = 0;    // the decor id shown
};

// The decorating controller. It lives in the home beside the home's
// controller, which creates it last, and on creation builds the decoration
// of the home being shown (the player's own, or the visited rescuer's):
// the two carpet and two curtain pictures, every placed piece of the home
// layout record and the home style's background layers.
class CTRLDecorado : public frame::Owner {
 public:
  ZL_KIND(CTRLDecorado)

  plat::InstanceId myCTRL = plat::kNoone;
  int carpet_id = 0;   // the active carpet
  int curtain_id = 0;  // the active curtain
  std::array<plat::InstanceId, 2> carpets{plat::kNoone, plat::kNoone};
  std::array<plat::InstanceId, 2> curtains{plat::kNoone, plat::kNoone};

  void on_create() override;
  void on_draw() override {}

 private:
  void build_pictures();
  void build_pieces(int record);
};

// The home layout record of the home being shown: the player's own, or the
// visited rescuer's during a visit.
int shown_home_record();

}  // namespace home
