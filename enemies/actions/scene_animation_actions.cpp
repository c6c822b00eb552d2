/*
 * Plays or stops animations that live on scene objects outside the enemy's own art. The two clip
 * actions share one path: OnEnter finds or makes the component, PlayClip chooses and starts a
 * clip, and m_playing remembers the component for OnUpdate to poll. Both leave through End, which
 * turns an unset event into a plain finish. A missing object or component is logged and finishes
 * the action without sending finishedEvent.
 */
#include "enemies/actions/scene_animation_actions.h"

#include "enemies/core/npc_action.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/render/clip_animation.h"
#include "presentation/anim/ov_anim.h"

namespace game {
namespace {

// An unset event must still release the action, or it would stay active with nothing left to wait
// for.
void End(engine::fsm::Action& action, const engine::fsm::FsmEvent& event) {
  if (event.IsNone()) {
    action.Finish();
  } else {
    action.SendEvent(event);
  }
}

engine::SceneObject* ObjectOf(const engine::fsm::FsmObject& field) {
  return field.IsNone() ? nullptr : field.Get().object.Get();
}

/// Plays `clip` (the default clip when empty or not one of its clips) at `speed`: the clip becomes the
/// default one and plays, unless it already does. False when there is no clip to play.
bool PlayClip(engine::ClipAnimation& animation, const std::string& clip, float speed) {
  // A null state stands both for an empty name and for a name the component does not know, so the
  // two cases share the fallback below.
  engine::ClipState* state = clip.empty() ? nullptr : animation.FindState(clip);
  if (state == nullptr && animation.clip() != nullptr) {
    // The default clip is known only as a clip, while speed and playback need its state, so the
    // states are searched for the one that holds it. If several hold it, the last one wins.
    for (engine::ClipState& s : animation.States())
      if (s.clip == animation.clip()) state = &s;
  }
  if (state == nullptr) return false;
  // Set before the playing check, so a clip that is already running takes the new speed without
  // being restarted.
  state->speed = speed;
  if (!animation.IsPlaying(state->name)) {
    animation.SetClip(state->clip);
    animation.Play(state->name);
  }
  return true;
}

}  // namespace

// --- an animation component ---

void PlayOvAnim::Fields(engine::FieldSink& f) {
  f.Add("animation", animation);
  f.Add("play", play);
  OneStepFields(f);
}

void PlayOvAnim::Act() {
  engine::SceneObject* object = ObjectOf(animation);
  OvAnim* anim = object != nullptr ? object->GetComponent<OvAnim>() : nullptr;
  if (anim == nullptr) {
    engine::Log::Error(ActionWhere(*this, "animation") + ": no animation to play or stop");
    return;
  }
  // An unset flag counts as play; only an explicit false stops the animation.
  if (play.IsNone() || play.Get()) {
    anim->Play();
  } else {
    anim->Stop();
  }
}

// --- a clip animation of the scene ---

void PlayAnimationAction::Fields(engine::FieldSink& f) {
  f.Add("animation", animation);
  f.Add("clipName", clipName);
  f.Add("speed", speed);
  f.Add("finishedEvent", finishedEvent);
}

void PlayAnimationAction::OnEnter() {
  // Drops the reference left by an earlier entry, so a failed start cannot leave OnUpdate polling
  // the old component.
  m_playing = {};
  engine::SceneObject* object = ObjectOf(animation);
  auto* clips = object != nullptr ? object->GetComponent<engine::ClipAnimation>() : nullptr;
  if (clips == nullptr) {
    engine::Log::Error(ActionWhere(*this, "animation") + ": no clip animation to play");
    Finish();
    return;
  }
  if (!PlayClip(*clips, clipName.Get(), speed.IsNone() ? 1.0f : speed.Get())) {
    // Having no clip to play counts as an animation that is already over, so the graph moves on
    // through finishedEvent.
    End(*this, finishedEvent);
    return;
  }
  m_playing = engine::Ref<engine::ClipAnimation>(clips);
}

void PlayAnimationAction::OnUpdate() {
  engine::ClipAnimation* clips = m_playing.Get();
  // A null reference ends the action too, so it does not wait for a component that is gone.
  if (clips == nullptr || !clips->isPlaying()) End(*this, finishedEvent);
}

// --- a clip animation made from a template ---

void PlayTemplateAnimationAction::Fields(engine::FieldSink& f) {
  f.Add("animationTemplate", animationTemplate);
  f.Add("spawnPoint", spawnPoint);
  f.Add("clipName", clipName);
  f.Add("speed", speed);
  f.Add("fireAndForget", fireAndForget);
  f.Add("finishedEvent", finishedEvent);
}

void PlayTemplateAnimationAction::OnEnter() {
  m_playing = {};
  engine::SceneObject* parent = ObjectOf(spawnPoint);
  // Checked before anything is made, so a missing spawn point leaves no instance behind.
  if (parent == nullptr) {
    engine::Log::Error(ActionWhere(*this, "spawnPoint") + ": nowhere to place the animation");
    Finish();
    return;
  }
  const engine::fsm::ObjectValue source = animationTemplate.IsNone() ? engine::fsm::ObjectValue{} : animationTemplate.Get();
  engine::SceneObject* made = nullptr;
  // A prototype object takes precedence; the asset path is loaded only when there is none.
  if (const engine::SceneObject* prototype = source.object.Get()) {
    made = engine::Instantiate(prototype, parent);
  } else if (!source.asset.empty()) {
    made = engine::Instantiate(engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(source.asset), parent);
  }
  auto* clips = made != nullptr ? made->GetComponent<engine::ClipAnimation>() : nullptr;
  if (clips == nullptr) {
    // The instance already hangs under the spawn point, so one without a clip animation is removed
    // again before giving up.
    if (made != nullptr) engine::Destroy(made);
    engine::Log::Error(ActionWhere(*this, "animationTemplate") + ": no clip animation template to play");
    Finish();
    return;
  }
  // Drops the template's own offset: under a spawn point at (5, 2, 0) the instance sits at (5, 2,
  // 0). Rotation and scale are left as they were made.
  made->GetTransform().SetLocalPosition({0, 0, 0});
  const bool playing = PlayClip(*clips, clipName.Get(), speed.IsNone() ? 1.0f : speed.Get());
  // Ending here only stops the waiting. The instance stays in the scene, and the normal path does
  // not destroy it either.
  if (!playing || fireAndForget.Get()) {
    End(*this, finishedEvent);
    return;
  }
  m_playing = engine::Ref<engine::ClipAnimation>(clips);
}

void PlayTemplateAnimationAction::OnUpdate() {
  engine::ClipAnimation* clips = m_playing.Get();
  if (clips == nullptr || !clips->isPlaying()) End(*this, finishedEvent);
}

}  // namespace game
