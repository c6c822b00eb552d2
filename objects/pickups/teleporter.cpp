/*
 * Moves the hero to another spot when he uses the door. OnInteract checks the engine-wide
 * TeleporterLock and, if enough time has passed, calls Warp and stamps the lock. InRange and Idle
 * tell the hero when this door becomes usable and when it stops being so.
 */
#include "objects/pickups/teleporter.h"

#include "core/contracts/i_quib.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "objects/pickups/transform_parameter.h"
#include "presentation/audio/audio_singleton.h"

namespace game {

void Teleporter::Fields(engine::FieldSink& f) { InteractiveDoodad::Fields(f); }

// Adds TransformParameter to the types that Doodad itself accepts.
std::optional<DoodadParameterTypes> Teleporter::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(TransformParameter)));
}

void Teleporter::InRange() {
  // The flag lets SetCanInteract run only on the change from away to near, however often InRange
  // is called.
  if (m_inRange) return;
  m_inRange = true;
  if (IQuib* quib = IQuib::instance()) quib->SetCanInteract(this, true);
}

void Teleporter::Idle() {
  if (!m_inRange) return;
  m_inRange = false;
  if (IQuib* quib = IQuib::instance()) quib->SetCanInteract(this, false);
}

void Teleporter::OnInteract() {
  TeleporterLock& lock = engine::Engine::Current().Service<TeleporterLock>();
  const float now = engine::Time::time();
  // With a last use at 10.0, a try at 10.2 is refused and one at 10.4 passes. A refused try leaves
  // the stamp as it is, so repeated presses do not lengthen the wait.
  if (now > lock.lastDoorTime + _waitBetweenDoorUses) {
    Warp();
    lock.lastDoorTime = now;
  } else {
    engine::Log::Info("[" + engine::FormatFloat(now) + "] Not opening door because it was opened too recently.",
                      &Object());
  }
}

void Teleporter::Warp() {
  const TransformParameter* destination = GetParameter<TransformParameter>();
  Quib* quib = Quib::instance();
  if (destination == nullptr || quib == nullptr) return;
  // The room switch follows from the new position; the hero lands on the ground of the room he arrives in.
  if (QuibMovementController* movement = quib->quibMovementController()) movement->GoToGroundAtRoomChange();
  quib->GetTransform().SetPosition({destination->position.x, destination->position.y, 0.0f});
  if (AudioSingleton* sounds = AudioSingleton::instance()) sounds->PlaySound(AudioSingletonEnum::WarpOut, true);
}

}  // namespace game
