#pragma once

#include "engine/core/reflect/field_sink.h"
#include "engine/fsm/value.h"
#include "world/story/scripted_action.h"

namespace game {

/// Turns the first object tagged `m_tagName` right (`m_faceRight` true) or left by the sign of its local
/// x scale, logging the choice, then finishes.
class FaceLeftRightAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_tagName", m_tagName);
    f.Add("m_faceRight", m_faceRight);
  }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_tagName;
  engine::fsm::FsmBool m_faceRight;
};

/// Turns the first object tagged `m_tagName` toward the hero, then finishes; the hero exactly at its x
/// counts as being to its right. `m_faceQuib` must be set, though only its presence is read: old graphs
/// carry it. Without a hero it warns and finishes.
class FaceQuibAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_tagName", m_tagName);
    f.Add("m_faceQuib", m_faceQuib);
  }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_tagName;
  engine::fsm::FsmBool m_faceQuib;
};

}  // namespace game
