#pragma once

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace game {

// Turning the hero for cutscenes and level starts. Each sets his facing on entry and finishes; what it
// cannot read (no room, no target, no level record) leaves the facing as it was.

/// Faces right when `m_faceRight` is true or unset, else left.
class FaceQuibLeftOrRightAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_faceRight", m_faceRight); }
  void OnEnter() override;

  engine::fsm::FsmBool m_faceRight;
};

/// Faces the active room's centre (right when he stands exactly on it), or away from it.
class FaceQuibRoomCenterAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_faceAwayFromCenter", m_faceAwayFromCenter); }
  void OnEnter() override;

  engine::fsm::FsmBool m_faceAwayFromCenter;
};

/// Faces the target object (right when level with it), or away from it.
class FaceQuibTargetTransformAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_target", m_target);
    f.Add("m_faceAwayFromTarget", m_faceAwayFromTarget);
  }
  void OnEnter() override;

  engine::fsm::FsmObject m_target;
  engine::fsm::FsmBool m_faceAwayFromTarget;
};

/// Faces the way the current level's record says he starts.
class LevelStartFacingAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

}  // namespace game
