/*
 * Forwards animation calls to whatever back-end anim() returns, so callers need not know what
 * draws or whether there is a back-end at all. Apart from Pause, transform and sceneObject, the
 * facade calls go through Backend(), which warns once when there is none; the caller then gets a
 * neutral value or no effect. While enabled, the component also listens for pause events and turns
 * them into Pause calls. InstantiateAnim makes a live copy of a template under a parent.
 */
#include "presentation/anim/ov_anim.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"

namespace game {

void OvAnim::OnEnable() {
  EventBus::instance().AddListener<PauseEvent>(*this, &OvAnim::OnGamePaused);
  // Remembered so that OnDisable removes the listener only if it was added.
  m_listening = true;
}

void OvAnim::OnDisable() {
  // A disabled animation never stays frozen by a pause that began while it was enabled.
  Pause(false);
  if (m_listening) EventBus::instance().RemoveListener<PauseEvent>(*this, &OvAnim::OnGamePaused);
  m_listening = false;
}

// Freezes only when both flags are set; an event with paused() true but pauseQuib() false
// unfreezes an animation that an earlier event froze.
void OvAnim::OnGamePaused(const PauseEvent& e) { Pause(e.paused() && e.pauseQuib()); }

Anim* OvAnim::InstantiateAnim(OvAnim* animTemplate, engine::Transform* parent) {
  const std::string now = engine::FormatFloat(engine::Time::realTime());
  if (animTemplate == nullptr || parent == nullptr) {
    engine::Log::Warning(now + " Missing animTemplate or parent. Doing nothing. animTemplate: " +
                         (animTemplate != nullptr ? animTemplate->Name() : std::string("null")) +
                         ", parent: " + (parent != nullptr ? parent->Object().Name() : std::string("null")));
    return nullptr;
  }
  engine::SceneObject* copy = engine::Instantiate(&animTemplate->Object(), parent->Position(), parent->Rotation());
  // The template's own object was copied, so its OvAnim is looked for on the copy itself, not in
  // children; a null here covers a failed copy as well.
  OvAnim* instance = copy != nullptr ? copy->GetComponent<OvAnim>() : nullptr;
  if (instance == nullptr) {
    engine::Log::Warning(now + " Huh? Somehow failed to instantiate animTemplate " + animTemplate->Name() +
                         ". Returning null.");
    return nullptr;
  }
  copy->GetTransform().SetParent(parent, true);
  // Local scale is relative to the parent, so it is set after the parenting; the template's own
  // scale is not kept.
  copy->GetTransform().SetLocalScale({1, 1, 1});
  return instance;
}

// anim() is asked again on every call, so a back-end that appears later is used from then on; the
// flag only keeps a missing one from warning twice.
Anim* OvAnim::Backend() {
  Anim* backend = anim();
  if (backend == nullptr && !m_warnedNoBackend) {
    m_warnedNoBackend = true;
    engine::Log::Warning("The animation on " + Name() + " has no back-end; its operations do nothing", &Object());
  }
  return backend;
}

void OvAnim::ReportMissingDriven(std::string_view className, std::string_view drivenName) {
  // One flag serves all names: after the first report, a different missing part is not logged
  // either.
  if (m_reportedMissingDriven) return;
  m_reportedMissingDriven = true;
  engine::Log::Error(RealTimeText() + " " + std::string(className) + " on " + Name() + " has no " +
                         std::string(drivenName) + " on its object",
                     &Object());
}

// Without a back-end the callback is dropped, not kept for later: an AnimPlacer has none before
// Awake, so subscribe once it has woken.
void OvAnim::AddClipCompleted(const AnimCallback& callback) {
  if (Anim* a = Backend()) a->AddClipCompleted(callback);
}
void OvAnim::RemoveClipCompleted(const AnimCallback& callback) {
  if (Anim* a = Backend()) a->RemoveClipCompleted(callback);
}
void OvAnim::AddLoopCycleCompleted(const AnimCallback& callback) {
  if (Anim* a = Backend()) a->AddLoopCycleCompleted(callback);
}
void OvAnim::RemoveLoopCycleCompleted(const AnimCallback& callback) {
  if (Anim* a = Backend()) a->RemoveLoopCycleCompleted(callback);
}
// Answered from the component itself, not the back-end: an AnimPlacer thus gives its own transform
// rather than that of the copy below it.
engine::Transform& OvAnim::transform() { return GetTransform(); }
engine::SceneObject& OvAnim::sceneObject() { return Object(); }
float OvAnim::alpha() {
  Anim* a = Backend();
  return a != nullptr ? a->alpha() : 0.0f;
}
void OvAnim::SetAlpha(float alpha) {
  if (Anim* a = Backend()) a->SetAlpha(alpha);
}
engine::Color OvAnim::color() {
  Anim* a = Backend();
  return a != nullptr ? a->color() : engine::Color{0, 0, 0, 0};
}
void OvAnim::SetColor(engine::Color color) {
  if (Anim* a = Backend()) a->SetColor(color);
}
bool OvAnim::isHidden() {
  Anim* a = Backend();
  return a != nullptr && a->isHidden();
}
void OvAnim::SetIsHidden(bool hidden) {
  if (Anim* a = Backend()) a->SetIsHidden(hidden);
}
std::optional<std::string> OvAnim::currentClip() {
  Anim* a = Backend();
  return a != nullptr ? a->currentClip() : std::nullopt;
}
std::vector<std::string> OvAnim::clipNames() {
  Anim* a = Backend();
  return a != nullptr ? a->clipNames() : std::vector<std::string>{};
}
bool OvAnim::isPlaying() {
  Anim* a = Backend();
  return a != nullptr && a->isPlaying();
}
bool OvAnim::OnCamera(engine::Camera* camera) {
  Anim* a = Backend();
  return a != nullptr && a->OnCamera(camera);
}
engine::Bounds OvAnim::bounds() {
  Anim* a = Backend();
  return a != nullptr ? a->bounds() : engine::Bounds{};
}
float OvAnim::speed() {
  Anim* a = Backend();
  return a != nullptr ? a->speed() : 0.0f;
}
void OvAnim::SetSpeed(float speed) {
  if (Anim* a = Backend()) a->SetSpeed(speed);
}
float OvAnim::normalizedTime() {
  Anim* a = Backend();
  return a != nullptr ? a->normalizedTime() : 0.0f;
}
void OvAnim::Pause(bool pause) {
  // Pause is asked of every animation on every pause event: no back-end is no news here.
  if (Anim* a = anim()) a->Pause(pause);
}
void OvAnim::Play() {
  if (Anim* a = Backend()) a->Play();
}
void OvAnim::Play(std::string_view clip) {
  if (Anim* a = Backend()) a->Play(clip);
}
void OvAnim::Queue(std::string_view clip) {
  if (Anim* a = Backend()) a->Queue(clip);
}
void OvAnim::PlayIfNotPlaying(std::string_view clip) {
  if (Anim* a = Backend()) a->PlayIfNotPlaying(clip);
}
void OvAnim::Stop() {
  if (Anim* a = Backend()) a->Stop();
}
bool OvAnim::HasClip(std::string_view clip) {
  Anim* a = Backend();
  return a != nullptr && a->HasClip(clip);
}
bool OvAnim::IsPlaying(std::string_view clip) {
  Anim* a = Backend();
  return a != nullptr && a->IsPlaying(clip);
}
// Without a back-end the length is 0, which AutoplayAnimation takes as a clip already over, so it
// picks another as soon as real time has moved on.
float OvAnim::GetLength(std::string_view clip) {
  Anim* a = Backend();
  return a != nullptr ? a->GetLength(clip) : 0.0f;
}
void OvAnim::SetNormalizedTime(std::string_view clip, float t) {
  if (Anim* a = Backend()) a->SetNormalizedTime(clip, t);
}
void OvAnim::PlayRandomClip(std::string_view prefix) {
  if (Anim* a = Backend()) a->PlayRandomClip(prefix);
}

}  // namespace game
