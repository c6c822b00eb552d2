/*
 * Drives one clip state of an animation component through the start, update and early-completion
 * steps of a transition. No pointer to the state is stored: each step finds it again through
 * State(), because the animation may be destroyed or its states may change between calls. If no
 * state is found, starting does nothing and the next update completes the transition, so whoever
 * waits for it is not left hanging.
 */
#include "presentation/transitions/anim_transition.h"

#include "engine/render/clip_animation.h"

namespace game {

AnimTransition::AnimTransition(engine::ClipAnimation* animation, std::shared_ptr<const engine::AnimationClip> clip,
                               std::string name, bool reverse)
    : m_reverse(reverse), m_animation(animation), m_clip(std::move(clip)) {
  SetTransitionName(std::move(name));
}

engine::ClipState* AnimTransition::State() const {
  engine::ClipAnimation* animation = m_animation.Get();
  if (animation == nullptr || m_clip == nullptr) return nullptr;
  // The clip is addressed through the state that holds it, whatever name it was added under.
  for (engine::ClipState& s : animation->States())
    if (s.clip == m_clip) return &s;
  // The animation is there but holds no state with this very clip object; clips are compared by
  // pointer, not by name or content.
  return nullptr;
}

void AnimTransition::DoStartTransition(float /*time*/) {
  engine::ClipState* state = State();
  if (state == nullptr) return;   // nothing to play: the first update completes it
  // Copied so that the name does not depend on the state while Play runs, and the state is looked
  // up again afterwards instead of trusting the old pointer.
  const std::string name = state->name;
  m_animation->Play(name);
  state = State();
  if (state == nullptr) return;
  // Set after Play, so these values have the last word. For a clip of 2 seconds, backward starts
  // at time 2 with speed -1 and forward at time 0 with speed 1.
  state->time = m_reverse ? state->length() : 0.0f;
  state->speed = m_reverse ? -1.0f : 1.0f;
}

void AnimTransition::DoUpdateTransition(float /*time*/, float /*deltaTime*/) {
  const engine::ClipState* state = State();
  // A missing or disabled state skips the end test and completes at once, since a clip that has
  // stopped would not reach its end. Forward, an enabled clip of 2 seconds completes once its time
  // is 2 or more.
  if (state != nullptr && state->enabled) {
    const bool atEnd = m_reverse ? state->time == 0.0f : state->time >= state->length();
    if (!atEnd) return;
  }
  Complete();
}

void AnimTransition::DoCompleteEarly() {
  engine::ClipState* state = State();
  if (state == nullptr) return;
  // A state that is not enabled, for instance when the transition was never started, is played
  // first and then looked up again, as in the start step.
  if (!state->enabled) {
    const std::string name = state->name;
    m_animation->Play(name);
    state = State();
    if (state == nullptr) return;
  }
  state->SetNormalizedTime(m_reverse ? 0.0f : 1.0f);
  // Applies the pose now instead of leaving it to a later animation update.
  m_animation->Sample();
}

}  // namespace game
