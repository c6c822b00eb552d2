#pragma once

#include <memory>
#include <string>

#include "engine/core/scene/ref.h"
#include "framework/transitions/transition_base.h"

namespace engine {
class AnimationClip;
class ClipAnimation;
struct ClipState;
}  // namespace engine

namespace game {

/// Plays one clip of a clip animation component forward (from 0 to its length) or backward (from its
/// length to 0) and completes when the clip stops or reaches that end. Completing it early shows the end
/// pose at once: the last frame forward, the first frame backward.
class AnimTransition final : public TransitionBase {
public:
  AnimTransition(engine::ClipAnimation* animation, std::shared_ptr<const engine::AnimationClip> clip, std::string name,
                 bool reverse = false);

  bool reverse() const { return m_reverse; }
  engine::ClipAnimation* animation() const { return m_animation.Get(); }
  const std::shared_ptr<const engine::AnimationClip>& clip() const { return m_clip; }

protected:
  void DoStartTransition(float time) override;
  void DoUpdateTransition(float time, float deltaTime) override;
  void DoCompleteEarly() override;

private:
  /// The animation's state that plays m_clip; null when the animation or the clip is gone.
  engine::ClipState* State() const;

  bool m_reverse = false;
  engine::Ref<engine::ClipAnimation> m_animation;
  std::shared_ptr<const engine::AnimationClip> m_clip;
};

}  // namespace game
