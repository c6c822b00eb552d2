#pragma once

#include "engine/core/reflect/field_sink.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "world/story/scripted_action.h"

namespace game {

/// Calls up the ghost: spawns the scene's "Ghost" template at the hero (or, with
/// `m_roomInsteadOfQuibOffset`, at the active room's origin) plus `m_offset`, under the room's doodad
/// parent, turns it toward the hero and fades it in; finishes once it is fully shown. Without the
/// template or an active room there is nothing to spawn or nowhere to put it: it warns and finishes.
class CreateAndShowGhost final : public ScriptedAction, public Trackable {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_offset", m_offset);
    f.Add("m_roomInsteadOfQuibOffset", m_roomInsteadOfQuibOffset);
  }
  void OnEnter() override;
  void OnExit() override { ++m_entry; }
  void OnMachineStopped() override { ++m_entry; }

private:
  engine::fsm::FsmVector2 m_offset;
  engine::fsm::FsmBool m_roomInsteadOfQuibOffset;
  int m_entry = 0;   // a fade-in that ends after its state was left finishes nothing
};

/// Fades in every ghost of the scene, then finishes without waiting for them.
class GhostAppearAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Sends every ghost of the scene away, then finishes.
class GhostDisappearAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

}  // namespace game
