/*
 * Three script actions that glide the camera by way of one position tweener on its object. Each
 * entry looks up what it needs, works out a target and hands it to StartTween; OnUpdate then polls
 * TweenRunning and finishes once the tweener is disabled or gone. A missing camera or hero ends
 * the action before the tweener is touched. Because the tweener is shared, a glide begun by one
 * action also redirects another that is still polling it.
 */
#include "world/story/camera_tweens.h"

#include "engine/core/log/log.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "hero/quib.h"
#include "world/camera/quib_camera.h"
#include "world/story/story_hero.h"

namespace game {

namespace {

// Unset variables read as 0, false or a zero vector here; an unset time therefore means a jump.
float TimeOf(const engine::fsm::FsmFloat& time) { return time.IsNone() ? 0.0f : time.Get(); }
bool BoolOf(const engine::fsm::FsmBool& value) { return !value.IsNone() && value.Get(); }
engine::Vec2 Vec2Of(const engine::fsm::FsmVector2& value) { return value.IsNone() ? engine::Vec2{} : value.Get(); }

/// Starts the toolkit's position tweener on the camera's object, from its local position to `to`.
/// The object keeps one tweener, so a new glide takes over from one still running.
engine::Ref<engine::ui::PositionTweener> StartTween(QuibCamera& camera, engine::Vec3 to, float seconds,
                                                    bool ignoreTimeScale) {
  engine::SceneObject& object = camera.Object();
  auto* tweener = object.GetComponentExact<engine::ui::PositionTweener>();
  if (tweener == nullptr) tweener = &object.AddComponent<engine::ui::PositionTweener>();
  // The tweener may be left over from an earlier glide, so these settings are written again before
  // Begin. Targets are local positions, hence worldSpace is off.
  tweener->worldSpace = false;
  tweener->SetStartDelay(0.0f);
  tweener->SetMethod(engine::ui::TweenMethod::EaseInOut);
  tweener->SetIgnoreTimeScale(ignoreTimeScale);
  engine::ui::Tweener::Begin<engine::ui::PositionTweener>(object, seconds, to);
  return engine::Ref<engine::ui::PositionTweener>(tweener);
}

/// A once tweener is enabled exactly while it runs; one destroyed with the camera has ended too.
bool TweenRunning(const engine::Ref<engine::ui::PositionTweener>& tween) {
  const engine::ui::PositionTweener* tweener = tween.Get();
  return tweener != nullptr && tweener->IsEnabled();
}

QuibCamera* StoryCamera(const engine::fsm::Action& action, const char* actionName) {
  QuibCamera* camera = QuibCamera::instance();
  if (camera == nullptr) StoryWarnMissing(action, actionName, "camera");
  return camera;
}

}  // namespace

void CameraRelativeTween::OnEnter() {
  m_cameraTween = {};
  engine::Log::Info("Adding camera tween.");
  QuibCamera* camera = StoryCamera(*this, "CameraRelativeTween");
  if (camera == nullptr) {
    Finish();
    return;
  }
  const engine::Vec2 offset = Vec2Of(m_relativeOffset);
  // The offset's z is 0, so the camera keeps its own depth.
  const engine::Vec3 to = camera->GetTransform().LocalPosition() + engine::Vec3{offset.x, offset.y, 0.0f};
  const float seconds = TimeOf(m_time);
  m_cameraTween = StartTween(*camera, to, seconds, BoolOf(m_ignoreTimeScale));
  if (seconds <= 0.0f) Finish();
}

void CameraRelativeTween::OnUpdate() {
  if (!TweenRunning(m_cameraTween)) Finish();
}

void CameraTweenToPlayer::OnEnter() {
  m_cameraTween = {};
  QuibCamera* camera = StoryCamera(*this, "CameraTweenToPlayer");
  // The hero is looked up only once the camera is found, so a missing camera gives one warning,
  // not two.
  Quib* quib = camera != nullptr ? StoryHero(*this, "CameraTweenToPlayer") : nullptr;
  if (quib == nullptr) {
    Finish();
    return;
  }
  const float seconds = TimeOf(m_time);
  m_cameraTween = StartTween(*camera, quib->quibPosition(), seconds, BoolOf(m_ignoreTimeScale));
  if (seconds <= 0.0f) Finish();
}

void CameraTweenToPlayer::OnUpdate() {
  // May be null; it is used only after TweenRunning has shown that it is not.
  engine::ui::PositionTweener* tweener = m_cameraTween.Get();
  if (!TweenRunning(m_cameraTween)) {
    Finish();
    return;
  }
  // The hero may walk during the glide: it lands where he is, not where he was.
  if (Quib* quib = Quib::instance()) tweener->to = quib->quibPosition();
}

void CameraPlayerViewportTween::OnEnter() {
  m_cameraTween = {};
  QuibCamera* camera = StoryCamera(*this, "CameraPlayerViewportTween");
  engine::Camera* view = camera != nullptr ? engine::Camera::main().Get() : nullptr;
  if (camera != nullptr && view == nullptr) StoryWarnMissing(*this, "CameraPlayerViewportTween", "main camera");
  Quib* quib = view != nullptr ? StoryHero(*this, "CameraPlayerViewportTween") : nullptr;
  if (quib == nullptr) {
    Finish();
    return;
  }
  const engine::Vec2 wanted = Vec2Of(m_quibViewportPosition);
  const engine::Vec3 hero = view->WorldToViewportPoint(quib->quibPosition());
  // The new view centre lies hero minus wanted away from the current centre, 0.5. With the hero at
  // 0.5 across and 0.25 wanted, the view centres on 0.75, which leaves him a quarter of the way in
  // from the left.
  const engine::Vec3 target =
      view->ViewportToWorldPoint(engine::Vec3{hero.x - wanted.x + 0.5f, hero.y - wanted.y + 0.5f, 0.0f});
  const float seconds = TimeOf(m_time);
  m_cameraTween = StartTween(*camera, engine::Vec3{target.x, target.y, 0.0f}, seconds, BoolOf(m_ignoreTimeScale));
  if (seconds <= 0.0f) Finish();
}

void CameraPlayerViewportTween::OnUpdate() {
  if (!TweenRunning(m_cameraTween)) Finish();
}

}  // namespace game
