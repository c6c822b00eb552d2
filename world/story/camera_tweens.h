#pragma once

#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "engine/ui/tweener_kinds.h"
#include "world/story/scripted_action.h"

namespace game {

/// Glides the camera by `m_relativeOffset` from where it stands over `m_time` seconds, easing in and
/// out (on real time with `m_ignoreTimeScale`), and finishes when the glide ends; a time of 0 or less
/// jumps and finishes at once. Without the camera it warns and finishes.
class CameraRelativeTween final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_relativeOffset", m_relativeOffset);
    f.Add("m_time", m_time);
    f.Add("m_ignoreTimeScale", m_ignoreTimeScale);
  }
  void OnEnter() override;
  void OnUpdate() override;

private:
  engine::fsm::FsmVector2 m_relativeOffset;
  engine::fsm::FsmFloat m_time;
  engine::fsm::FsmBool m_ignoreTimeScale;
  engine::Ref<engine::ui::PositionTweener> m_cameraTween;
};

/// Glides the camera onto the hero over `m_time` seconds, aiming again at where he is now every frame
/// of the glide, and finishes when it ends; a time of 0 or less jumps and finishes at once. Without the
/// camera or the hero it warns and finishes.
class CameraTweenToPlayer final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_time", m_time);
    f.Add("m_ignoreTimeScale", m_ignoreTimeScale);
  }
  void OnEnter() override;
  void OnUpdate() override;

private:
  engine::fsm::FsmFloat m_time;
  engine::fsm::FsmBool m_ignoreTimeScale;
  engine::Ref<engine::ui::PositionTweener> m_cameraTween;
};

/// Glides the camera so the hero ends up at `m_quibViewportPosition` of the main camera's view (0 to 1
/// across and up; (0.5, 0.5) centres him), aimed once at entry, and finishes when the glide ends; a time
/// of 0 or less jumps and finishes at once. Without the camera, the main camera or the hero it warns
/// and finishes.
class CameraPlayerViewportTween final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_quibViewportPosition", m_quibViewportPosition);
    f.Add("m_time", m_time);
    f.Add("m_ignoreTimeScale", m_ignoreTimeScale);
  }
  void OnEnter() override;
  void OnUpdate() override;

private:
  engine::fsm::FsmVector2 m_quibViewportPosition;
  engine::fsm::FsmFloat m_time;
  engine::fsm::FsmBool m_ignoreTimeScale;
  engine::Ref<engine::ui::PositionTweener> m_cameraTween;
};

}  // namespace game
