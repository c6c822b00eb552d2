/*
 * Detects the hero crossing the trigger's vertical centre line and ends the level. Entering
 * records his side and arms the warp, each stay callback compares his present side with the
 * recorded one, and leaving disarms it. A change of side while armed runs BitStreamQuib.
 */
#include "objects/pickups/warp_point.h"

#include "core/contracts/i_quib.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "presentation/audio/ov_audio_source.h"

namespace game {

void WarpPoint::Fields(engine::FieldSink& f) {
  f.Add("audioPlayer", audioPlayer);
  f.Add("m_quibInTrigger", m_quibInTrigger);
  f.Add("m_quibLeftOfTrigger", m_quibLeftOfTrigger);
}

void WarpPoint::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  if (OvAudioSource* audio = audioPlayer.Get()) audio->Play();
}

bool WarpPoint::IsQuib(engine::Collider& other) { return other.Object().GetComponent<IQuib>() != nullptr; }

bool WarpPoint::IsLeftOfTrigger(engine::Collider& other) const {
  // A position exactly on the line counts as left: with the trigger at x = 10, a hero who entered
  // at 9 is still left at 10 and has crossed at 10.1.
  return other.Object().GetTransform().Position().x <= GetTransform().Position().x;
}

void WarpPoint::OnTriggerEnter(engine::Collider& other) {
  if (!IsQuib(other)) return;
  m_quibLeftOfTrigger = IsLeftOfTrigger(other);
  m_quibInTrigger = true;
}

void WarpPoint::OnTriggerStay(engine::Collider& other) {
  if (!m_quibInTrigger || !IsQuib(other)) return;
  if (IsLeftOfTrigger(other) != m_quibLeftOfTrigger) BitStreamQuib();
}

void WarpPoint::OnTriggerExit(engine::Collider& other) {
  if (IsQuib(other)) m_quibInTrigger = false;
}

engine::Vec3 WarpPoint::warpPosition() const { return GetTransform().Position(); }

void WarpPoint::BitStreamQuib() {
  if (OvAudioSource* audio = audioPlayer.Get()) audio->Stop();
  // Disarmed before the event goes out, so a later stay callback cannot end the level a second
  // time.
  m_quibInTrigger = false;
  EventBus::instance().Raise(LevelEndReachedEvent());
  if (Quib* quib = Quib::instance()) {
    if (QuibMovementController* movement = quib->quibMovementController()) movement->BitStreamed();
  }
  // Being disarmed is not enough, since a new enter would arm the warp again; the disabled
  // collider prevents that.
  if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

}  // namespace game
