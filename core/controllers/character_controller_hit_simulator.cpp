/*
 * Keeps an enlarged trigger copy of a character's box collider and reports the character's object
 * to what it touches or stands on. Start checks both colliders, sizes its own box and registers
 * PerformCheck with the fixed-update service; OnDestroy undoes the registrations. Reports come by
 * two independent paths, the trigger callbacks through AnnounceTo and the downward probe in
 * PerformCheck, so a receiver can hear of the same contact several times in one physics step and
 * must tolerate repeats.
 */
#include "core/controllers/character_controller_hit_simulator.h"

#include <string>

#include "core/base/fixed_update_service.h"
#include "core/base/kinematics/vector_helper.h"
#include "core/contracts/handle_character_controller_hit.h"
#include "core/contracts/i_quib.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_box_controller.h"
#include "core/controllers/box.h"
#include "core/controllers/box_helper.h"
#include "core/controllers/character_controller_helper.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"

namespace game {
namespace {

constexpr float PROBE_REACH = 0.025f;
constexpr int PROBE_MASK = 0x10010400;  // what blocks the hero: layer 8 blocks enemies, not the simulator's hero

/// A direct call on the object's level-object receiver, not a message.
void Announce(engine::SceneObject& target, engine::SceneObject& character) {
  // Objects without a receiver are passed over silently.
  if (HandleCharacterControllerHit* receiver = target.GetComponent<HandleCharacterControllerHit>())
    receiver->HandleHit(character);
}

}  // namespace

void CharacterControllerHitSimulator::Fields(engine::FieldSink& f) {
  f.Add("m_characterControllerBoxCollider", m_characterControllerBoxCollider);
  f.Add("m_skinWidth", m_skinWidth);
  f.Add("m_terrainDetectDistance", m_terrainDetectDistance);
}

engine::SceneObject* CharacterControllerHitSimulator::Character() const {
  engine::BoxCollider* controller = m_characterControllerBoxCollider.Get();
  return controller != nullptr ? &controller->Object() : nullptr;
}

void CharacterControllerHitSimulator::Start() {
  m_boxCollider = engine::Ref<engine::BoxCollider>(Object().GetComponent<engine::BoxCollider>());
  if (!m_boxCollider || !m_characterControllerBoxCollider) {
    engine::Log::Error("CharacterControllerHitSimulator on '" + Object().Name() + "' needs " +
                           (m_boxCollider ? "m_characterControllerBoxCollider" : "a BoxCollider of its own") +
                           "; the simulator is disabled.",
                       &Object());
    // With its own collider dropped, PerformCheck and ResizeCollider return at once, even when
    // called from outside on the disabled component.
    m_boxCollider.Reset();
    SetEnabled(false);
    return;
  }
  m_boxCollider->SetIsTrigger(true);
  EventBus::instance().AddListener<QuibLevelChangeEvent>(*this, &CharacterControllerHitSimulator::HandleQuibLevelChange);
  Object().SetLayer(Character()->Layer());
  ResizeCollider();
  // Without a locator or service the simulator still works, but checks only from its own
  // FixedUpdate.
  if (ServiceLocator* locator = ServiceLocator::Get()) {
    const ServiceRef<FixedUpdateService> service = locator->GetService<FixedUpdateService>();
    if (FixedUpdateService* s = service.Get()) {
      m_service = engine::Ref<FixedUpdateService>(s);
      s->AddEarlyFixedUpdate(*this, &CharacterControllerHitSimulator::PerformCheck);
      s->AddLateFixedUpdate(*this, &CharacterControllerHitSimulator::PerformCheck);
    }
  }
  // Set even when no service was found, since the event bus listener has to be removed in either
  // case. The failed start above leaves it false, so OnDestroy then has nothing to undo.
  m_subscribed = true;
}

void CharacterControllerHitSimulator::OnDestroy() {
  if (!m_subscribed) return;
  EventBus::instance().RemoveListener<QuibLevelChangeEvent>(*this, &CharacterControllerHitSimulator::HandleQuibLevelChange);
  // Held through a Ref and tested here because the service may be gone before this component.
  if (FixedUpdateService* s = m_service.Get()) {
    s->RemoveEarlyFixedUpdate(*this, &CharacterControllerHitSimulator::PerformCheck);
    s->RemoveLateFixedUpdate(*this, &CharacterControllerHitSimulator::PerformCheck);
  }
  m_subscribed = false;
}

void CharacterControllerHitSimulator::FixedUpdate() { PerformCheck(); }

void CharacterControllerHitSimulator::ResizeCollider() {
  engine::BoxCollider* own = m_boxCollider.Get();
  engine::BoxCollider* controller = m_characterControllerBoxCollider.Get();
  if (own == nullptr || controller == nullptr) return;
  // Doubled because the size spans both sides: the default 0.001 and 0.025 give 0.052 in all,
  // 0.026 per side, so a box 1 wide becomes 1.052.
  const float margin = 2.0f * (m_skinWidth + m_terrainDetectDistance);
  own->SetSize(controller->Size() + engine::Vec3{margin, margin, margin});
}

void CharacterControllerHitSimulator::AnnounceTo(engine::Collider& other) {
  engine::SceneObject* character = Character();
  if (character == nullptr) return;
  Announce(other.Object(), *character);
}

void CharacterControllerHitSimulator::PerformCheck() {
  engine::BoxCollider* own = m_boxCollider.Get();
  engine::SceneObject* character = Character();
  if (own == nullptr || character == nullptr) return;

  engine::Bounds bounds = own->GetBounds();
  const engine::Vec3 expected = GetTransform().Position() + own->Center();
  // The limit is a squared distance, so about 0.032 units of drift pass. Beyond that the local
  // copy of the bounds is moved for this check alone; the collider is left as it is.
  if ((bounds.center - expected).SqrLength() > 0.001f) {
    engine::Log::Error("Collider bound center does not match transform position! Actual: " +
                       VectorHelper::GetString(expected) + " collider: " + VectorHelper::GetString(bounds.center));
    bounds.center = expected;
  }
  const Box box(bounds);
  const int count = BoxHelper::GetBottomHits(box, PROBE_REACH, PROBE_MASK, m_cachedHits);
  // Runs to `count`, not to the list's size, because entries past the count still hold hits of
  // earlier checks. An object under more than one of the three rays is told once per ray.
  for (int i = 0; i < count; ++i)
    if (engine::SceneObject* hit = m_cachedHits[std::size_t(i)].Object()) Announce(*hit, *character);

  // Platforms carry only the hero, so with no hero there is nothing to tell them. The box tested is
  // the controller of the character this simulator follows (the hero's, for the hero).
  if (IQuib::instance() == nullptr) return;
  IUniverse* universe = IUniverse::instance();
  IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  if (room == nullptr) return;
  const BaseBoxController* follows = character->GetComponent<BaseBoxController>();
  if (follows == nullptr) return;
  for (const engine::Ref<IMovingPlatform>& ref : room->movingPlatforms()) {
    IMovingPlatform* platform = ref.Get();
    // Tests the followed controller's own bounds, not the enlarged box, and needs no ray hit, so a
    // platform can be told here as well as by the probe above.
    if (platform != nullptr && ManualBoxHelper::IsABottomHit(follows, &platform->box())) platform->HandleHit(*character);
  }
}

}  // namespace game
