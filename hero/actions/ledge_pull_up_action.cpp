/*
 * Throws the hero in an arc from the hang onto the ledge. Entry sets the launch velocity once and
 * records the starting point; after that, physics steps only apply gravity, and frame updates
 * compare his position and speed with the finish conditions.
 */
#include "hero/actions/ledge_pull_up_action.h"

#include <string>

#include "core/base/kinematics/kinematics.h"
#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "hero/quib_movement_controller.h"
#include "input/buttons/button_input.h"
#include "hero/quib.h"
#include "presentation/anim/anim.h"

namespace game {

namespace {
/// The current form's animation, read through the hero so the clip check works outside a machine.
Anim* HeroAnimation() {
  const Quib* q = Quib::instance();
  return q != nullptr ? q->characterAnimation() : nullptr;
}
}  // namespace

void LedgePullUpAction::Fields(engine::FieldSink& f) {
  f.Add("m_ledgePullUpClipName", m_ledgePullUpClipName);
  f.Add("m_pullUpTargetDisplacement", m_pullUpTargetDisplacement);
}

// A missing clip is only warned about; the climb itself still runs.
void LedgePullUpAction::PlayLedgePullUpAnim() {
  const std::string& clip = m_ledgePullUpClipName.Get();
  Anim* anim = HeroAnimation();
  if (clip.empty() || anim == nullptr || !anim->HasClip(clip)) {
    engine::Log::Warning(RealTimeText() + " Quib does not have his ledge grab animation set correctly.");
    return;
  }
  anim->Play(clip);
}

void LedgePullUpAction::OnEnter() {
  PlayLedgePullUpAnim();
  const QuibMovementController* m = quibMovementController();
  const float speed = m != nullptr ? m->movementSpeed() : 0.0f;
  const engine::Vec2 d = m_pullUpTargetDisplacement.Get();
  // The gravity modifier of 1 matches the world gravity applied in DoFixedUpdate. If the two
  // differed, the rise would peak above or below d.y.
  SetVelocity({facingRight() ? speed : -speed, Kinematics::GetInitialVerticalVelocity(d.y, 1.0f)});
  startPosition = position();
}

void LedgePullUpAction::DoUpdate() {
  // The base sends the charge only above the first form; climbing lets it start in any form.
  if (allowInput() && ButtonInput::GetButtonDown(ButtonCode::Devo)) {
    // Returns before the finish tests, so the charge event isn't followed by a Finish in the same
    // frame.
    SendEvent(_devoAttack);
    return;
  }
  const float x = position().x;
  const float width = m_pullUpTargetDisplacement.Get().x;
  // Starting from x 5 with a width of 1, a climb to the right finishes beyond 6 and one to the
  // left below 4.
  if (facingRight() && x > startPosition.x + width) {
    engine::Log::Info(RealTimeText() + " Pull up moved far enough right. Finishing.");
    Finish();
  } else if (!facingRight() && x < startPosition.x - width) {
    engine::Log::Info(RealTimeText() + " Pull up moved far enough left. Finishing.");
    Finish();
  } else if (velocity().y <= 0.0f) {
    // Ends a climb that reaches its peak before covering the width, for example when something
    // blocks the way forward.
    Finish();
  }
}

void LedgePullUpAction::DoFixedUpdate() { ApplyWorldGravity(); }

}  // namespace game
