#pragma once

#include <memory>
#include <string>

#include "engine/core/scene/ref.h"
#include "presentation/transitions/ov_transition_base.h"

namespace engine {
class AnimationClip;
class ClipAnimation;
}  // namespace engine

namespace game {

/// A transition component that plays one clip of a clip animation, forward or backward. The clip is the
/// one named `m_clipName`, or else the one named like the transition, on `m_animation` or else the clip
/// animation on the same object. A clip that cannot be found is logged once and the step does nothing.
class OvAnimTransition final : public OvTransitionBase {
public:
  void Fields(engine::FieldSink& f);

  bool reverse() const { return m_reverse; }
  void SetReverse(bool reverse) { m_reverse = reverse; }
  /// `m_animation`, or the clip animation on the same object (looked up at each use).
  engine::ClipAnimation* anim() const;
  /// `m_clipName` when set, else the transition name.
  const std::string& clipName() const;
  /// Sets the clip name and forgets the built step, so the next request builds a new one.
  void SetClipName(std::string name);
  /// The animation's clip of that name; null without a name, an animation or such a clip.
  std::shared_ptr<const engine::AnimationClip> clip() const;

  TransitionPtr transitionDelegate() override;

private:
  engine::Ref<engine::ClipAnimation> m_animation;   // editor-set; may be none
  bool m_reverse = false;
  std::string m_clipName;                           // editor-set; may be empty
  TransitionPtr m_transition;                       // the built step
};

}  // namespace game
