#pragma once

#include <cstdint>

#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"
#include "hero/i_weighted_tilemap.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Hanging from a ledge: the hero is held with his hands bone level with the ledge's anchor, following
/// the ledge when it moves. Up or a new press toward the wall climbs, Down drops to a slide, Jump hops
/// (turning round first when the player holds away), Action strikes. A ledge that is switched off,
/// deactivated or gone drops him; ground below lands him. A weighted tile map the ledge belongs to
/// counts him for as long as he hangs.
class LedgeGrabAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  void PlayLedgeGrabAnimation();
  /// The hands bone's height above the hero's position in the current form's bone animation; 0 (with a
  /// warning) when there is no bone name, no bone animation or no such bone.
  float FindVerticalOffset();
  /// Where the hero hangs: his own x, the anchor's height less the offset.
  engine::Vec2 targetPosition();
  void AnnounceToWeightedPlatforms(bool attached);
  void ProcessInput();

  engine::fsm::FsmString m_ledgeGrabClipName;
  engine::fsm::FsmString m_ledgeBoneName;

  float verticalOffset = 0.0f;

private:
  /// The anchor is gone, or the collider it hangs on is switched off or inactive.
  bool LedgeLost();

  engine::Ref<IWeightedTilemap> m_weightedTilemap;
  std::int64_t m_enterFrame = 0;
  bool m_remeasureOffset = false;
};

}  // namespace game
