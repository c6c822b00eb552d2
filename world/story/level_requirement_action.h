#pragma once

#include "engine/fsm/value.h"
#include "world/story/scripted_action.h"

namespace game {

/// A script's check of the hero's form. FINISHED if Quib is at least min level. 'fail' otherwise: the
/// "fail" leaves the state through its transition, and the action does not finish. Equal passes. Without
/// a hero it warns and sends "fail", the branch a script takes when the form is not there.
class LevelRequirementAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_minLevel", m_minLevel); }
  void OnEnter() override;

private:
  engine::fsm::FsmInt m_minLevel;
};

}  // namespace game
