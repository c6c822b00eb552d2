/*
 * Gives one heart piece on the hero's touch and remembers it by id in the doodad history. The
 * trigger handler lets the hero alone through, OnQuibTriggerEnter does the taking, and
 * m_isCollected guards against a second one. On initialisation a used id restores the taken state
 * without sound, item or event.
 */
#include "objects/pickups/heart_piece.h"

#include "core/base/doodad_history_data.h"
#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "core/contracts/i_quib.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void HeartPiece::Fields(engine::FieldSink& f) {
  f.Add("animator", animator);
  f.Add("spawnParameter", spawnParameter);
  f.Add("collectedParameter", collectedParameter);
  f.Add("broadcastEvent", broadcastEvent);
  f.Add("collectSfx", collectSfx);
  f.Add("m_isCollected", m_isCollected);
}

void HeartPiece::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Doodad::OnInit(parameters);
  if (engine::Animator* a = animator.Get(); a != nullptr && !spawnParameter.empty()) a->SetTrigger(spawnParameter);
  // A room built anew (every entry and every revival in instantiate mode) must not give the piece twice.
  if (DoodadHistoryData* history = doodadHistory(); history != nullptr && history->HasBeenUsed(id())) {
    // Set directly, because SetIsCollected would play the pickup sound each time the room is
    // rebuilt.
    m_isCollected = true;
    ShowCollected();
  }
}

void HeartPiece::OnTriggerEnter(engine::Collider& other) {
  if (other.Object().GetComponent<IQuib>() == nullptr) return;
  OnQuibTriggerEnter();
}

void HeartPiece::SetIsCollected(bool value) {
  if (m_isCollected == value) return;
  m_isCollected = value;
  if (engine::Animator* a = animator.Get(); a != nullptr && !collectedParameter.empty()) a->SetBool(collectedParameter, value);
  if (collectSfx) AudioManager::PlayOneShot(collectSfx);
}

void HeartPiece::ShowCollected() {
  if (engine::Animator* a = animator.Get(); a != nullptr && !collectedParameter.empty()) a->SetBool(collectedParameter, true);
  if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void HeartPiece::OnQuibTriggerEnter() {
  if (m_isCollected) return;
  // The flag is set before the item and the event are given out, so a listener that leads back
  // here stops at the guard above.
  SetIsCollected(true);
  if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  // History and inventory are looked up separately: if one is missing, its step is skipped and the
  // rest still happens.
  if (DoodadHistoryData* history = doodadHistory()) history->RecordUse(id());
  if (IInventoryService* items = inventory()) items->AddItem(ItemIds::HEART_PIECE);
  // An empty id means none: raising it would fire whatever waits for "".
  if (!broadcastEvent.empty()) EventBus::instance().Raise(IdEvent(broadcastEvent));
}

}  // namespace game
