#pragma once
#include "platform/instance.h"

namespace dungeon {

// A spot drawn into a template room: where a floor may put one kind of
// object. Markers are never seen; the room-model capture reads their cells.
class TemplateMarker : public plat::Instance {
 public:
  void on_create() override { visible = false; }
  void on_draw() override {}
};

// A coin seed.
class DM_CoinGen : public TemplateMarker {
 public:
  ZL_KIND(DM_CoinGen)
};

// A chromacrystal spot.
class DM_Chromacrystal : public TemplateMarker {
 public:
  ZL_KIND(DM_Chromacrystal)
};

// A chest spot (the stairs may stand there too).
class DM_Chest : public TemplateMarker {
 public:
  ZL_KIND(DM_Chest)
};

// A wandering monster's starting spot.
class DM_Monster : public TemplateMarker {
 public:
  ZL_KIND(DM_Monster)
};

// An egg spot (the stairs may stand there too).
class DM_Egg : public TemplateMarker {
 public:
  ZL_KIND(DM_Egg)
};

// The stairs of a hand-made floor (the shrine room).
class DM_Stairs : public TemplateMarker {
 public:
  ZL_KIND(DM_Stairs)
};

// A walker start.
class DM_Chara : public TemplateMarker {
 public:
  ZL_KIND(DM_Chara)
};

// A spot for another rescuer.
class DM_NPC : public TemplateMarker {
 public:
  ZL_KIND(DM_NPC)
};

// A spot for the special rock of a floor event.
class DM_SpecialRock : public TemplateMarker {
 public:
  ZL_KIND(DM_SpecialRock)
};

// An exit on the right side of a template.
class DM_ExitRight : public TemplateMarker {
 public:
  ZL_KIND(DM_ExitRight)
};

// An exit on the left side of a template.
class DM_ExitLeft : public TemplateMarker {
 public:
  ZL_KIND(DM_ExitLeft)
};

// An exit on the top side of a template.
class DM_ExitUp : public TemplateMarker {
 public:
  ZL_KIND(DM_ExitUp)
};

// An exit on the bottom side of a template.
class DM_ExitDown : public TemplateMarker {
 public:
  ZL_KIND(DM_ExitDown)
};

// A decoration; its decor id says what a floor shows in its place (-1 is
// nothing).
class DM_Decor : public TemplateMarker {
 public:
  ZL_KIND(DM_Decor)
  int dungeon_decor_id = -1;
};

// The sparkle decoration (decor id 0). Unlike the other markers it is also
// what a floor places for its decor id, so it shows and twinkles.
class DM_Shine : public DM_Decor {
 public:
  ZL_KIND(DM_Shine)
  // Images advanced per 1/60 s.
  static constexpr double kTwinkleSpeed = 0.1;

  void on_create() override;
  void on_step() override;
  void on_draw() override { draw_self(); }
};

}  // namespace dungeon
