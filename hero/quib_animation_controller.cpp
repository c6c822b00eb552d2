/*
 * Runs one form of the hero: its art, its hit box and the body size it gives to the controller
 * that the forms share. Init creates the art and leaves the form switched off;
 * ActivateAnimController later fits the shared controller, foot box and offset node to this form
 * and shows it, and DeactivateAnimController hides it again. While the form is enabled, Update
 * mirrors the parent node to match the movement controller's facing. Attack contacts arrive from
 * the art's bone rig through HandleTrigger and are passed on as hit events. Exit unhooks the rig
 * and destroys the art.
 */
#include "hero/quib_animation_controller.h"

#include "core/base/kinematics/real_time_text.h"
#include "core/combat/got_hit_color_tween.h"
#include "core/combat/hit_box.h"
#include "core/controllers/base_controller.h"
#include "core/projectiles/projectile.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"

namespace game {

namespace {
constexpr const char* TRIGGER_KEY = "QuibAnimationController";
constexpr float FOOT_SHARE = 0.33f;        // the foot box is the lowest third of the controller
constexpr float FOOT_BOX_DEPTH = 100.0f;

std::string EngineTimeText() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }
}  // namespace

void QuibAnimationController::Fields(engine::FieldSink& f) {
  f.Add("m_characterAnimationTemplate", m_characterAnimationTemplate);
  f.Add("m_controllerHeight", m_controllerHeight);
  f.Add("m_controllerRadius", m_controllerRadius);
  f.Add("m_hitBox", m_hitBox);
  f.Add("m_gotHitColorTween", m_gotHitColorTween);
  f.Add("m_feetCollider", m_feetCollider);
}

Anim* QuibAnimationController::anim() { return m_characterAnimation.Get(); }

// Art is made before the form is deactivated, so that the new instance is paused and hidden as
// well. A repeated call logs a warning and still runs: it keeps the existing art but switches the
// form off, so a form on show stays hidden until it is activated again.
void QuibAnimationController::Init(Quib* quib, QuibMovementController* movementController) {
  (void)quib;
  if (m_initialized) {
    engine::Log::Warning(RealTimeText() + " QuibAnimationController " + Name() +
                             " has already been initialized. Why is it getting initialized again?",
                         &Object());
  }
  m_movementController = engine::Ref<QuibMovementController>(movementController);
  InstantiateAnimation();
  DeactivateAnimController();
  m_initialized = true;
}

void QuibAnimationController::InstantiateAnimation() {
  // Reusing live art keeps a second call from creating a duplicate and registering the trigger
  // handler twice.
  if (OvAnim* existing = m_characterAnimation.Get()) {
    existing->SetIsHidden(false);
    return;
  }
  Anim* made = OvAnim::InstantiateAnim(m_characterAnimationTemplate.Get(), &GetTransform());
  auto* instance = dynamic_cast<OvAnim*>(made);
  if (instance == nullptr) {
    engine::Log::Warning("QuibAnimationController " + Name() + " could not make its animation; the form has no art",
                         &Object());
    return;
  }
  m_characterAnimation = engine::Ref<OvAnim>(instance);
  // Clears any placement carried over from the template, so the art sits exactly on this node and
  // its mirroring comes from the parent's scale.
  instance->GetTransform().SetLocalPosition({0, 0, 0});
  instance->GetTransform().SetLocalScale({1, 1, 1});
  engine::bone::BoneRig* rig = instance->Object().GetComponentInChildren<engine::bone::BoneRig>(true);
  m_rig = engine::Ref<engine::bone::BoneRig>(rig);
  if (rig != nullptr) {
    // The handler captures this object, so Exit has to remove it with the same owner and key.
    rig->AddColliderTriggerHandler(engine::Ref<QuibAnimationController>(this), TRIGGER_KEY,
                                   [this](const std::string& tag, engine::Collider& other, bool isEnter) {
                                     HandleTrigger(tag, other, isEnter);
                                   });
  }
  if (GotHitColorTween* tween = m_gotHitColorTween.Get()) tween->Init(rig);
}

void QuibAnimationController::HandleTrigger(const std::string& tag, engine::Collider& other, bool isEnter) {
  // Leaving a collider is ignored, so one pass of the attack through a target reports on entry and
  // not again on the way out.
  if (!isEnter || tag != ATTACK_TAG) return;
  if (HitBox* box = other.GetComponent<HitBox>()) DispatchAnimationAttackHasHit(box);
  // Tested independently of the hit box: an object carrying both components raises both events.
  if (Projectile* p = other.GetComponent<Projectile>()) DispatchAnimationAttackHasHitProjectile(p);
}

// Needs Quib::instance and its movement controller to be in place already. If any link is null, it
// logs the first broken one and returns before changing anything, so the form stays as it was.
void QuibAnimationController::ActivateAnimController() {
  if (!m_initialized) {
    engine::Log::Error(RealTimeText() + " QuibAnimationController should be initialized before activating.",
                       &Object());
  }
  Quib* quib = Quib::instance();
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  BaseController* controller = movement != nullptr ? movement->controller() : nullptr;
  if (controller == nullptr) {
    engine::Log::Warning(" QuibAnimationController cannot find Quib.", &Object());
    engine::Log::Warning(quib == nullptr       ? "Quib.instance is null"
                         : movement == nullptr ? "Quib.instance.quibMovementController is null."
                                               : "Quib.instance.quibMovementController.controller is null.",
                         &Object());
    return;
  }
  // Activation overwrites the shared controller's size, and deactivation does not restore it, so
  // the next form must be activated to get its own dimensions.
  const float h = m_controllerHeight;
  const float width = 2.0f * m_controllerRadius;
  controller->SetWidth(width);
  controller->SetHeight(h);
  controller->Unstick();
  if (engine::BoxCollider* feet = m_feetCollider.Get()) {
    feet->SetSize({width, FOOT_SHARE * h, FOOT_BOX_DEPTH});
    // Puts the lower edge of the box at half a height below the origin. With h = 2, the size is
    // 0.66 and the centre is 0.33 - 1 = -0.67, so the box spans -1 to -0.34.
    feet->SetCenter({0.0f, 0.5f * FOOT_SHARE * h - 0.5f * h, 0.0f});
  }
  if (engine::SceneObject* offset = quib->offset()) {
    engine::Vec3 local = offset->GetTransform().LocalPosition();
    // Only y follows the form's height; x and z keep their current values.
    local.y = -0.5f * h;
    offset->GetTransform().SetLocalPosition(local);
  }
  if (OvAnim* art = m_characterAnimation.Get()) {
    art->Pause(false);
    art->Object().SetActive(true);
  }
  if (HitBox* box = m_hitBox.Get()) box->Disable(false);
  SetEnabled(true);
}

void QuibAnimationController::DeactivateAnimController() {
  SetEnabled(false);
  if (OvAnim* art = m_characterAnimation.Get()) {
    art->Pause(true);
    art->Object().SetActive(false);
  }
  if (HitBox* box = m_hitBox.Get()) box->Disable(true);
}

void QuibAnimationController::Exit() {
  // Unhook before destroying the art, because the rig was found inside it.
  if (engine::bone::BoneRig* rig = m_rig.Get())
    rig->RemoveColliderTriggerHandler(engine::Ref<QuibAnimationController>(this), TRIGGER_KEY);
  if (OvAnim* art = m_characterAnimation.Get()) engine::Destroy(&art->Object());
  m_characterAnimation.Reset();
  m_rig.Reset();
}

void QuibAnimationController::Update() {
  const QuibMovementController* movement = m_movementController.Get();
  engine::Transform* parent = GetTransform().Parent();
  if (movement == nullptr || parent == nullptr) return;
  // Writes the scale only when its sign disagrees with the facing; zero counts as a mismatch
  // either way. A scale of 2 facing right is left alone, but turning left sets all three axes,
  // giving -1, 1, 1.
  const float x = parent->LocalScale().x;
  if (movement->facingRight && x <= 0.0f) parent->SetLocalScale({1, 1, 1});
  else if (!movement->facingRight && x >= 0.0f) parent->SetLocalScale({-1, 1, 1});
}

// --- clips ---

void QuibAnimationController::GetHit() {
  OvAnim* art = m_characterAnimation.Get();
  if (art != nullptr && art->HasClip("getHit")) art->Play("getHit");
  const Quib* quib = Quib::instance();
  // The tint runs even when the form has no getHit clip, and lasts as long as the hero's
  // invulnerability, or 1.5 seconds when there is no hero.
  if (GotHitColorTween* tween = m_gotHitColorTween.Get())
    tween->IndicateGotHit(quib != nullptr ? quib->totalInvulnerabilityTime() : 1.5f);
}

void QuibAnimationController::Walk() {
  if (OvAnim* art = m_characterAnimation.Get()) art->PlayIfNotPlaying("walk");
}

void QuibAnimationController::PlayMovementAnimation(std::string_view clipName, bool playIfNotPlaying) {
  OvAnim* art = m_characterAnimation.Get();
  // A clip that is already playing is left to run on, so calling this every frame does not restart
  // it. The recorded name and length change only when a clip that exists is about to start.
  if (art == nullptr || art->IsPlaying(clipName)) return;
  if (!art->HasClip(clipName)) {
    engine::Log::Warning(EngineTimeText() + " Cannot find clip " + std::string(clipName) + " on " + Name(), &Object());
    return;
  }
  currentMovementClipName = std::string(clipName);
  totalMovementAnimationTime = art->GetLength(clipName);
  if (playIfNotPlaying) art->PlayIfNotPlaying(clipName);
  else art->Play(clipName);
}

// Unlike movement clips, this has no check for a clip already playing, and it leaves the recorded
// movement clip and its length untouched.
void QuibAnimationController::PlayCinemaAnimation(std::string_view clipName) {
  OvAnim* art = m_characterAnimation.Get();
  if (art != nullptr && art->HasClip(clipName)) {
    engine::Log::Info(RealTimeText() + " playing animation " + std::string(clipName), &Object());
    art->Play(clipName);
    return;
  }
  engine::Log::Warning(RealTimeText() + " Could not play animation clip " + std::string(clipName) +
                           " because the clip does not exist.",
                       &Object());
}

}  // namespace game
