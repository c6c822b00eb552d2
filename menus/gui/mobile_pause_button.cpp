/*
 * Turns clicks on a HUD button into GuiEvents for the pause menu, and switches the button's
 * collider as the game's state changes. Pause, level-end and gui events arrive over the event bus
 * between OnEnable and OnDisable, while the scene-loaded connection is made once in Awake. OnClick
 * does not rely on the collider alone: it asks the GameplayManager for the current pause state
 * before it raises anything.
 */
#include "menus/gui/mobile_pause_button.h"

#include "engine/core/engine.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/gui_event.h"
#include "framework/events/pause_event.h"
#include "framework/places/pixel_places.h"
#include "presentation/ui/ov_ui_btn.h"
#include "world/gameplay_manager.h"

namespace game {

void MobilePauseButton::Awake() {
  m_btn = engine::Ref<OvUIBtn>(Object().GetComponent<OvUIBtn>());
  // The handler holds a Ref instead of a bare this, so it can check that the button still exists
  // when a scene finishes loading.
  const engine::Ref<MobilePauseButton> self(*this);
  m_sceneLoaded = engine::Engine::Current().Scenes().sceneLoaded.Connect(
      *this, [self](engine::Scene& scene, int, engine::LoadMode) {
        MobilePauseButton* button = self.Get();
        if (button != nullptr && scene.BuildIndex() == PixelPlaces::GAMEPLAY()->sceneIx())
          button->SetColliderEnabled(true);
      });
}

void MobilePauseButton::OnEnable() {
  // The flag pairs each subscription with one removal, so a repeated enable cannot make one click
  // or event arrive twice.
  if (m_listening) return;
  if (OvUIBtn* btn = m_btn.Get()) btn->Clicked().Add(*this, &MobilePauseButton::OnClick);
  EventBus& bus = EventBus::instance();
  bus.AddListener<PauseEvent>(*this, &MobilePauseButton::OnPause);
  bus.AddListener<LevelEndReachedEvent>(*this, &MobilePauseButton::OnLevelEnd);
  bus.AddListener<GuiEvent>(*this, &MobilePauseButton::OnGuiEvent);
  m_listening = true;
}

void MobilePauseButton::OnDisable() {
  if (!m_listening) return;
  if (OvUIBtn* btn = m_btn.Get()) btn->Clicked().Remove(*this, &MobilePauseButton::OnClick);
  EventBus& bus = EventBus::instance();
  bus.RemoveListener<PauseEvent>(*this, &MobilePauseButton::OnPause);
  bus.RemoveListener<LevelEndReachedEvent>(*this, &MobilePauseButton::OnLevelEnd);
  bus.RemoveListener<GuiEvent>(*this, &MobilePauseButton::OnGuiEvent);
  m_listening = false;
}

void MobilePauseButton::SetColliderEnabled(bool enabled) {
  if (auto* collider = Object().GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

void MobilePauseButton::OnPause(const PauseEvent& e) {
  SetColliderEnabled(!e.paused());
  // Only an unpause moves the time that OnClick's guard counts from.
  if (!e.paused()) m_lastUnpausedTime = engine::Time::realTime();
}

void MobilePauseButton::OnLevelEnd(const LevelEndReachedEvent&) { SetColliderEnabled(false); }

void MobilePauseButton::OnGuiEvent(const GuiEvent& e) {
  // For these two shops OPEN turns the collider off and any other command turns it on; events for
  // other menus change nothing here.
  if (e.name() != GuiEvent::Names::Merchant && e.name() != GuiEvent::Names::Blacksmith) return;
  SetColliderEnabled(e.command() != GuiEvent::Command::OPEN);
}

void MobilePauseButton::OnClick() {
  GameplayManager* manager = GameplayManager::instance();
  if (manager == nullptr) return;
  // After an unpause at 10.0 s, clicks up to and including 10.2 s are dropped and one at 10.3 s
  // counts.
  if (engine::Time::realTime() <= m_lastUnpausedTime + UNPAUSE_GUARD) return;
  const PauseEvent& state = manager->pauseData();
  if (!state.paused()) {
    EventBus::instance().Raise(GuiEvent(GuiEvent::Names::PauseMenu, GuiEvent::Command::OPEN, true));
  } else if (state.pauseQuib()) {
    EventBus::instance().Raise(GuiEvent(GuiEvent::Names::PauseMenu, GuiEvent::Command::CLOSE, false));
  }
  // Paused without the hero (a shop, a room change): the button does nothing.
}

}  // namespace game
