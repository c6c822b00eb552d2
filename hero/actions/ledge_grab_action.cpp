/*
 * Keeps the hero hanging until input, a lost ledge, ground or a ceiling sends him to another
 * state. Entry measures how far the hands bone is above his position, and physics steps place him
 * at the anchor's height less that offset, which is how he follows a moving ledge. Frame updates
 * check the ability, the buttons and whether the ledge still exists. The tile map found on entry
 * is kept in a reference, so that the same map is told when he leaves, by exit or by a stopped
 * machine.
 */
#include "hero/actions/ledge_grab_action.h"

#include <cmath>
#include <string>

#include "core/base/kinematics/real_time_text.h"
#include "core/controllers/base_controller.h"
#include "core/controllers/character_controller_helper.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "input/buttons/button_input.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "presentation/anim/anim.h"
#include "presentation/anim/ov_bone_anim.h"

namespace game {

namespace {
/// The current form's animation, read through the hero so the clip and bone checks work outside a machine.
Anim* HeroAnimation() {
  const Quib* q = Quib::instance();
  return q != nullptr ? q->characterAnimation() : nullptr;
}
bool Down(ButtonCode c) { return ButtonInput::GetButtonDown(c); }
constexpr const char* NO_CLIP = " Quib does not have his ledge grab animation set correctly.";
}  // namespace

void LedgeGrabAction::Fields(engine::FieldSink& f) {
  f.Add("m_ledgeGrabClipName", m_ledgeGrabClipName);
  f.Add("m_ledgeBoneName", m_ledgeBoneName);
}

void LedgeGrabAction::PlayLedgeGrabAnimation() {
  const std::string& clip = m_ledgeGrabClipName.Get();
  Anim* anim = HeroAnimation();
  // A missing clip costs only the animation: the warning is logged and the hang carries on.
  if (clip.empty() || anim == nullptr || !anim->HasClip(clip)) {
    engine::Log::Warning(RealTimeText() + NO_CLIP);
    return;
  }
  anim->Play(clip);
}

// Reads the bone's live pose, so the result depends on the clip pose last written to the rig. The
// fallback of 0 puts the hero's own position level with the anchor.
float LedgeGrabAction::FindVerticalOffset() {
  const std::string& bone = m_ledgeBoneName.Get();
  if (bone.empty()) return 0.0f;
  const QuibAnimationController* form = animations();
  OvBoneAnim* bones = form != nullptr ? dynamic_cast<OvBoneAnim*>(form->characterAnimation()) : nullptr;
  if (bones == nullptr) {
    engine::Log::Warning(RealTimeText() + " Quib's animation has no OvBoneAnim to find the ledge bone on.");
    return 0.0f;
  }
  const engine::Transform* t = OvBoneAnim::GetBoneTransform(bones->anim(), bone);
  if (t == nullptr) {
    engine::Log::Warning(RealTimeText() + " Missing Ledge bone on Quib's animation.");
    return 0.0f;
  }
  return t->Position().y - position().y;
}

// With the anchor at y 10 and the hands 1.5 above the hero's position, he hangs at y 8.5. Without
// an anchor his own position is returned, so callers see no distance to cover.
engine::Vec2 LedgeGrabAction::targetPosition() {
  const engine::Vec2 p = position();
  const engine::SceneObject* anchor = ledgeGrabAnchor();
  if (anchor == nullptr) return p;
  return {p.x, anchor->GetTransform().Position().y - verticalOffset};
}

void LedgeGrabAction::OnEnter() {
  PlayLedgeGrabAnimation();
  verticalOffset = FindVerticalOffset();
  // The rig writes the hang's pose only at its next step, so the hands measured now are still those of
  // the clip before; measure again once the hang's pose is written.
  m_remeasureOffset = !m_ledgeBoneName.Get().empty();
  m_enterFrame = engine::Time::frameCount();
  const engine::Vec2 v = velocity();
  const float towardTarget = targetPosition().y - position().y;
  // Drops vertical speed that points away from the hang: a hero falling at -4 with the target
  // above him is stopped, while one falling toward a lower target keeps his speed.
  if ((v.y > 0.0f && towardTarget < 0.0f) || (v.y < 0.0f && towardTarget > 0.0f)) RemoveVerticalVelocity();
  AnnounceToWeightedPlatforms(true);
}

void LedgeGrabAction::AnnounceToWeightedPlatforms(bool attached) {
  BaseController* c = controller();
  // Leaving the held map comes before joining another, so a repeated call with true doesn't count
  // the hero twice.
  if (IWeightedTilemap* held = m_weightedTilemap.Get(); held != nullptr && c != nullptr) held->RemoveObject(*c);
  m_weightedTilemap.Reset();
  if (!attached || c == nullptr) return;
  const engine::SceneObject* anchor = ledgeGrabAnchor();
  IWeightedTilemap* tiles = anchor != nullptr ? anchor->GetComponentInParent<IWeightedTilemap>(true) : nullptr;
  if (tiles == nullptr) return;
  tiles->AddObject(*c);
  m_weightedTilemap = engine::Ref<IWeightedTilemap>(tiles);
}

// An anchor without a parent is judged by its own active state. With a parent, that object must be
// active, and its collider, if it has one, enabled.
bool LedgeGrabAction::LedgeLost() {
  const engine::SceneObject* anchor = ledgeGrabAnchor();
  if (anchor == nullptr) return true;
  const engine::Transform* parent = anchor->GetTransform().Parent();
  if (parent == nullptr) return !anchor->IsActiveInHierarchy();
  const engine::SceneObject& ledge = parent->Object();
  const engine::Collider* collider = ledge.GetComponent<engine::Collider>();
  return !ledge.IsActiveInHierarchy() || (collider != nullptr && !collider->IsEnabled());
}

void LedgeGrabAction::DoUpdate() {
  if (HasAbility("ledgeGrab")) ProcessInput();
  else SendEvent(_fallingEvent);
  // A destroyed ledge (a rebuilt room, a crumbled tile) leaves no anchor: that drops him like a ledge
  // switched off, rather than holding him at a dead object's last height.
  if (LedgeLost()) SendEvent(_fallingEvent);
}

void LedgeGrabAction::ProcessInput() {
  if (!allowInput()) return;
  if (Down(ButtonCode::Action)) {
    if (UseInteractionTarget()) return;
    SendEvent(_airAttack);
    return;
  }
  if (Down(ButtonCode::Jump)) {
    if (playerInputOppositeFacing()) {
      // Turned before the event is sent, so the wall jump begins with the hero already facing away
      // from the wall.
      SetFacingRight(!facingRight());
      SendEvent(_wallJumpEvent);
    } else {
      SendEvent(_jumpEvent);
    }
    return;
  }
  if (Down(ButtonCode::Up) || playerInputTowardsFacingDown()) {
    SendEvent(_pull);
    return;
  }
  if (Down(ButtonCode::Down)) {
    engine::Log::Info(std::to_string(engine::Time::frameCount()) +
                      " Down button pressed. Going from ledge grab to sliding.");
    SendEvent(_wallSlideEvent);
  }
}

void LedgeGrabAction::DoFixedUpdate() {
  BaseController* c = controller();
  if (c == nullptr || ledgeGrabAnchor() == nullptr) return;
  // Several physics steps can run within the entry frame, before the hang's pose is written, so
  // the second measurement waits for a later frame. Clearing the flag makes it happen once per
  // hang.
  if (m_remeasureOffset && engine::Time::frameCount() > m_enterFrame) {
    verticalOffset = FindVerticalOffset();
    m_remeasureOffset = false;
  }
  const engine::Vec2 target = targetPosition();
  const engine::Vec2 at = position();
  // A hero already exactly on target keeps his position and velocity untouched.
  if (at.x != target.x || at.y != target.y) {
    c->SetPosition(target);
    // Measured after the move, so a gap remains only if the controller did not end up at the
    // target. The speed then changes by one step of gravity toward the target, up or down, and is
    // zeroed once he is close. With no gap it is simply 0.
    const float gap = target.y - c->position().y;
    float v = 0.0f;
    if (gap != 0.0f) {
      const float step = std::fabs(engine::Physics::Gravity().y) * engine::Time::deltaTime();
      v = velocity().y + (gap > 0.0f ? step : -step);
      if (CharacterControllerHelper::ControllerIsClose(*c, target)) v = 0.0f;
    }
    SetVelocity({0.0f, v});
  }
  // Contacts are read after the move above, so a ledge that carries him down to the floor lands
  // him, and one that lifts him against a ceiling turns the hang into a slide. Ground is tested
  // first and wins if both are touched.
  if (c->hitBelow()) {
    SetVelocity({});
    PlayAnimation(std::string_view("land"));
    SendEvent(_landEvent);
    return;
  }
  if (c->hitAbove()) {
    SetVelocity({});
    SendEvent(_wallSlideEvent);
  }
}

void LedgeGrabAction::OnExit() { AnnounceToWeightedPlatforms(false); }

// A machine stopped mid-hang runs no exit: the tile map would count the hero on it for good.
void LedgeGrabAction::OnMachineStopped() { AnnounceToWeightedPlatforms(false); }

}  // namespace game
