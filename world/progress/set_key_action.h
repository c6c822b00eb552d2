#pragma once

#include "engine/fsm/value.h"
#include "world/progress/key_action_data.h"
#include "world/story/scripted_action.h"

namespace game {

/// Sets or clears a story key flag for a room, the level or for ever, then finishes. A flag is checked
/// for with CheckKeyAction. A missing universe, room, statistics or save leaves that lifetime alone.
class SetKeyAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_key", m_key);
    f.Add("m_active", m_active);
    f.Add("m_length", m_length);
  }
  void OnEnter() override;

  engine::fsm::FsmString m_key;
  engine::fsm::FsmBool m_active;   // set the key, or erase it
  KeyActionLengths m_length = KeyActionLengths::Level;
};

/// Answers "yes" when a key flag is set in any lifetime (the level's statistics first, then the active
/// room, then the save) and "no" otherwise or for an empty key, then finishes.
class CheckKeyAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_key", m_key); }
  void OnEnter() override;

  engine::fsm::FsmString m_key;
};

}  // namespace game
