/*
 * Manages the life of an enemy's animation and turns its bone contacts into damage. Init stores
 * the enemy and its movement controller, then creates the animation unless one is held; Exit
 * undoes the bone handler and the pool loan and forgets the animation, so the next Init makes a
 * new one. Facing mirrors this object, and a pooled instance follows as its child. The clip
 * methods do nothing while no animation is held.
 */
#include "core/characters/character_animation_controller.h"

#include "core/base/pool/template_pool.h"
#include "core/characters/character_animations.h"
#include "core/characters/movement_controller.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_quib.h"
#include "core/doodads/doodad.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/random.h"
#include "engine/physics/collider.h"
#include "presentation/anim/ov_anim.h"

namespace game {
namespace {

// Exit must pass the same key as CreateAnimation did for the handler to be matched and removed.
constexpr const char* TRIGGER_KEY = "CharacterAnimationController";

}  // namespace

void CharacterAnimationController::Fields(engine::FieldSink& f) {
  f.Add("m_characterAnimationTemplate", m_characterAnimationTemplate);
  f.Add("animationMeshColor", animationMeshColor);
  f.Add("controllerCenter", controllerCenter);
  f.Add("controllerHeight", controllerHeight);
  f.Add("controllerRadius", controllerRadius);
}

void CharacterAnimationController::Init(INpc* enemy, MovementController* movementController) {
  m_parentCharacter = engine::Ref<INpc>(enemy);
  m_movementController = engine::Ref<MovementController>(movementController);
  CreateAnimation();
}

void CharacterAnimationController::CreateAnimation() {
  // A repeated Init without an Exit between keeps the current animation, and so adds no second
  // bone handler.
  if (m_characterAnimation.Get() != nullptr) return;
  OvAnim* animTemplate = m_characterAnimationTemplate.Get();
  // The object's own animation gets no tint and no bone handler, so its bones deal no damage here.
  if (animTemplate == nullptr) {
    m_characterAnimation = engine::Ref<OvAnim>(GetComponent<OvAnim>());
    m_fromPool = false;
    return;
  }
  engine::Transform& own = GetTransform();
  auto* instance = dynamic_cast<OvAnim*>(TemplatePool::Get(animTemplate, own.Position(), own.Rotation()));
  if (instance == nullptr) return;
  m_characterAnimation = engine::Ref<OvAnim>(instance);
  m_fromPool = true;
  instance->GetTransform().SetParent(&own, true);
  // Set after parenting, so neither a scale left from earlier use nor one adjusted by the new
  // parent remains; the instance then takes its size and mirroring from this object.
  instance->GetTransform().SetLocalScale({1, 1, 1});
  instance->SetColor(animationMeshColor);
  engine::bone::BoneRig* rig = instance->Object().GetComponentInChildren<engine::bone::BoneRig>(true);
  m_boneAnim = engine::Ref<engine::bone::BoneRig>(rig);
  if (rig != nullptr) {
    // The lambda captures this object, so the handler has to go before the rig returns to the
    // pool; otherwise contacts made for the instance's next user could still arrive here.
    rig->AddColliderTriggerHandler(engine::Ref<CharacterAnimationController>(this), TRIGGER_KEY,
                                   [this](const std::string& tag, engine::Collider& other, bool isEnter) {
                                     OnBoneCollider(tag, other, isEnter);
                                   });
  }
}

void CharacterAnimationController::OnBoneCollider(const std::string& tag, engine::Collider& other, bool isEnter) {
  // Only entry counts, so one touch does not hurt a second time when the colliders part.
  if (!isEnter || tag != ATTACK_TAG) return;
  if (IQuib* quib = IQuib::instance()) {
    const HitBox* heroBox = quib->hitBox();
    // Compares collider identity, so touching some other collider of the hero costs him nothing
    // here.
    if (heroBox != nullptr && &other == heroBox->GetComponent<engine::Collider>()) {
      quib->TakeDamage(dynamic_cast<IDoodad*>(m_parentCharacter.Get()), 1.0f);
    }
  }
  // Also runs for the hero's box, after TakeDamage, so listeners hear of the hit once the damage
  // call has returned.
  if (HitBox* box = other.GetComponent<HitBox>()) DispatchAnimationAttackHasHit(box);
}

void CharacterAnimationController::Exit() {
  if (engine::bone::BoneRig* rig = m_boneAnim.Get()) {
    rig->RemoveColliderTriggerHandler(engine::Ref<CharacterAnimationController>(this), TRIGGER_KEY);
  }
  // Without a template the animation is this object's own: it stays where it is.
  if (OvAnim* instance = m_characterAnimation.Get(); instance != nullptr && m_fromPool) TemplatePool::Return(instance);
  m_characterAnimation.Reset();
  m_boneAnim.Reset();
  m_fromPool = false;
}

void CharacterAnimationController::Idle(bool randomStart) {
  OvAnim* anim = m_characterAnimation.Get();
  if (anim == nullptr) return;
  if (randomStart) {
    // A random point in the clip keeps enemies that start together from idling in step.
    anim->SetNormalizedTime(CharacterAnimations::IDLE,
                            engine::Engine::Current().Service<engine::Random>().Range(0.0f, 1.0f));
  } else {
    anim->PlayIfNotPlaying(CharacterAnimations::IDLE);
  }
}

void CharacterAnimationController::Attack() {
  OvAnim* anim = m_characterAnimation.Get();
  if (anim == nullptr) return;
  anim->Play(anim->HasClip(CharacterAnimations::ATTACK_UNARMED) ? CharacterAnimations::ATTACK_UNARMED
                                                                 : CharacterAnimations::ATTACK);
}

void CharacterAnimationController::JumpAnticipation() {
  if (OvAnim* anim = m_characterAnimation.Get()) anim->Play(CharacterAnimations::JUMP_ANTICIPATION);
}

void CharacterAnimationController::JumpUp() {
  if (OvAnim* anim = m_characterAnimation.Get()) anim->Play(CharacterAnimations::JUMP_UP);
}

void CharacterAnimationController::Update() {
  const MovementController* movement = m_movementController.Get();
  // Exit leaves both references set, so facing goes on after it for as long as the two exist.
  if (m_parentCharacter.Get() == nullptr || movement == nullptr) return;
  FaceRight(movement->facingRight);
}

void CharacterAnimationController::FaceRight(bool right) {
  engine::Transform& t = GetTransform();
  const float worldX = t.LossyScale().x;
  // The world sign includes the parents': under a parent with x -1, a local x of 1 reads as -1,
  // and facing right sets local x to -1 for a world x of 1. A world x of zero matches neither test
  // and is left alone.
  if ((right && worldX < 0) || (!right && worldX > 0)) {
    engine::Vec3 local = t.LocalScale();
    local.x = -local.x;
    t.SetLocalScale(local);
  }
}

}  // namespace game
