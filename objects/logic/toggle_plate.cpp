/*
 * Swaps between two raised sides, changing side on release and not on press. The trigger calls and
 * the sweep in DoUpdate update m_contacts, then CheckPressure compares the load with
 * m_currentState and calls Sink or Rise. m_lastStateWasB remembers the side while the state is
 * Down, and it picks the clip and id for the release.
 */
#include "objects/logic/toggle_plate.h"

#include <typeindex>

#include "core/base/kinematics/real_time_text.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "objects/logic/level_logic.h"
#include "objects/logic/object_art.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void TogglePlate::Fields(engine::FieldSink& f) {
  f.Add("m_artTemplate", m_artTemplate);
  f.Add("m_artParent", m_artParent);
  f.Add("m_aRiseClipName", m_aRiseClipName);
  f.Add("m_bRiseClipName", m_bRiseClipName);
  f.Add("m_sinkClipName", m_sinkClipName);
  f.Add("m_aIdleClipName", m_aIdleClipName);
  f.Add("m_bIdleClipName", m_bIdleClipName);
  f.Add("pressSfx", pressSfx);
  f.Add("releaseSfx", releaseSfx);
}

std::optional<DoodadParameterTypes> TogglePlate::doodadParameterTypes() {
  return DoodadParameterTypes{std::type_index(typeid(TogglePlateParameter))};
}

void TogglePlate::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  // Without a TogglePlateParameter the members keep what they held, which on a first OnInit means
  // side A up and three empty ids.
  if (const TogglePlateParameter* p = GetParameter<TogglePlateParameter>()) {
    m_aStateUpEventId = p->aUpEventId();
    m_bStateUpEventId = p->bUpEventId();
    m_downEventId = p->downEventId();
    m_lastStateWasB = p->startOnB();
    m_currentState = m_lastStateWasB ? State::BUp : State::AUp;
  }
  if (!m_art) {
    m_art = MakeObjectArt(m_artTemplate.Get(), m_artParent.Get(),
                         RealTimeText() + " TogglePlate is missing its art template or art parent, so it has no art.",
                         Object());
  }
  // Stands outside the art check so that a repeated OnInit also shows the start side again.
  Play(m_lastStateWasB ? m_bIdleClipName : m_aIdleClipName);
}

void TogglePlate::OnTriggerEnter(engine::Collider& other) {
  m_contacts.Enter(other, &Object());
  CheckPressure();
}

void TogglePlate::OnTriggerExit(engine::Collider& other) {
  m_contacts.Exit(other, &Object());
  CheckPressure();
}

void TogglePlate::DoUpdate() {
  if (m_contacts.DropDead()) CheckPressure();
}

void TogglePlate::CheckPressure() {
  const bool loaded = !m_contacts.empty();
  if (m_currentState == State::Down && !loaded) {
    // The flip has to come before Rise, which reads the flag to choose its clip and id. Starting
    // on A, the flag stays false through the press, turns true on release and gives BUp; the next
    // release turns it back to false and gives AUp.
    m_lastStateWasB = !m_lastStateWasB;
    m_currentState = m_lastStateWasB ? State::BUp : State::AUp;
    Rise();
  } else if (m_currentState != State::Down && loaded) {
    // Set before Sink, so code that runs inside Sink already reads Down.
    m_currentState = State::Down;
    Sink();
  }
}

void TogglePlate::Sink() {
  if (pressSfx) AudioManager::PlayOneShot(pressSfx);
  Play(m_sinkClipName);
  engine::Log::Info(RealTimeText() + " Sinking plate and firing event id " + m_downEventId +
                    " if it is not null or empty.");
  RaiseId(m_downEventId);
}

void TogglePlate::Rise() {
  if (releaseSfx) AudioManager::PlayOneShot(releaseSfx);
  engine::Log::Info(RealTimeText() + " Rising.");
  Play(m_lastStateWasB ? m_bRiseClipName : m_aRiseClipName);
  RaiseId(m_lastStateWasB ? m_bStateUpEventId : m_aStateUpEventId);
}

void TogglePlate::Play(const std::string& clip) {
  // A plate without art skips its clips, but its sounds and ids still go out.
  if (OvAnim* a = m_art.Get()) a->Play(clip);
}

}  // namespace game
