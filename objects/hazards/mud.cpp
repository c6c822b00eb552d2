/*
 * Slows the hero while at least one mud pool holds him, and turns a pool into solid ground under
 * his first form. Trigger calls add pools to a shared list and take them out, and UpdateModifiers
 * derives his speed and jump modifiers from that list and his level. The list must therefore be
 * changed before UpdateModifiers runs. A hero who leaves in the air stays on the list until
 * DoUpdate sees him land, and a pool that is disabled or destroyed lets go of him at once.
 */
#include "objects/hazards/mud.h"

#include "core/base/layers/quib_layers.h"
#include "core/controllers/base_controller.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/status_effect_controller.h"
#include "objects/hazards/mud_list.h"

namespace game {

namespace {

// Gives null when any link of the chain is missing, so callers need only the one check.
BaseController* HeroController(const Quib* quib) {
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  return movement != nullptr ? movement->controller() : nullptr;
}

bool IsQuib(const engine::Collider& other) { return other.Object().GetComponent<Quib>() != nullptr; }

void SetMudModifiers(Quib* quib, float speed, float jump) {
  StatusEffectController* effects = quib != nullptr ? quib->statusEffectController() : nullptr;
  if (effects == nullptr) return;
  // Every pool writes under the same key, so overlapping pools set one shared pair of modifiers
  // and do not each add their own.
  effects->SetMovementSpeedModifier(Mud::_doodadId, speed);
  effects->SetJumpSpeedModifier(Mud::_doodadId, jump);
}

}  // namespace

void Mud::Fields(engine::FieldSink& f) {
  QuibTriggerDoodad::Fields(f);
  f.Add("m_mudParticleEffect", m_mudParticleEffect);
}

MudList& Mud::List() { return engine::Engine::Current().Service<MudList>(); }

bool Mud::insideMud() { return List().insideMud(); }

// The comparison is strict: a hero whose box ends at x = 1 beside a pool that starts at 1 does not
// count as left of it. Without a hero or a collider the answer is false.
bool Mud::rightOfQuib() const {
  const BaseController* controller = HeroController(Quib::instance());
  const engine::Collider* own = GetComponent<engine::Collider>();
  return controller != nullptr && own != nullptr && controller->bounds().Max().x < own->GetBounds().Min().x;
}

bool Mud::leftOfQuib() const {
  const BaseController* controller = HeroController(Quib::instance());
  const engine::Collider* own = GetComponent<engine::Collider>();
  return controller != nullptr && own != nullptr && controller->bounds().Min().x > own->GetBounds().Max().x;
}

bool Mud::belowQuib() const {
  const BaseController* controller = HeroController(Quib::instance());
  const engine::Collider* own = GetComponent<engine::Collider>();
  return controller != nullptr && own != nullptr && own->GetBounds().Max().y < controller->bounds().Min().y;
}

// Without a controller all three position tests are false, and the missing belowQuib then leaves
// the pool a trigger.
bool Mud::shouldBlockQuib() const { return !rightOfQuib() && !leftOfQuib() && belowQuib(); }

// Runs on each update because the answer changes as the hero moves. Once he is beside the pool or
// no longer above it, it turns back into a trigger.
void Mud::UpdateLayer() {
  const Quib* quib = Quib::instance();
  const bool solid = quib != nullptr && quib->level() == 1 && shouldBlockQuib();
  const int layer = solid ? QuibLayers::_doodadsCollide : QuibLayers::_doodadsTrigger;
  if (Object().Layer() != layer) Object().SetLayer(layer);
}

void Mud::UpdateModifiers() {
  UpdateLayer();
  Quib* quib = Quib::instance();
  if (quib == nullptr) return;
  // Reads the shared list, not this pool, so leaving one of two overlapping pools keeps the
  // slowdown.
  if (!insideMud()) {
    SetMudModifiers(quib, 0.0f, 0.0f);
    return;
  }
  // The first form keeps whatever he had: a hero who shrank inside mud stays slowed until he leaves it.
  switch (quib->level()) {
    case 1: break;
    // A change from the second form to the third inside mud overwrites these values, since
    // HandleQuibLevelChange comes back here.
    case 2: SetMudModifiers(quib, -0.66f, -0.5f); break;
    default: SetMudModifiers(quib, -0.75f, -0.9f); break;
  }
}

void Mud::OnEnable() {
  QuibTriggerDoodad::OnEnable();
  EventBus::instance().AddListener<QuibLevelChangeEvent>(*this, &Mud::HandleQuibLevelChange);
}

void Mud::OnDisable() {
  EventBus::instance().RemoveListener<QuibLevelChangeEvent>(*this, &Mud::HandleQuibLevelChange);
  // A room switched off with the hero inside calls no exit: without this he would stay slowed for good.
  LetGoOfQuib();
  QuibTriggerDoodad::OnDisable();
}

void Mud::OnDestroy() {
  // Does no harm after OnDisable has already let go: the pool is then no longer on the list, so
  // the modifiers are left alone.
  LetGoOfQuib();
  QuibTriggerDoodad::OnDestroy();
}

void Mud::LetGoOfQuib() {
  m_waitingForQuibToLand = false;
  MudList& list = List();
  // Read before the removal, so that only a pool that did hold him can reset the modifiers. If A
  // and B both hold him, A's going changes nothing, and B's going empties the list and sets both
  // to zero.
  const bool held = list.Contains(*this);
  list.Remove(*this);
  if (held && !list.insideMud()) SetMudModifiers(Quib::instance(), 0.0f, 0.0f);
}

void Mud::HandleQuibLevelChange(const QuibLevelChangeEvent&) { UpdateModifiers(); }

void Mud::DoUpdate() {
  if (!m_firstFrameDone) {
    m_firstFrameDone = true;
    if (!List().created()) List().Create();
  }
  UpdateLayer();
  // From here on the pool is only waiting for a hero who left it in the air. Landing takes the
  // pool off the list, and the modifiers are then worked out from the pools that remain.
  if (!m_waitingForQuibToLand) return;
  const BaseController* controller = HeroController(Quib::instance());
  if (controller == nullptr || !controller->hitBelow()) return;
  m_waitingForQuibToLand = false;
  List().Remove(*this);
  UpdateModifiers();
}

void Mud::OnTriggerEnter(engine::Collider&) {
  UpdateModifiers();
  // Makes one effect at a time, however many colliders enter while it exists.
  if (m_mudParticleInstance.Get() == nullptr && m_mudParticleEffect) {
    if (engine::SceneObject* effect = engine::Instantiate(m_mudParticleEffect.Get(), GetTransform().Position(), engine::Quat{})) {
      effect->GetTransform().SetParent(&GetTransform(), false);
      effect->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
      m_mudParticleInstance = engine::Ref<engine::SceneObject>(*effect);
    }
  }
}

// OnTriggerEnter does not put the pool on the list, so the hero is first registered here. Later
// stays take the same path, which also cancels a pending wait for his landing when he drops back
// in.
void Mud::OnTriggerStay(engine::Collider& other) {
  if (IsQuib(other)) OnQuibTriggerEnter(other);
}

void Mud::OnQuibTriggerEnter(engine::Collider&) {
  m_waitingForQuibToLand = false;
  // Wading into the first pool stops him dead; a second overlapping pool does not stop him again.
  // His motion is the movement controller's base velocity, written into the controller every step, so
  // both stop: zeroing the controller alone would be undone by the next step.
  if (!insideMud()) {
    Quib* quib = Quib::instance();
    if (QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr)
      movement->baseVelocity = {};
    if (BaseController* controller = HeroController(quib)) controller->SetVelocity({0.0f, 0.0f});
  }
  // Must follow the insideMud test above, which would otherwise find this very pool and never stop
  // him.
  List().Add(*this);
  UpdateModifiers();
}

void Mud::OnTriggerExit(engine::Collider& other) {
  if (engine::SceneObject* effect = m_mudParticleInstance.Get()) engine::Destroy(effect);
  m_mudParticleInstance.Reset();
  // Other colliders, and a pool that has already let go of him, have no hold to end.
  if (!IsQuib(other) || !List().Contains(*this)) return;
  const BaseController* controller = HeroController(Quib::instance());
  if (controller != nullptr && controller->hitBelow()) {
    List().Remove(*this);
    UpdateModifiers();
  } else {
    // The pool stays on the list while he is in the air, so insideMud remains true and the
    // slowdown lasts through the jump.
    m_waitingForQuibToLand = true;
  }
}

}  // namespace game
