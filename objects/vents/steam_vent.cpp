/*
 * Runs a vent that floats the hero with no separate column object. OnInit sets the first switch
 * time, DoUpdate refits the trigger box and flips the steam when that time passes, and the trigger
 * events record whether the hero is inside. Two effects follow from those two flags: ApplyModifier
 * changes his gravity on entry and on each flip, while FixedUpdate steers his vertical speed for
 * as long as both flags hold. Leaving, disabling and destroying all reset the gravity.
 */
#include "objects/vents/steam_vent.h"

#include <algorithm>
#include <limits>

#include "core/base/game_time.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "hero/status_effect_controller.h"
#include "objects/logic/timed_on_off_parameter.h"
#include "presentation/anim/ov_anim.h"

namespace game {

namespace {
/// Terrain and the colliding level objects end the steam.
constexpr std::uint32_t STEAM_BLOCKING_MASK = (1u << 10) | (1u << 16);
/// The ray's length where no room gives one.
constexpr float DEFAULT_LENGTH = 100.0f;

// Looks only at the collider's own object, so a collider on a child of the hero does not count.
bool IsQuib(const engine::Collider& other) { return other.Object().GetComponent<Quib>() != nullptr; }
}  // namespace

void SteamVent::Fields(engine::FieldSink& f) { f.Add("m_steamEffect", m_steamEffect); }

std::optional<DoodadParameterTypes> SteamVent::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(
      DoodadParameterTypes{std::type_index(typeid(TimedOnOffParameter)), std::type_index(typeid(DelayParameter))},
      Doodad::doodadParameterTypes());
}

void SteamVent::Awake() {
  Doodad::Awake();
  if (auto* box = GetComponent<engine::BoxCollider>()) {
    m_triggerArea = engine::Ref<engine::BoxCollider>(*box);
    return;
  }
  engine::Log::Warning(RealTimeText() + " SteamVent is missing a BoxCollider.", &Object());
  engine::Destroy(this);
}

void SteamVent::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  SetSteamOn(false);
  const DelayParameter* delay = GetParameter<DelayParameter>();
  // A negative delay counts as none. The steam starts off, so the first flip turns it on.
  m_timeToToggle = GameTime::gameTime() + std::max(0.0f, delay != nullptr ? delay->delayTime() : 0.0f);
  // Without a cycle the steam, once on, stays on: its next switch never comes.
  const TimedOnOffParameter* timing = GetParameter<TimedOnOffParameter>();
  const bool cycles = timing != nullptr && !timing->alwaysOn();
  m_onTime = cycles ? timing->onTime() : std::numeric_limits<float>::max();
  m_offTime = cycles ? timing->offTime() : 0.0f;
  ResizeTriggerArea();
}

void SteamVent::ResizeTriggerArea() {
  engine::BoxCollider* box = m_triggerArea.Get();
  // Empty when Awake found no collider, in which case there is nothing to fit.
  if (box == nullptr) return;
  float rayLength = DEFAULT_LENGTH;
  if (IUniverse* universe = IUniverse::instance())
    if (IPixelRoom* room = universe->activeRoom()) rayLength = room->bounds().Size().y;
  const engine::Vec3 up = GetTransform().Up();
  engine::RaycastHit hit;
  float length = rayLength;
  if (engine::Physics::Raycast(GetTransform().Position(), up, hit, rayLength, STEAM_BLOCKING_MASK))
    length = hit.distance - 0.5f;
  // The box starts half a unit above the vent. For an upright vent with a hit at distance 6, the
  // length is 5.5 and the centre 3.25, so it spans 0.5 to 6.
  box->SetCenter(up * (length / 2.0f + 0.5f));
  box->SetSize({2.0f, length, 255.0f});
}

void SteamVent::SetSteamOn(bool on) {
  m_steamIsOn = on;
  if (OvAnim* effect = m_steamEffect.Get()) {
    if (on) effect->Play();
    else effect->Stop();
  }
}

void SteamVent::DoUpdate() {
  ResizeTriggerArea();
  if (GameTime::gameTime() <= m_timeToToggle) return;
  SetSteamOn(!m_steamIsOn);
  // Adds to the planned time, not the current one, so a late frame does not shift the cycle: a
  // flip due at 10 and seen at 10.03 with an on time of 2 is followed by one at 12. The flag has
  // already flipped, so it selects the length of the phase now starting.
  m_timeToToggle += m_steamIsOn ? m_onTime : m_offTime;
  // A hero already inside gets no new enter event when the steam flips, so his gravity is updated
  // here.
  if (m_quibDetected) ApplyModifier();
}

void SteamVent::ApplyModifier() {
  Quib* quib = Quib::instance();
  StatusEffectController* effects = quib != nullptr ? quib->statusEffectController() : nullptr;
  if (effects == nullptr) return;
  const int form = quib->level();
  // Zero is written as well, so that switching off, or entering as the Bruiser, replaces an
  // earlier -1.
  effects->SetGravityModifier(_gravityModifierKey, m_steamIsOn && (form == 1 || form == 2) ? -1.0f : 0.0f);
}

void SteamVent::ResetModifier() {
  Quib* quib = Quib::instance();
  if (StatusEffectController* effects = quib != nullptr ? quib->statusEffectController() : nullptr)
    effects->SetGravityModifier(_gravityModifierKey, 0.0f);
}

void SteamVent::HandleQuibEnteredTrigger() {
  ApplyModifier();
  // Set even while the steam is off, so the flip that turns it on finds him.
  m_quibDetected = true;
}

void SteamVent::HandleQuibExitedTrigger() {
  ResetModifier();
  m_quibDetected = false;
}

void SteamVent::OnTriggerEnter(engine::Collider& other) {
  if (IsQuib(other)) HandleQuibEnteredTrigger();
}

void SteamVent::OnTriggerExit(engine::Collider& other) {
  if (IsQuib(other)) HandleQuibExitedTrigger();
}

void SteamVent::FixedUpdate() {
  if (!m_steamIsOn || !m_quibDetected) return;
  Quib* quib = Quib::instance();
  QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  BaseController* controller = movement != nullptr ? movement->controller() : nullptr;
  if (controller == nullptr) return;
  const int form = quib->level();
  if (form != 1 && form != 2) return;
  const float target = form == 1 ? 5.0f : 0.0f;
  engine::Vec2 v = controller->velocity();
  const float maxStep = 20.0f * GameTime::deltaTime();
  // Changes speed by at most 20 units per second squared and lands exactly on the target, without
  // overshoot. With a 0.02 s step the limit is 0.4: form 1 goes from -3 to -2.6, and from 4.8
  // straight to 5. Horizontal speed is left as it was.
  v.y = std::abs(target - v.y) <= maxStep ? target : v.y + (target > v.y ? maxStep : -maxStep);
  controller->SetVelocity(v);
}

void SteamVent::OnDisable() {
  ResetModifier();
  // After a later enable, neither the flips nor FixedUpdate act on him until a new enter event.
  m_quibDetected = false;
  Doodad::OnDisable();
}

void SteamVent::OnDestroy() {
  ResetModifier();
  Doodad::OnDestroy();
}

}  // namespace game
