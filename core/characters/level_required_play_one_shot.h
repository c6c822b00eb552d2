#pragma once

#include <vector>

#include "engine/fsm/action.h"

namespace game {

/// Plays every clip of its list, in order, when its state is entered while the hero's evolution level
/// lies between the two limits (both included); then finishes.
class LevelRequiredPlayOneShot final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

private:
  engine::fsm::FsmArray<engine::fsm::ObjectValue> m_audioClip;
  engine::fsm::FsmInt m_minLevelRequirement;
  engine::fsm::FsmInt m_maxLevelRequirement;
};

}  // namespace game
