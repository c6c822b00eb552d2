#pragma once

#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "world/story/scripted_action.h"

namespace game {

class OvAnim;

/// Plays `m_animName` on the animation of every object tagged `m_tagName`, then finishes. An unset or
/// empty name or tag, or a tagged object without an animation, warns.
class AnimAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_tagName", m_tagName);
    f.Add("m_animName", m_animName);
  }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_tagName;
  engine::fsm::FsmString m_animName;
};

/// Queues `m_animName` on the hero's art, to play once his current clip has ended, then finishes. Does
/// nothing when the name is unset or his art has no such clip; without a hero it warns.
class QuibQueueAnimAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_animName", m_animName); }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_animName;
};

/// Plays `m_animClipToPlay` on the animation of the object the graph runs on (on it or below it, else
/// the nearest above it) and finishes, or with `m_finishAtEnd` once the clip's length has passed on the
/// game clock. Level objects often get their art a few frames after their script starts, so while
/// there is none it tries again each frame. Art tagged "EditorOnly" is a stand-in for the level
/// editor: it is destroyed and does not count.
class PlacementAnimAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_animClipToPlay", m_animClipToPlay);
    f.Add("m_finishAtEnd", m_finishAtEnd);
  }
  void OnEnter() override;
  void OnUpdate() override;

private:
  void TryToPlay();

  engine::fsm::FsmString m_animClipToPlay;
  engine::fsm::FsmBool m_finishAtEnd;
  engine::Ref<OvAnim> m_anim;
  float m_finishTime = 0.0f;
};

/// Turns the object's animation (found as PlacementAnimAction finds it) toward the hero, once, or
/// every frame with `m_everyFrame` until the state is left; it waits while there is no animation and
/// finishes at once when the variable is unset.
class PlacementAnimFaceQuibAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_everyFrame", m_everyFrame); }
  void OnEnter() override;
  void OnUpdate() override;

private:
  void TryToTurn();

  engine::fsm::FsmBool m_everyFrame;
  engine::Ref<OvAnim> m_anim;
};

/// The animation of `owner`'s art: the first on it or below it, else the nearest above it. One on an
/// object tagged "EditorOnly" is destroyed with its object and gives null.
OvAnim* FindPlacementAnim(engine::SceneObject& owner);

}  // namespace game
