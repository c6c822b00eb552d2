/*
 * Spawns short-lived effect animations and plays whole character clips for state machines. The two
 * effect actions resolve a template, instantiate it under a parent transform, schedule its
 * destruction and finish within OnEnter. The clip action instead stays active, timing the clip it
 * picked until that ends. EffectTemplate is the shared step that turns a field value into an
 * animation to copy.
 */
#include "hero/actions/quib_effect_action.h"

#include <algorithm>

#include "core/base/kinematics/real_time_text.h"
#include "core/controllers/base_controller.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/anim/ov_anim_pauser.h"

namespace game {

// A live scene object wins over a template file, even when it has no OvAnim and the result is
// null. The file is loaded only when no object is set.
OvAnim* EffectTemplate(const engine::fsm::ObjectValue& value) {
  if (engine::SceneObject* o = value.object.Get()) return o->GetComponent<OvAnim>();
  if (value.asset.empty()) return nullptr;
  const engine::AssetRef<engine::TemplateAsset> asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(value.asset);
  engine::SceneObject* root = asset ? asset->Root() : nullptr;
  return root != nullptr ? root->GetComponent<OvAnim>() : nullptr;
}

namespace {

/// Plays `anim` and destroys its object `seconds` later.
void PlayAndExpire(Anim& anim, float seconds) {
  anim.Play();
  // The destruction is scheduled, so neither action has to stay active to clean up its effect.
  engine::Destroy(&anim.sceneObject(), seconds);
}

}  // namespace

// --- per-form effect ---

void QuibEffectAction::Fields(engine::FieldSink& f) {
  f.Add("m_effectAnimTemplate", m_effectAnimTemplate);
  f.Add("m_destroyTime", m_destroyTime);
  f.Add("m_optionalParentBoneName", m_optionalParentBoneName);
}

void QuibEffectAction::OnEnter() {
  const std::vector<engine::fsm::ObjectValue>& templates = m_effectAnimTemplate.Get();
  // This check must come before the clamp below, whose upper bound would be -1 for an empty list.
  if (templates.empty()) {
    engine::Log::Warning(RealTimeText() + " " + Owner().Name() + " has no effect templates set for its effect.");
    Finish();
    return;
  }
  const Quib* q = hero();
  // Levels start at 1 and the list at 0, and a short list reuses its last entry: level 3 with two
  // templates gives index 1. A missing hero counts as level 1.
  const int index = std::clamp((q != nullptr ? q->level() : 1) - 1, 0, int(templates.size()) - 1);
  engine::Transform* parent = nullptr;
  const std::vector<std::string>& bones = m_optionalParentBoneName.Get();
  // The bone list may be shorter than the template list or hold empty names; both cases fall
  // through to the controller's transform, as does a bone the rig cannot find.
  if (index < int(bones.size()) && !bones[std::size_t(index)].empty()) {
    const QuibAnimationController* form = animations();
    const OvAnim* art = form != nullptr ? form->characterAnimation() : nullptr;
    const engine::bone::BoneRig* rig =
        art != nullptr ? art->Object().GetComponentInChildren<engine::bone::BoneRig>(true) : nullptr;
    if (rig != nullptr)
      if (engine::SceneObject* bone = rig->GetBone(bones[std::size_t(index)]).Get()) parent = &bone->GetTransform();
  }
  if (parent == nullptr)
    if (BaseController* c = controller()) parent = &c->GetTransform();
  // When no effect comes back, the pauser and the timed destruction are skipped, but the action
  // still finishes.
  if (Anim* effect = OvAnim::InstantiateAnim(EffectTemplate(templates[std::size_t(index)]), parent)) {
    OvAnimPauser& pauser = effect->sceneObject().AddComponent<OvAnimPauser>();
    pauser.SetPausesWithQuib(true);
    PlayAndExpire(*effect, m_destroyTime.Get());
  }
  Finish();
}

// --- any character's effect ---

void CharEffectAction::Fields(engine::FieldSink& f) {
  f.Add("m_effectAnimTemplate", m_effectAnimTemplate);
  f.Add("m_destroyTime", m_destroyTime);
}

void CharEffectAction::OnEnter() {
  BaseController* c = controller();
  // Without a controller the effect is created with no parent.
  if (Anim* effect = OvAnim::InstantiateAnim(EffectTemplate(m_effectAnimTemplate.Get()), c != nullptr ? &c->GetTransform() : nullptr))
    PlayAndExpire(*effect, m_destroyTime.Get());
  Finish();
}

// --- a whole clip ---

void PlayEntireQuibAnimation::Fields(engine::FieldSink& f) {
  f.Add("m_clipNames", m_clipNames);
  f.Add("finishedEvent", finishedEvent);
}

void PlayEntireQuibAnimation::OnEnter() {
  const std::vector<std::string>& names = m_clipNames.Get();
  // An empty name list and a missing animation share one failure path, which also keeps the random
  // pick from running on zero names.
  Anim* anim = names.empty() ? nullptr : characterAnimation();
  if (anim == nullptr) {
    engine::Log::Warning(RealTimeText() + " Animation not set up properly.");
    Finish();
    return;
  }
  const int pick = engine::Engine::Current().Service<engine::Random>().Range(0, int(names.size()));
  m_clipName = names[std::size_t(std::clamp(pick, 0, int(names.size()) - 1))];
  m_elapsedTime = 0.0f;
  // OnUpdate compares against this length, so it is read for the same name that is played.
  m_clipLength = anim->GetLength(m_clipName);
  anim->Play(m_clipName);
}

void PlayEntireQuibAnimation::OnUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  Anim* anim = characterAnimation();
  // The clip counts as over as soon as it stops playing, its length has elapsed or the animation
  // is gone, so a looping or interrupted clip cannot hold the state.
  if (anim != nullptr && anim->isPlaying() && m_elapsedTime < m_clipLength) return;
  // An unset or empty event falls back to Finish, so the action still ends.
  if (!finishedEvent.IsNone() && !finishedEvent.Get().IsEmpty()) SendEvent(finishedEvent);
  else Finish();
}

}  // namespace game
