/*
 * Runs a vent's on/off cycle and keeps, per vent type, a shared list of the vents whose steam
 * touches the hero. OnInit reads the parameters, makes a fresh column at the spawn point and
 * starts the cycle, at once or, when an activation id is set, on that event. SetIsOn switches
 * column, effect and sound together. Contact travels the other way: the column's callback adds
 * this vent to the shared list or removes it, and the hooks for the first and last contact fire
 * from there.
 */
#include "objects/vents/base_vent.h"

#include <algorithm>

#include "core/base/game_time.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "framework/events/pause_event.h"
#include "hero/quib.h"
#include "objects/logic/timed_on_off_parameter.h"
#include "objects/pickups/transform_parameter.h"
#include "objects/vents/base_steam.h"
#include "objects/vents/vent_registry.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/ov_audio_source.h"

namespace game {

void BaseVent::Fields(engine::FieldSink& f) {
  f.Add("m_steamEffect", m_steamEffect);
  f.Add("m_steamColliderTemplate", m_steamColliderTemplate);
  f.Add("m_steamSpawnPoint", m_steamSpawnPoint);
  f.Add("m_steamEffectCollisionLocation", m_steamEffectCollisionLocation);
  f.Add("audioSource", audioSource);
}

std::optional<DoodadParameterTypes> BaseVent::doodadParameterTypes() {
  std::optional<DoodadParameterTypes> types = Doodad::doodadParameterTypes();
  types = DoodadParameters::CombineTypes(types, std::type_index(typeid(DelayParameter)));
  types = DoodadParameters::CombineTypes(types, std::type_index(typeid(TimedOnOffParameter)));
  types = DoodadParameters::CombineTypes(types, std::type_index(typeid(ActiveDeactiveEventIdDoodadParameter)));
  return DoodadParameters::CombineTypes(types, std::type_index(typeid(TransformParameter)));
}

Quib* BaseVent::quib() { return Quib::instance(); }

const std::string& BaseVent::ventType() {
  // Filled on first use, so the registry key is available even before OnInit has run.
  if (m_ventType.empty()) m_ventType = GetVentType();
  return m_ventType;
}

void BaseVent::ReadParameters() {
  // The delay and both ids are reset when their parameter is absent, so initialising again does
  // not carry over old ones.
  const DelayParameter* d = GetParameter<DelayParameter>();
  delay = d != nullptr ? d->delayTime() : 0.0f;
  // Without a timing a vent stays on once started; the phase lengths then keep their defaults.
  const TimedOnOffParameter* timing = GetParameter<TimedOnOffParameter>();
  alwaysOn = timing == nullptr || timing->alwaysOn();
  if (timing != nullptr) {
    onDuration = timing->onTime();
    offDuration = timing->offTime();
  }
  const ActiveDeactiveEventIdDoodadParameter* ids = GetParameter<ActiveDeactiveEventIdDoodadParameter>();
  activateEventId = ids != nullptr ? ids->activeEventId() : std::string();
  deactivateEventId = ids != nullptr ? ids->deactiveEventId() : std::string();
}

void BaseVent::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  m_ventType = GetVentType();
  ReadParameters();
  // A cycle from an earlier initialisation must not go on switching while the column is replaced.
  StopAllRoutines();
  // Only a timed vent needs an on time of at least 1. One that fails gets no new column and starts
  // no cycle.
  if (!alwaysOn && onDuration < 1.0f) {
    engine::Log::Error("On Time can't be less than 1!", &Object());
    return;
  }

  // A room activated again initialises its vents again: the old column goes, the made spawn point stays.
  if (BaseSteam* old = m_steam.Get()) engine::DestroyNow(&old->Object());
  m_steam.Reset();
  // The assigned point wins, then the one made earlier; only when both are missing is a new one
  // created, offset from the vent by direction().
  engine::SceneObject* spawnPoint = m_steamSpawnPoint.Get();
  if (spawnPoint == nullptr) spawnPoint = m_madeSpawnPoint.Get();
  if (spawnPoint == nullptr) {
    spawnPoint = &engine::SceneObject::Create(m_ventType + "SpawnPoint", &Object());
    const engine::Vec2 d = direction();
    spawnPoint->GetTransform().SetPosition(GetTransform().Position() + engine::Vec3{d.x, d.y, 0.0f});
    m_madeSpawnPoint = engine::Ref<engine::SceneObject>(*spawnPoint);
  }
  const engine::Transform& at = spawnPoint->GetTransform();
  if (engine::SceneObject* column = engine::Instantiate(m_steamColliderTemplate.Get(), at.Position(), at.Rotation())) {
    column->GetTransform().SetParent(&spawnPoint->GetTransform(), true);
    if (BaseSteam* steam = column->GetComponent<BaseSteam>()) {
      m_steam = engine::Ref<BaseSteam>(*steam);
      // The callback looks the vent up through a Ref at each call, so a message that arrives after
      // the vent is gone is dropped.
      const engine::Ref<BaseVent> self(*this);
      steam->Init(direction(), [self](bool triggering) {
        if (BaseVent* vent = self.Get()) vent->HandleSteamTriggered(triggering);
      });
    } else {
      engine::Log::Error("Vent '" + Object().Name() + "': m_steamColliderTemplate has no steam column", &Object());
    }
  } else {
    engine::Log::Error("Vent '" + Object().Name() + "': m_steamColliderTemplate is missing", &Object());
  }

  // Starts from a known off state, so the toggle loop's first inversion switches the vent on.
  SetIsOn(false);
  // With an activation id the vent stays off until HandleIdEvent starts it.
  if (activateEventId.empty()) StartCycle();
  SetSteamVfxCollisionTransform();
}

void BaseVent::OnEnable() {
  Doodad::OnEnable();
  if (m_listening) return;
  EventBus::instance().AddListener<IdEvent>(*this, &BaseVent::HandleIdEvent);
  EventBus::instance().AddListener<PauseEvent>(*this, &BaseVent::HandlePauseEvent);
  m_listening = true;
}

void BaseVent::OnDisable() {
  HandleDisable();
  Doodad::OnDisable();
}

void BaseVent::HandleDisable() {
  // The flag pairs each removal with one registration, so a repeated call does nothing.
  if (!m_listening) return;
  EventBus::instance().RemoveListener<IdEvent>(*this, &BaseVent::HandleIdEvent);
  EventBus::instance().RemoveListener<PauseEvent>(*this, &BaseVent::HandlePauseEvent);
  m_listening = false;
}

// A call from outside cancels any pending delay or cycle, so an event that switches the vent off
// is not undone by the next phase.
void BaseVent::SetIsOn(bool value, bool fromToggleLoop) {
  // The delay and the cycle run one at a time, so the loop making this change has nothing to cancel.
  if (!fromToggleLoop) StopAllRoutines();
  m_isOn = value;
  if (BaseSteam* steam = m_steam.Get()) steam->SetIsRunning(value);
  OvAnim* effect = m_steamEffect.Get();
  OvAudioSource* sound = audioSource.Get();
  if (value) {
    if (effect != nullptr) effect->Play();
    if (sound != nullptr) sound->Play();
  } else {
    if (effect != nullptr) effect->Stop();
    if (sound != nullptr) sound->Stop();
  }
}

void BaseVent::StartCycle() {
  // A repeated activation event begins the delay afresh instead of running two loops side by side.
  StopAllRoutines();
  if (alwaysOn) StartRoutine(DelayThenOn(), "DelayThenOn");
  else StartRoutine(DelayThenToggleLoop(), "DelayThenToggleLoop");
}

// Counts game time frame by frame; zero or less ends without waiting. A delay of 0.05 with frames
// of 0.02 ends after three frames, when the sum is 0.06.
engine::Routine BaseVent::Delay(float seconds) {
  float sum = 0.0f;
  while (sum < seconds) {
    sum += GameTime::deltaTime();
    co_await engine::NextFrame();
  }
}

engine::Routine BaseVent::DelayThenOn() {
  co_await Delay(delay);
  SetIsOn(true, true);
}

engine::Routine BaseVent::DelayThenToggleLoop() {
  co_await Delay(delay);
  float sum = 0.0f;
  float phase = 0.0f;
  // Flips the vent and starts timing the phase just entered. Time by which the old phase overran
  // is dropped, not carried over.
  auto invert = [&] {
    SetIsOn(!m_isOn, true);
    sum = 0.0f;
    phase = m_isOn ? onDuration : offDuration;
  };
  invert();
  // A phase of no length (an off time of 0) ends in the frame it began.
  if (sum >= phase) invert();
  // Time is added before the wait and tested after it: with 2 on, 1 off and frames of 0.5, the
  // vent is on for four frames and off for two.
  for (;;) {
    sum += GameTime::deltaTime();
    co_await engine::NextFrame();
    if (sum >= phase) {
      invert();
      // With an off time of 0 the vent goes off and on within one frame, which restarts effect and
      // sound and makes the column grow from a fresh box.
      if (sum >= phase) invert();
    }
  }
}

void BaseVent::HandleIdEvent(const IdEvent& e) {
  // Activation is tested first, so if both ids are equal the event starts the cycle.
  if (!activateEventId.empty() && e.eventId() == activateEventId) {
    StartCycle();
  } else if (!deactivateEventId.empty() && e.eventId() == deactivateEventId) {
    SetIsOn(false);
  }
}

void BaseVent::HandlePauseEvent(const PauseEvent& e) {
  if (OvAnim* effect = m_steamEffect.Get()) effect->Pause(e.paused());
}

// Asks about the whole vent type; personalSteamIsTriggeringQuib asks about this vent's own column.
bool BaseVent::isTriggeringQuib() { return VentRegistry::Current().IsTouching(ventType()); }

bool BaseVent::personalSteamIsTriggeringQuib() const {
  const BaseSteam* steam = m_steam.Get();
  return steam != nullptr && steam->isTriggeringQuib();
}

void BaseVent::HandleSteamTriggered(bool triggering) {
  if (triggering) AddToSteamTrackerDictionary();
  else RemoveFromSteamTrackerDictionary();
}

void BaseVent::AddToSteamTrackerDictionary() {
  // Read before the vent is added, so a second vent that joins an existing contact does not raise
  // the start hook again.
  const bool wasTouching = isTriggeringQuib();
  VentRegistry::Current().ListFor(ventType()).emplace_back(*this);
  // The column stores its flag before calling back, so this pass keeps the entry just added and
  // drops those gone or no longer touching.
  CleanList();
  if (!wasTouching && isTriggeringQuib()) OnAnyStartedTriggeringQuib();
}

void BaseVent::RemoveFromSteamTrackerDictionary() {
  VentRegistry::List& list = VentRegistry::Current().ListFor(ventType());
  const engine::Ref<BaseVent> self(*this);
  if (const auto it = std::find(list.begin(), list.end(), self); it != list.end()) list.erase(it);
  CleanList();
  // With two vents touching the hero, the first to let go leaves the other in the list, so the
  // hook waits for the second.
  if (!isTriggeringQuib()) OnAllStoppedTriggeringQuib();
}

void BaseVent::CleanList() {
  VentRegistry::List& list = VentRegistry::Current().ListFor(ventType());
  // Walks backwards, so erasing an entry does not shift those still to be tested.
  for (std::size_t i = list.size(); i-- > 0;) {
    const BaseVent* vent = list[i].Get();
    if (vent == nullptr || !vent->personalSteamIsTriggeringQuib()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::string BaseVent::GetDirectionName(engine::Vec2 axis) {
  // Strict comparisons let ties keep the earlier candidate in the order up, down, right, left:
  // (0.7, 0.7) gives "up", (-0.8, 0.6) gives "left".
  const float up = axis.y, down = -axis.y, right = axis.x, left = -axis.x;
  std::string best = "up";
  float most = up;
  if (down > most) {
    best = "down";
    most = down;
  }
  if (right > most) {
    best = "right";
    most = right;
  }
  if (left > most) best = "left";
  return best;
}

std::string BaseVent::GetTransformUpDirection() const { return GetDirectionName(GetTransform().Up().XY()); }
std::string BaseVent::GetTransformRightDirection() const { return GetDirectionName(GetTransform().Right().XY()); }

int BaseVent::columnBlockingLayers() const {
  const BaseSteam* steam = m_steam.Get();
  // Without a column this returns the same mask as the default in BaseSteam, so the two have to be
  // changed together.
  return steam != nullptr ? steam->blockingLayers : (1 << 10) | (1 << 16);
}

void BaseVent::PlaceEffectAnchor(engine::Vec3 point, std::optional<engine::Vec3> normal) {
  engine::SceneObject* anchor = m_steamEffectCollisionLocation.Get();
  if (anchor == nullptr) return;
  anchor->GetTransform().SetPosition(point);
  // Without a normal the anchor moves but keeps its present orientation.
  if (normal) anchor->GetTransform().SetUp(*normal);
}

}  // namespace game
