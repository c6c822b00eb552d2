/*
 * Drives a detector pop-up shown on the hero: the first attach instantiates it from a template,
 * and the bool on its animator is both what the player sees and what detecting() reads back.
 * AttachDetector raises m_detectorActive, and the default quit-to-map and level-end handlers lower
 * it again, so subclasses test that flag before they search. Bus registration starts on enable and
 * ends on destruction, and m_listening keeps the two paired.
 */
#include "economy/effects/detector_item.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/animator.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void DetectorItem::Fields(engine::FieldSink& f) {
  f.Add("m_detectorPopupAnimTemplate", m_detectorPopupAnimTemplate);
  f.Add("m_detectorAudio", m_detectorAudio);
}

void DetectorItem::Start() { m_detectorActive = false; }

void DetectorItem::OnEnable() { Listen(true); }

// The listeners stay while the detector is only disabled (the hero's object switched off for a room
// change): it is its destruction that must leave the bus.
void DetectorItem::OnDisable() {}

void DetectorItem::OnDestroy() { Listen(false); }

void DetectorItem::Listen(bool on) {
  // Enabling can happen many times while disabling removes nothing, so without this test each
  // re-enable would register the four handlers again.
  if (on == m_listening) return;
  EventBus& bus = EventBus::instance();
  if (on) {
    bus.AddListener<RoomChangeEvent>(*this, &DetectorItem::HandleRoomChange);
    bus.AddListener<QuitToMapEvent>(*this, &DetectorItem::HandleQuitToMap);
    bus.AddListener<LevelEndReachedEvent>(*this, &DetectorItem::HandleLevelComplete);
    bus.AddListener<QuibDeathEvent>(*this, &DetectorItem::HandleQuibDeath);
  } else {
    // These removals mirror the additions above one for one; an event added to the first branch
    // alone would stay registered after destruction.
    bus.RemoveListener<RoomChangeEvent>(*this, &DetectorItem::HandleRoomChange);
    bus.RemoveListener<QuitToMapEvent>(*this, &DetectorItem::HandleQuitToMap);
    bus.RemoveListener<LevelEndReachedEvent>(*this, &DetectorItem::HandleLevelComplete);
    bus.RemoveListener<QuibDeathEvent>(*this, &DetectorItem::HandleQuibDeath);
  }
  m_listening = on;
}

void DetectorItem::AttachDetector() {
  // The pop-up is built only while no animator is held, so a repeated use goes straight to the
  // activation below.
  if (m_detectorAnimator.Get() == nullptr && m_detectorPopupAnimTemplate) {
    if (engine::SceneObject* popup = engine::Instantiate(m_detectorPopupAnimTemplate, &Object())) {
      popup->GetTransform().SetLocalPosition({});
      m_detectorAnimator = engine::Ref<engine::Animator>(popup->GetComponentInChildren<engine::Animator>(true));
    }
  }
  if (m_detectorAnimator.Get() == nullptr) {
    // Nothing to show the find with: a detector without its pop-up does nothing rather than read one.
    if (!m_warnedNoPopup) {
      m_warnedNoPopup = true;
      engine::Log::Warning("DetectorItem " + Object().Name() + " has no pop-up template with an animator; it detects nothing",
                           &Object());
    }
    return;
  }
  // The flag goes up before the hook runs, because VillagerDetector's hook calls Check, which
  // returns at once while the flag is down.
  m_detectorActive = true;
  OnDetectorAttached();
}

bool DetectorItem::detecting() const {
  engine::Animator* animator = m_detectorAnimator.Get();
  return animator != nullptr && animator->GetBool(_detectorAnimatorParameterName);
}

void DetectorItem::SetDetecting(bool detect) {
  if (engine::Animator* animator = m_detectorAnimator.Get()) animator->SetBool(_detectorAnimatorParameterName, detect);
}

void DetectorItem::PlayDetectedSound() const {
  if (m_detectorAudio) AudioManager::PlayOneShot(m_detectorAudio);
}

}  // namespace game
