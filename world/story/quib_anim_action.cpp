/*
 * Starts a clip on the hero's art and, when asked to wait, counts frame time until the clip's
 * length has passed. OnEnter resets the timers, plays the clip and looks up its length; OnUpdate
 * does the counting.
 */
#include "world/story/quib_anim_action.h"

#include <string>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "presentation/anim/anim.h"
#include "world/story/story_hero.h"

namespace game {

void QuibAnimAction::OnEnter() {
  // Time counted on an earlier entry must not shorten this wait.
  m_elapsedTime = 0.0f;
  m_totalTime = 0.0f;
  Quib* quib = StoryHero(*this, "QuibAnimAction");
  if (quib == nullptr) {
    Finish();
    return;
  }
  const std::string stamp = "[" + engine::FormatFloat(engine::Time::time()) + "]";
  const std::string name = m_animName.IsNone() ? std::string() : m_animName.Get();
  if (m_animName.IsNone()) {
    engine::Log::Warning(stamp + " QuibAnimAction in state '" + StateName() +
                         "': the string variable m_animName is null; nothing to play");
  } else if (name.empty()) {
    engine::Log::Warning(stamp + " No tag name or clip name found. Finishing immediately.");
  } else if (Anim* anim = quib->characterAnimation()) {
    anim->Play(name);
  } else {
    engine::Log::Warning(stamp + " Could not find a OvAnim component to play.");
  }
  if (m_waitForAnimToFinish.IsNone() || !m_waitForAnimToFinish.Get()) {
    Finish();
    return;
  }
  QuibAnimationController* controller = quib->animationController();
  // Without a controller the length is 0, and the first update with a positive delta time ends the
  // wait.
  m_totalTime = controller != nullptr ? controller->GetLength(name) : 0.0f;
}

void QuibAnimAction::OnUpdate() {
  m_elapsedTime += engine::Time::deltaTime();
  // Strictly greater: a 0.5 second clip at 0.25 seconds a frame finishes on the third update, not
  // the second.
  if (m_elapsedTime > m_totalTime) Finish();
}

}  // namespace game
