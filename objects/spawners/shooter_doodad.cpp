/*
 * Runs the emission cycle as nested routines: activation starts a wait, then a loop that reaches
 * the virtual Spawn through AttemptSpawn. OnInit copies the settings out of the parameter
 * components into plain fields, which the routines read later. After that, id events from the
 * event bus drive the same SetActivated switch, and m_activated filters out repeats so that two
 * cycles do not run side by side.
 */
#include "objects/spawners/shooter_doodad.h"

#include <typeindex>

#include "core/base/game_time.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/scene/transform.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/logic/level_logic.h"
#include "presentation/contracts/i_quib_camera.h"

namespace game {

std::optional<DoodadParameterTypes> ShooterDoodad::doodadParameterTypes() {
  std::optional<DoodadParameterTypes> types = Doodad::doodadParameterTypes();
  for (const std::type_index t : {std::type_index(typeid(DelayParameter)), std::type_index(typeid(IntervalParameter)),
                                  std::type_index(typeid(ShootOnlyWhenSeenByCameraParameter)),
                                  std::type_index(typeid(ActiveDeactiveEventIdDoodadParameter)),
                                  std::type_index(typeid(RepeatableActionParameter))})
    types = DoodadParameters::CombineTypes(types, t);
  return types;
}

void ShooterDoodad::OnEnable() {
  // m_listening pairs one AddListener with one RemoveListener, so a repeated enable cannot make
  // the same event arrive twice.
  if (!m_listening) EventBus::instance().AddListener<IdEvent>(*this, &ShooterDoodad::OnIdEvent);
  m_listening = true;
}

void ShooterDoodad::OnDisable() {
  if (m_listening) EventBus::instance().RemoveListener<IdEvent>(*this, &ShooterDoodad::OnIdEvent);
  m_listening = false;
}

void ShooterDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  const IntervalParameter* intervalParameter = GetParameter<IntervalParameter>();
  const DelayParameter* delayParameter = GetParameter<DelayParameter>();
  const ActiveDeactiveEventIdDoodadParameter* ids = GetParameter<ActiveDeactiveEventIdDoodadParameter>();
  const RepeatableActionParameter* repeat = GetParameter<RepeatableActionParameter>();
  const ShootOnlyWhenSeenByCameraParameter* onScreen = GetParameter<ShootOnlyWhenSeenByCameraParameter>();
  interval = intervalParameter != nullptr ? intervalParameter->interval() : FALLBACK_INTERVAL;
  delay = delayParameter != nullptr ? delayParameter->delayTime() : 0.0f;
  activateEventId = ids != nullptr ? ids->activeEventId() : std::string();
  deactivateEventId = ids != nullptr ? ids->deactiveEventId() : std::string();
  repeating = repeat != nullptr ? repeat->repeatAction() : true;
  shootOnlyWhenOnScreen = onScreen != nullptr && onScreen->value();
  // A loop without a wait would emit every frame.
  if (repeating && intervalParameter != nullptr && interval <= 0.0f) interval = FALLBACK_INTERVAL;
  // Must stay last: with a delay of 0 the first emission happens inside this call and already
  // reads the fields set above.
  SetActivated(!IsId(activateEventId));
}

void ShooterDoodad::SetActivated(bool value) {
  if (value == m_activated) return;
  m_activated = value;
  if (value) {
    OnActivated();
  } else {
    OnDeactivated();
  }
}

void ShooterDoodad::OnIdEvent(const IdEvent& e) {
  // The activate id is tested first, so if both ids are the same the event only switches on. An
  // activate event during a running cycle changes nothing and does not restart the delay.
  if (IdMatches(activateEventId, e.eventId())) {
    SetActivated(true);
  } else if (IdMatches(deactivateEventId, e.eventId())) {
    SetActivated(false);
  }
}

bool ShooterDoodad::IsOnScreen() {
  IQuibCamera* camera = IQuibCamera::instance();
  if (camera == nullptr) return false;
  const engine::Bounds view = camera->cameraBounds();
  const engine::Vec3 p = GetTransform().Position();
  return view.Min().x < p.x && p.x < view.Max().x && view.Min().y < p.y && p.y < view.Max().y;
}

void ShooterDoodad::OnActivated() { StartRoutine(DelayThenSpawnLoop()); }

void ShooterDoodad::OnDeactivated() { StopAllRoutines(); }

void ShooterDoodad::AttemptSpawn() {
  // The loop has already reset its timer, so a skipped emission costs a whole interval: with 3 s,
  // one skipped at 3 s is next tried at about 6 s, even if the shooter comes into view at 4 s.
  if (shootOnlyWhenOnScreen && !IsOnScreen()) return;
  Spawn();
}

engine::Routine ShooterDoodad::DelayThenSpawnLoop() {
  co_await Delay(delay);
  // The interval is copied here, when the delay ends, so a later change to the field does not
  // reach the running loop; `repeating` is read again after each attempt.
  co_await SpawnLoop(interval);
}

engine::Routine ShooterDoodad::Delay(float seconds) {
  // The game clock stands still during a pause, so a pause does not count towards the delay.
  float elapsed = 0.0f;
  // A delay of 0 skips the loop without waiting a frame. With 1 s and frames of 0.25 s it waits
  // four frames.
  while (elapsed < seconds) {
    elapsed += GameTime::deltaTime();
    co_await engine::NextFrame();
  }
}

engine::Routine ShooterDoodad::SpawnLoop(float seconds) {
  float elapsed = 0.0f;
  AttemptSpawn();
  if (!repeating) co_return;
  while (true) {
    // Needs seconds above 0, which OnInit ensures for repeating shooters: at 0 this inner loop
    // would never reach the frame wait below. A long frame still emits once: 0.12 s against an
    // interval of 0.05 s gives one emission, not two.
    while (elapsed >= seconds) {
      // The remainder past the interval is dropped: emissions keep the interval from the last one.
      elapsed = 0.0f;
      AttemptSpawn();
      if (!repeating) co_return;
    }
    elapsed += GameTime::deltaTime();
    co_await engine::NextFrame();
  }
}

}  // namespace game
