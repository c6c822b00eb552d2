/*
 * Keeps three things in step: the side the spikes are on, the rig's clip and the solid child
 * collider. Flip sets the side, plays the clip and starts a routine that takes the collider away
 * and gives it back. Flips come from OnInit, from the hero entering the trigger and from his
 * change of level, while the rig's own trigger reports go to OnAnimTrigger and deal the damage.
 * OnInit must have found a parameter before the trigger or a level change has any effect on the
 * side or the collider.
 */
#include "objects/blocks/flip_platform.h"

#include "core/combat/damage_data.h"
#include "core/combat/hit_box.h"
#include "core/controllers/base_controller.h"
#include "engine/bone/bone_clip_state.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "objects/blocks/flip_platform_parameter.h"

namespace game {

void FlipPlatform::Fields(engine::FieldSink& f) {
  f.Add("m_flipPlatformAnimTemplate", m_flipPlatformAnimTemplate);
  f.Add("m_animParent", m_animParent);
  f.Add("m_flipDownClipName", m_flipDownClipName);
  f.Add("m_flipUpClipName", m_flipUpClipName);
  f.Add("m_childCollider", m_childCollider);
}

std::optional<DoodadParameterTypes> FlipPlatform::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(FlipPlatformParameter)));
}

void FlipPlatform::OnEnable() {
  // The flag pairs each AddListener with one RemoveListener, so a repeated enable cannot register
  // the handler twice.
  if (m_listening) return;
  EventBus::instance().AddListener<QuibLevelChangeEvent>(*this, &FlipPlatform::HandleLevelChange);
  m_listening = true;
}

void FlipPlatform::OnDisable() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<QuibLevelChangeEvent>(*this, &FlipPlatform::HandleLevelChange);
  m_listening = false;
}

// The rig's handler captures a bare `this`, so it is taken off before the platform goes.
void FlipPlatform::OnDestroy() { UnregisterTrigger(); }

void FlipPlatform::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  // A room activated again keeps the art it made the first time.
  if (m_flipPlatformAnim.Get() == nullptr) {
    engine::SceneObject* parent = m_animParent.Get();
    m_flipPlatformAnim = engine::Ref<engine::bone::BoneRig>(
        InstantiateAnim(m_flipPlatformAnimTemplate.Get(), parent != nullptr ? &parent->GetTransform() : &GetTransform()));
  }
  const FlipPlatformParameter* parameter = GetParameter<FlipPlatformParameter>();
  // Set afresh on each initialisation, before the early return, so a platform initialised again
  // without a parameter stops reacting.
  m_configured = parameter != nullptr;
  if (parameter == nullptr) return;
  m_spikesUp = parameter->startSpikesUp;
  Flip(m_spikesUp);
  engine::bone::BoneRig* rig = m_flipPlatformAnim.Get();
  // A rig that already has the handler is left alone; adding it again on reactivation could report
  // one touch twice.
  if (rig != nullptr && m_registeredRig.Get() != rig) {
    UnregisterTrigger();
    rig->AddColliderTriggerHandler(engine::Ref<FlipPlatform>(this), TRIGGER_KEY,
                                   [this](const std::string& tag, engine::Collider& other, bool isEnter) {
                                     OnAnimTrigger(tag, other, isEnter);
                                   });
    m_registeredRig = engine::Ref<engine::bone::BoneRig>(rig);
  }
  // Flip's routine would take the body away only after its delay; for the heaviest form it goes at
  // once.
  if (m_spikesUp && HeroAtFlippingLevel()) SetChildCollider(false);
}

void FlipPlatform::UnregisterTrigger() {
  if (engine::bone::BoneRig* rig = m_registeredRig.Get())
    rig->RemoveColliderTriggerHandler(engine::Ref<FlipPlatform>(this), TRIGGER_KEY);
  m_registeredRig = {};
}

bool FlipPlatform::HeroAtFlippingLevel() {
  const Quib* quib = Quib::instance();
  return quib != nullptr && quib->level() == FLIPPING_LEVEL;
}

void FlipPlatform::SetChildCollider(bool on) {
  if (engine::Collider* collider = m_childCollider.Get()) collider->SetEnabled(on);
}

// Without a rig only the side is recorded: no clip plays and the collider is left as it was.
void FlipPlatform::Flip(bool spikesUp, bool /*unused*/) {
  m_spikesUp = spikesUp;
  engine::bone::BoneRig* rig = m_flipPlatformAnim.Get();
  if (rig == nullptr) return;
  const std::string& clip = spikesUp ? m_flipUpClipName : m_flipDownClipName;
  rig->SetPlayAutomatically(false);
  rig->Play(clip);
  const engine::bone::BoneClipState* state = rig->GetState(clip);
  // A routine left from an earlier flip would switch the collider back on in the middle of the new
  // clip.
  StopRoutine("CollisionOffAndOn");
  StartRoutine(CollisionOffAndOn(state != nullptr ? state->length() : 0.0f), "CollisionOffAndOn");
}

// `seconds` is the whole clip's length. For a clip of 0.5 the body goes at 0.15, the second wait
// lasts 0.35, and the body returns as the clip ends.
engine::Routine FlipPlatform::CollisionOffAndOn(float seconds) {
  co_await engine::Seconds(COLLISION_OFF_DELAY);
  SetChildCollider(false);
  co_await engine::Seconds(seconds - COLLISION_OFF_DELAY);
  // The heaviest form never stands on raised spikes: the body stays off for him.
  if (!(m_spikesUp && HeroAtFlippingLevel())) SetChildCollider(true);
  co_await engine::NextFrame();
}

void FlipPlatform::OnAnimTrigger(const std::string& /*tag*/, engine::Collider& other, bool isEnter) {
  if (!isEnter) return;
  HitBox* box = other.Object().GetComponent<HitBox>();
  if (box != nullptr && box->isGoodGuy()) box->TakeDamage(DamageData(this, DamageData::Method::Normal, 1.0f));
}

void FlipPlatform::OnTriggerEnter(engine::Collider& other) {
  if (other.Object().GetComponent<Quib>() == nullptr) return;
  m_quibOnPlatform = true;
  // Whether the hero is on the platform is recorded in any case; the flip also needs a parameter,
  // the right form and the right side.
  if (m_configured && HeroAtFlippingLevel() && quibIsOnCorrectSide()) Flip(!m_spikesUp);
}

void FlipPlatform::OnTriggerExit(engine::Collider& other) {
  if (other.Object().GetComponent<Quib>() != nullptr) m_quibOnPlatform = false;
}

bool FlipPlatform::quibIsOnCorrectSide() const {
  const Quib* quib = Quib::instance();
  if (quib == nullptr || quib->level() != FLIPPING_LEVEL) return false;
  const QuibMovementController* movement = quib->quibMovementController();
  const BaseController* controller = movement != nullptr ? movement->controller() : nullptr;
  const engine::Collider* body = m_childCollider.Get();
  if (controller == nullptr || body == nullptr) return false;
  const float heroCentre = controller->bounds().center.y;
  const engine::Bounds b = body->GetBounds();
  // For a body reaching from y 2.0 to 2.5, raised spikes need the hero's centre at 2.0 or lower,
  // lowered ones at 2.5 or higher. Between the two neither side counts, so a touch from the side
  // does not flip it.
  return m_spikesUp ? heroCentre <= b.Min().y : heroCentre >= b.Max().y;
}

// Reaching the heaviest form over raised spikes removes the body at once; reaching it while on a
// platform with lowered spikes turns them up, without a check of the side. Any other change makes
// the platform solid again, such as leaving that form.
void FlipPlatform::HandleLevelChange(const QuibLevelChangeEvent& e) {
  if (!m_configured) return;
  if (e.newLevel() == FLIPPING_LEVEL && m_spikesUp) {
    SetChildCollider(false);
  } else if (e.newLevel() == FLIPPING_LEVEL && m_quibOnPlatform) {
    Flip(true);
  } else {
    SetChildCollider(true);
  }
}

}  // namespace game
