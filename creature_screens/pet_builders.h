#pragma once
#include <string>

#include "creature_screens/obj_pet.h"
#include "platform/instance.h"

namespace creature_screens {

// The five makers of a Zorlet figure. Each makes the figure at a room place
// for its owner (the screen that receives its taps), starts its fade-in and
// puts it on its normal image.

// A figure of a kind at a stage and version (an egg below stage 0).
objPet* pet_create_bykind(plat::InstanceId owner, double x, double y, int kind, int stage, int version);
// One of the player's Zorlets, by id; its taps send nothing.
objPet* pet_create_basic(plat::InstanceId owner, double x, double y, int zorlet);
// One of the player's Zorlets whose taps send `command`.
objPet* pet_create_object(plat::InstanceId owner, double x, double y, int zorlet, const std::string& command);
// Member `member` of the visited rescuer's team, read from the server's
// team record; values outside the tables fall back to the defaults.
objPet* pet_create_object_other(plat::InstanceId owner, double x, double y, int member, const std::string& command);
// The stand-in for an entry whose kind is not known.
objPet* pet_create_none(plat::InstanceId owner, double x, double y);

}  // namespace creature_screens
