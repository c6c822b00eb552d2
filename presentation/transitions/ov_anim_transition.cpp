/*
 * Resolves an animation and a clip from the component's fields and wraps them in a transition step
 * that is built at the first request and then kept. The search runs from anim() and clipName() to
 * clip(), and transitionDelegate() turns the result into an AnimTransition, or into an instant
 * step when there is no clip. SetClipName drops the kept step, which makes the next request search
 * again.
 */
#include "presentation/transitions/ov_anim_transition.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/render/clip_animation.h"
#include "framework/transitions/instant_action_transition.h"
#include "framework/utils/ov_utils.h"
#include "presentation/audio/frame_time_text.h"
#include "presentation/transitions/anim_transition.h"

namespace game {

void OvAnimTransition::Fields(engine::FieldSink& f) {
  OvTransitionBase::Fields(f);
  f.Add("m_animation", m_animation);
  f.Add("m_reverse", m_reverse);
  f.Add("m_clipName", m_clipName);
}

engine::ClipAnimation* OvAnimTransition::anim() const {
  // The animation set in the field wins while it exists; once it is destroyed the reference reads
  // null and the search falls back to this object.
  if (engine::ClipAnimation* set = m_animation.Get()) return set;
  return GetComponent<engine::ClipAnimation>();
}

// With m_clipName "Open" and the transition named "Intro" this gives "Open"; with m_clipName empty
// it gives "Intro".
const std::string& OvAnimTransition::clipName() const {
  // The own name, never the built step's: the step is named from here.
  return !m_clipName.empty() ? m_clipName : m_transitionName;
}

void OvAnimTransition::SetClipName(std::string name) {
  m_clipName = std::move(name);
  m_transition.reset();
}

std::shared_ptr<const engine::AnimationClip> OvAnimTransition::clip() const {
  const std::string& name = clipName();
  engine::ClipAnimation* animation = anim();
  if (name.empty() || animation == nullptr) return nullptr;
  return animation->GetClip(name);
}

TransitionPtr OvAnimTransition::transitionDelegate() {
  // Reusing the step keeps start, update and completion on one object. It also limits the warning
  // below to once per built step, because the fallback step is kept as well.
  if (m_transition) return m_transition;
  std::shared_ptr<const engine::AnimationClip> found = clip();
  if (found == nullptr) {
    engine::Log::Warning(FrameTimeText() + " " + OvUtils::FullName(*this) + " no clip for name '" + clipName() + "'");
    // A step of its own (not the shared do-nothing one), so its completion reaches only this component.
    m_transition = std::make_shared<InstantActionTransition>();
  } else {
    // The step carries the transition name even when the clip has another one. The direction is
    // copied into it here, so SetReverse has to come before the first request to take effect.
    m_transition = std::make_shared<AnimTransition>(anim(), std::move(found), m_transitionName, m_reverse);
  }
  return m_transition;
}

}  // namespace game
