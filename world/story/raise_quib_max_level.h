#pragma once

#include "engine/fsm/value.h"
#include "world/story/scripted_action.h"

namespace game {

/// Lets the hero grow to a larger form: on entry, raises his highest allowed form to `m_desiredLevel`
/// when it is lower, and finishes. Does nothing if Quib is already this level or higher: a script never
/// takes a form away. The value is written through the stats' clamped setter, so a wish beyond the
/// hero's forms becomes his largest one. Without a hero (a script running before he exists, or in a
/// scene without one) it warns and finishes.
class RaiseQuibMaxLevel final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_desiredLevel", m_desiredLevel); }
  void OnEnter() override;

private:
  engine::fsm::FsmInt m_desiredLevel;
};

}  // namespace game
