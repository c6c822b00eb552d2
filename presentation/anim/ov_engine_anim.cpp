#include "presentation/anim/ov_engine_anim.h"

#include <algorithm>

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "engine/render/clip_animation.h"
#include "engine/render/renderer.h"
#include "framework/utils/bounds_utility.h"
#include "framework/utils/framework_errors.h"
#include "presentation/anim/bounds_union.h"

namespace game {
Anim* OvEngineAnim::anim() {
  return BackendOver<engine::ClipAnimation>(m_anim, *this, "OvEngineAnim", "ClipAnimation");
}

OvEngineAnim::EngineAnim::EngineAnim(OvEngineAnim& owner, engine::ClipAnimation& clips)
    : AnimBackend(owner.GetTransform()), m_owner(owner), m_engineAnimation(&clips) {
  std::vector<engine::Renderer*> renderers;
  owner.Object().GetComponentsInChildren(renderers, false);
  for (engine::Renderer* r : renderers) m_renderers.emplace_back(r);
}

void OvEngineAnim::EngineAnim::AddClipCompleted(const AnimCallback&) {
  engine::Log::Warning(RealTimeText() + " ClipCompleted not supported for Engine animations.");
}
void OvEngineAnim::EngineAnim::RemoveClipCompleted(const AnimCallback&) {
  engine::Log::Warning(RealTimeText() + " ClipCompleted not supported for Engine animations.");
}
void OvEngineAnim::EngineAnim::AddLoopCycleCompleted(const AnimCallback&) {
  engine::Log::Warning(RealTimeText() + " LoopCycleCompleted not supported for Engine animations.");
}
void OvEngineAnim::EngineAnim::RemoveLoopCycleCompleted(const AnimCallback&) {
  engine::Log::Warning(RealTimeText() + " LoopCycleCompleted not supported for Engine animations.");
}

float OvEngineAnim::EngineAnim::alpha() { throw NotSupportedError("Implement me if you want me"); }
void OvEngineAnim::EngineAnim::SetAlpha(float) { throw NotSupportedError("Implement me if you want me"); }

engine::Color OvEngineAnim::EngineAnim::color() {
  engine::Log::Info(RealTimeText() + " color property is not implemented for OvEngineAnim attached to " +
                    m_owner.Name() + ". Implement it if you want it!");
  return engine::Color::White();
}
void OvEngineAnim::EngineAnim::SetColor(engine::Color) { (void)color(); }

void OvEngineAnim::EngineAnim::SetIsHidden(bool hidden) {
  if (hidden == m_isHidden) return;
  m_isHidden = hidden;
  for (const auto& ref : m_renderers)
    if (engine::Renderer* r = ref.Get()) r->SetEnabled(!hidden);
}

std::optional<std::string> OvEngineAnim::EngineAnim::currentClip() {
  engine::ClipAnimation* c = Clips();
  if (c == nullptr || !c->isPlaying()) return std::nullopt;
  for (const engine::ClipState& state : c->States())
    if (c->IsPlaying(state.name)) return state.name;
  engine::Log::Info("[" + engine::FormatFloat(engine::Time::time()) +
                    "] How is an animation playing but not playing any of its clips?");
  return std::nullopt;
}

std::vector<std::string> OvEngineAnim::EngineAnim::clipNames() { throw NotSupportedError(ANIM_NOT_SUPPORTED); }

bool OvEngineAnim::EngineAnim::isPlaying() {
  engine::ClipAnimation* c = Clips();
  return c != nullptr && c->isPlaying();
}

bool OvEngineAnim::EngineAnim::OnCamera(engine::Camera* camera) {
  if (m_renderers.empty() || camera == nullptr || !camera->orthographic()) return false;
  const engine::Bounds view = BoundsUtility::OrthoCameraBounds(*camera);
  for (const auto& ref : m_renderers)
    if (engine::Renderer* r = ref.Get(); r != nullptr && BoundsUtility::Intersect2D(r->bounds(), view)) return true;
  return false;
}

engine::Bounds OvEngineAnim::EngineAnim::bounds() {
  engine::Bounds total;
  bool any = false;
  for (const auto& ref : m_renderers)
    if (engine::Renderer* r = ref.Get()) Encapsulate(total, r->bounds(), any);
  return total;
}

void OvEngineAnim::EngineAnim::SetSpeed(float speed) {
  m_speed = speed;
  if (engine::ClipAnimation* c = Clips())
    for (engine::ClipState& state : c->States()) state.speed = speed;
}

float OvEngineAnim::EngineAnim::normalizedTime() {
  engine::ClipAnimation* c = Clips();
  const std::optional<std::string> clip = currentClip();
  if (c == nullptr || !clip) return 0.0f;
  const engine::ClipState* state = c->FindState(*clip);
  return state != nullptr ? state->normalizedTime() : 0.0f;
}

void OvEngineAnim::EngineAnim::Pause(bool pause) {
  engine::ClipAnimation* c = Clips();
  if (c == nullptr) return;
  // Resume at the speed last set, so a pause never loses it.
  const float resumed = m_speed != 0.0f ? m_speed : 1.0f;
  for (engine::ClipState& state : c->States()) state.speed = pause ? 0.0f : resumed;
}

void OvEngineAnim::EngineAnim::Play() {
  if (engine::ClipAnimation* c = Clips()) c->Play();
}

void OvEngineAnim::EngineAnim::Play(std::string_view clip) {
  engine::ClipAnimation* c = Clips();
  if (c == nullptr) return;
  if (c->HasClip(clip)) {
    c->Play(clip);
    return;
  }
  engine::Log::Warning(RealTimeText() + " Clip " + std::string(clip) + " could not be found on OvEngineAnim object " +
                       m_owner.Name());
}

void OvEngineAnim::EngineAnim::Queue(std::string_view clip) {
  if (engine::ClipAnimation* c = Clips()) c->PlayQueued(clip);
}

void OvEngineAnim::EngineAnim::PlayIfNotPlaying(std::string_view clip) {
  engine::ClipAnimation* c = Clips();
  if (c != nullptr && !c->IsPlaying(clip)) c->Play(clip);
}

void OvEngineAnim::EngineAnim::Stop() {
  if (engine::ClipAnimation* c = Clips()) c->Stop();
}

bool OvEngineAnim::EngineAnim::HasClip(std::string_view clip) {
  engine::ClipAnimation* c = Clips();
  return c != nullptr && c->HasClip(clip);
}

bool OvEngineAnim::EngineAnim::IsPlaying(std::string_view clip) {
  engine::ClipAnimation* c = Clips();
  return c != nullptr && c->IsPlaying(clip);
}

float OvEngineAnim::EngineAnim::GetLength(std::string_view clip) {
  engine::ClipAnimation* c = Clips();
  const engine::ClipState* state = c != nullptr ? c->FindState(clip) : nullptr;
  return state != nullptr ? state->length() : 0.0f;
}

void OvEngineAnim::EngineAnim::SetNormalizedTime(std::string_view clip, float t) {
  engine::ClipAnimation* c = Clips();
  if (c == nullptr || !c->HasClip(clip)) return;
  Play(clip);
  if (engine::ClipState* state = c->FindState(clip)) state->SetNormalizedTime(std::clamp(t, 0.0f, 1.0f));
}

void OvEngineAnim::EngineAnim::CrossFade(std::string_view clip, float fadeTime) {
  if (engine::ClipAnimation* c = Clips()) c->CrossFade(clip, fadeTime);
}

void OvEngineAnim::EngineAnim::QueueCrossFade(std::string_view clip, float fadeTime) {
  if (engine::ClipAnimation* c = Clips()) c->CrossFadeQueued(clip, fadeTime);
}

void OvEngineAnim::EngineAnim::PlayRandomClip(std::string_view) { (void)clipNames(); }

}  // namespace game
