/*
 * Turns colliders coming and going into a press and a release, each with a sound, a clip and an id
 * to raise. The trigger calls and the sweep in DoUpdate change m_contacts first and then run
 * CheckPressure, which compares the list with m_pressedDown and acts only when the two disagree.
 * OnInit supplies the ids and the art that Sink and Rise use.
 */
#include "objects/logic/pressure_plate.h"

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

void PressurePlate::Fields(engine::FieldSink& f) {
  f.Add("m_artTemplate", m_artTemplate);
  f.Add("m_artParent", m_artParent);
  f.Add("m_riseClipName", m_riseClipName);
  f.Add("m_sinkClipName", m_sinkClipName);
  f.Add("m_stayPushed", m_stayPushed);
  f.Add("pressSfx", pressSfx);
  f.Add("releaseSfx", releaseSfx);
}

std::optional<DoodadParameterTypes> PressurePlate::doodadParameterTypes() {
  return DoodadParameterTypes{std::type_index(typeid(ActiveDeactiveEventIdDoodadParameter))};
}

void PressurePlate::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  // Every component counts here, not only the first of its class: the last one with an activate id wins,
  // and one without an activate id is skipped even when it names a deactivate id.
  if (parameters != nullptr) {
    for (DoodadParameters* p : *parameters) {
      const auto* ids = dynamic_cast<const ActiveDeactiveEventIdDoodadParameter*>(p);
      if (ids == nullptr || !IsId(ids->activeEventId())) continue;
      // Both ids come from the same component, so a later one also replaces the deactivate id,
      // even with an empty one: (a, b) followed by (c, empty) leaves c and empty.
      m_activateEventId = ids->activeEventId();
      m_deactivateEventId = ids->deactiveEventId();
    }
  }
  // Running OnInit again keeps the art already made instead of making a second one.
  if (!m_art) {
    m_art = MakeObjectArt(m_artTemplate.Get(), m_artParent.Get(), RealTimeText() + " PressurePlate has its art set up incorrectly.",
                         Object());
  }
}

void PressurePlate::OnTriggerEnter(engine::Collider& other) {
  m_contacts.Enter(other, &Object());
  CheckPressure();
}

void PressurePlate::OnTriggerExit(engine::Collider& other) {
  m_contacts.Exit(other, &Object());
  CheckPressure();
}

void PressurePlate::DoUpdate() {
  // Without this sweep a plate whose last collider vanished with no exit call would stay down
  // until the next trigger call.
  if (m_contacts.DropDead()) CheckPressure();
}

// With the hero and then a block entering, only the first entry sinks the plate; when the hero
// leaves, the block still loads it, and only the block's exit makes it rise.
void PressurePlate::CheckPressure() {
  const bool loaded = !m_contacts.empty();
  if (m_stayPushed) {
    if (!m_pressedDown && loaded) {
      Sink();
      // Set after Sink returns, so code that runs inside Sink still reads pressedDown() as false.
      m_pressedDown = true;
    }
  } else if (m_pressedDown) {
    if (!loaded) {
      Rise();
      m_pressedDown = false;
    }
  } else if (loaded) {
    Sink();
    m_pressedDown = true;
  }
}

void PressurePlate::Sink() {
  if (pressSfx) AudioManager::PlayOneShot(pressSfx);
  if (OvAnim* a = m_art.Get()) a->Play(m_sinkClipName);
  engine::Log::Info(RealTimeText() + " Sinking plate and firing event id " + m_activateEventId +
                    " if it is not null or empty.");
  RaiseId(m_activateEventId);
}

void PressurePlate::Rise() {
  if (releaseSfx) AudioManager::PlayOneShot(releaseSfx);
  engine::Log::Info(RealTimeText() + " Rising.");
  if (OvAnim* a = m_art.Get()) a->Play(m_riseClipName);
  RaiseId(m_deactivateEventId);
}

}  // namespace game
