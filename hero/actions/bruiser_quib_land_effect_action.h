#pragma once

#include "hero/actions/quib_movement_action.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The Bruiser's landing puff, for a form with "smallWallJump"; finishes on entry.
class BruiserQuibLandEffectAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

}  // namespace game
