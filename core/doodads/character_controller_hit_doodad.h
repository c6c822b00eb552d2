#pragma once

#include "core/contracts/handle_character_controller_hit.h"
#include "core/doodads/doodad.h"

namespace game {

/// A level object told when a character controller touches it (the "HandleHit" message): moving and
/// crumbling platforms, attack detectors. Base: nothing.
class CharacterControllerHitDoodad : public Doodad, public HandleCharacterControllerHit {
public:
  void HandleHit(engine::SceneObject& character) override { (void)character; }
};

}  // namespace game
