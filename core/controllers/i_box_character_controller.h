#pragma once

#include "core/controllers/i_box.h"
#include "core/controllers/i_character_controller.h"

namespace game {

/// An object that is both a box and a character controller (the skinned box controller's inner object).
class IBoxCharacterController : public ICharacterController, public IBox {};

}  // namespace game
