/*
 * Moves a pushable block under gravity, carries its riders and sends it back to the pool when its
 * room is gone. FixedUpdate only sets a velocity on the controller; once the physics step is over,
 * AfterStepLoop measures how far the block really went and hands that to the moving platform. The
 * optional last position links the two phases: while it is empty no move is reported and the
 * fall-out test is skipped. OnInit must run before the pool logic acts, and Deactivate switches
 * that logic off again.
 */
#include "objects/platforms/push_block.h"

#include "core/base/layers/quib_layers.h"
#include "core/base/pool/template_pool.h"
#include "core/contracts/i_quib.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "presentation/audio/ov_audio_source.h"

namespace game {

void PushBlock::Fields(engine::FieldSink& f) {
  f.Add("m_pushSfx", m_pushSfx);
  f.Add("m_isOlmuck", m_isOlmuck);
}

// The listener lives from Awake to OnDestroy, not from enable to disable, so an inactive block
// still hears room changes and the handler has to test for that.
void PushBlock::Awake() { EventBus::instance().AddListener<RoomChangeEvent>(*this, &PushBlock::HandleRoomChange); }

void PushBlock::OnDestroy() { EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &PushBlock::HandleRoomChange); }

void PushBlock::OnEnable() { m_previousPosition.reset(); }

void PushBlock::OnDisable() { m_previousPosition.reset(); }

void PushBlock::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  if (Object().Layer() != QuibLayers::_doodadsCollide) Object().SetLayer(QuibLayers::_doodadsCollide);
  // The controller must be found before the velocity is cleared, because SetVelocity does nothing
  // without one.
  if (m_controller.Get() == nullptr) m_controller = engine::Ref<BaseController>(Object().GetComponent<BaseController>());
  SetVelocity({0.0f, 0.0f});
  if (m_movingPlatform.Get() == nullptr)
    m_movingPlatform = engine::Ref<IMovingPlatform>(Object().GetComponent<IMovingPlatform>());
  // Old routines stop first, so a block initialised again keeps a single loop.
  StopAllRoutines();
  StartRoutine(AfterStepLoop(), "AfterStepLoop");
  m_previousPosition.reset();
  m_initializedFrame = engine::Time::frameCount();
  m_initialized = true;
}

void PushBlock::Deactivate() {
  m_previousPosition.reset();
  m_initialized = false;
  Doodad::Deactivate();
}

// --- motion ---

engine::Vec2 PushBlock::velocity() const {
  const BaseController* c = m_controller.Get();
  return c != nullptr ? c->velocity() : engine::Vec2{};
}

void PushBlock::SetVelocity(engine::Vec2 value) {
  if (BaseController* c = m_controller.Get()) c->SetVelocity(value);
}

void PushBlock::FixedUpdate() {
  // No pause test: a block falls on during a pause.
  BaseController* c = m_controller.Get();
  if (c == nullptr) return;
  engine::Vec2 v = c->velocity();
  // Landing drops the gathered fall speed, then one step of gravity is added back: with gravity
  // -10 and a step of 0.02, a resting block gets -0.2 and not a growing speed.
  if (c->hitBelow()) v.y = 0.0f;
  const engine::Vec3 g = engine::Physics::Gravity();
  v += engine::Vec2{g.x, g.y} * engine::Time::fixedDeltaTime();
  c->SetVelocity(v);   // the controller moves the block by it in its own step
}

engine::Routine PushBlock::AfterStepLoop() {
  for (;;) {
    co_await engine::AfterPhysicsStep();
    // Nothing is recorded while disabled, and enabling starts from an empty position, so a jump
    // made meanwhile is not passed to riders.
    if (!IsEnabled()) continue;
    const engine::Vec3 now = GetTransform().Position();
    if (m_previousPosition) {
      if (IMovingPlatform* platform = m_movingPlatform.Get())
        platform->MoveCharacters({now.x - m_previousPosition->x, now.y - m_previousPosition->y});
    }
    m_previousPosition = now;
  }
}

// --- returning to the pool ---

void PushBlock::DoUpdate() {
  // A recorded position means a physics step has passed since initialisation.
  if (!m_initialized || !m_previousPosition || m_isOlmuck) return;
  // Outside a level, or before its first room, there is no room to fall out of.
  const IUniverse* universe = IUniverse::instance();
  const IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  if (room == nullptr) return;
  // With the room's lower edge at -10, the block goes back once it is below -12.
  if (GetTransform().Position().y < room->bounds().Min().y - FALL_OUT_DEPTH) ReturnItself();
}

void PushBlock::HandleRoomChange(const RoomChangeEvent&) {
  if (!m_initialized || m_isOlmuck || !Object().IsActiveInHierarchy()) return;
  // A block set up together with the room change (spawned with the new room) stays.
  if (engine::Time::frameCount() > m_initializedFrame + 2) ReturnItself();
}

void PushBlock::ReturnItself() {
  engine::Log::Info("Push block is returning itself.", &Object());
  TemplatePool::Return(this);
}

// --- sound and weight ---

void PushBlock::SetQuibIsCurrentlyMoving(bool value) {
  // Repeated calls with the same value leave the sound alone.
  if (value == m_quibIsCurrentlyMoving) return;
  m_quibIsCurrentlyMoving = value;
  OvAudioSource* sfx = m_pushSfx.Get();
  if (sfx == nullptr) return;
  if (value) sfx->Play();
  else sfx->Pause();
}

int PushBlock::HeroWeightOn(const std::vector<engine::RaycastHit>& hits) const {
  for (const engine::RaycastHit& hit : hits) {
    if (hit.collider == nullptr) continue;
    const IQuib* quib = hit.collider->Object().GetComponentInParent<IQuib>(true);
    // Level 0 gives 1, so 0 stays free to mean no hero.
    if (quib != nullptr) return quib->level() + 1;
  }
  return 0;
}

int PushBlock::weight() {
  const BaseController* c = m_controller.Get();
  const engine::Collider* collider = c != nullptr ? c->collider() : nullptr;
  if (collider == nullptr) return 1;
  const engine::Bounds b = collider->GetBounds();
  const float y = b.Max().y + WEIGHT_RAY_MARGIN;
  // For a block from x 2 to 4 the ray runs from 1.75 to 4.25, a length of 2.5; the second ray
  // covers the same span backwards.
  const float length = 2.0f * b.extents.x + 2.0f * WEIGHT_RAY_MARGIN;
  const std::uint32_t mask = QuibLayers::QUIB_CONTROLLER_MASK;
  engine::Physics::RaycastAll({b.Min().x - WEIGHT_RAY_MARGIN, y, 0.0f}, {1, 0, 0}, m_weightHits, length, mask);
  if (const int w = HeroWeightOn(m_weightHits)) return w;
  engine::Physics::RaycastAll({b.Max().x + WEIGHT_RAY_MARGIN, y, 0.0f}, {-1, 0, 0}, m_weightHits, length, mask);
  if (const int w = HeroWeightOn(m_weightHits)) return w;
  return 1;
}

}  // namespace game
