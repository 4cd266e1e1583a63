#pragma once
#include "dungeon/floor_element.h"

namespace dungeon {

// The stairs to the next floor (an action cell of its own).
class DO_Stairs : public DO_DungeonElement {
 public:
  ZL_KIND(DO_Stairs)
  void on_create() override;
};

// The special rock of a floor event: it blocks its cell and, until it is
// dealt with, keeps the event chest locked.
class DO_SpecialRock : public DO_DungeonElement {
 public:
  ZL_KIND(DO_SpecialRock)
  int enabled = 1;  // 1 until dealt with

  void on_create() override;
  // Image 0 while enabled, 1 once spent.
  void on_draw() override;
};

// A chromacrystal: its seed fixes the chip minigame it offers.
class DO_Chromacrystal : public DO_DungeonElement {
 public:
  ZL_KIND(DO_Chromacrystal)
  // Images advanced per 1/60 s.
  static constexpr double kGlowSpeed = 0.08;

  int randomseed = 0;

  void on_create() override;
  void on_step() override;
};

}  // namespace dungeon
