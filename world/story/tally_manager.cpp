/*
 * Starts the level-end tally: the level-end event enables the state machine on this object, tops
 * up the hero's health and then sends the machine its first event. Awake finds the machine and the
 * button before either is needed. The event is heard only between OnEnable and OnDisable, while
 * the button's handler stays from Awake to OnDestroy, so a click still counts while this component
 * is disabled.
 */
#include "world/story/tally_manager.h"

#include "core/combat/health_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/places/pixel_places.h"
#include "hero/quib.h"
#include "presentation/ui/ov_widget_btn.h"

namespace game {

void TallyManager::Fields(engine::FieldSink& f) { f.Add("m_continueButton", m_continueButton); }

void TallyManager::Awake() {
  m_tallyFsm = Object().GetComponent<engine::Fsm>();
  if (OvWidgetBtn* button = m_continueButton.Get()) button->Clicked().Add(*this, &TallyManager::HandleContinueButtonClicked);
}

void TallyManager::OnEnable() { EventBus::instance().AddListener(*this, &TallyManager::HandleLevelEndReached); }

void TallyManager::OnDisable() { EventBus::instance().RemoveListener(*this, &TallyManager::HandleLevelEndReached); }

void TallyManager::OnDestroy() {
  if (OvWidgetBtn* button = m_continueButton.Get())
    button->Clicked().Remove(*this, &TallyManager::HandleContinueButtonClicked);
}

void TallyManager::HandleLevelEndReached(const LevelEndReachedEvent&) { StartTally(); }

void TallyManager::StartTally() {
  engine::Log::Info("Tally started");
  engine::Fsm* fsm = m_tallyFsm.Get();
  // Enabling comes first and the event last, so the health is already filled when the graph moves
  // on.
  if (fsm != nullptr) fsm->SetEnabled(true);
  // The hero's own heal is refused once the level is cleared, so the tally fills his health controller
  // directly, by exactly what is missing.
  Quib* quib = Quib::instance();
  HealthController* health = quib != nullptr ? quib->healthController() : nullptr;
  if (health != nullptr) {
    // With a maximum of 5 and 3 left, the heal is 2; at full health Heal is not called.
    const float missing = health->maxHealth() - health->currentHealth();
    if (missing > 0.0f) health->Heal(missing);
  } else {
    engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] TallyManager on " + Object().Name() +
                         ": there is no hero to heal");
  }
  // Sent even when no hero was found: that costs a warning, not the tally.
  if (fsm != nullptr) fsm->SendEvent("FINISHED");
  else engine::Log::Warning("TallyManager on " + Object().Name() + " has no state machine to run the tally");
}

void TallyManager::HandleContinueButtonClicked() {
  engine::Log::Info("Tally continue pressed");
  engine::Engine::Current().Scenes().LoadScene(PixelPlaces::MAP()->sceneIx());
}

}  // namespace game
