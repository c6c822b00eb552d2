#include "world/gameplay_manager.h"

#include "engine/core/app/application.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"

namespace game {

void GameplayManager::Awake() {
  IGameplayManager::Install(*this);
  m_isPaused = PauseEvent(false, false);   // never raised: only the bus's records replace it
  engine::Time::SetTimeScale(1.0f);
  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void GameplayManager::Start() { Init(); }

void GameplayManager::Init() {
  if (!m_listening) {
    EventBus::instance().AddListener<PauseEvent>(*this, &GameplayManager::OnPause);
    m_listening = true;
  }
  engine::Time::SetTimeScale(1.0f);
  engine::Time::SetMaxDeltaTime(MAX_FRAME_DELTA);
}

void GameplayManager::Exit() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<PauseEvent>(*this, &GameplayManager::OnPause);
  m_listening = false;
}

void GameplayManager::OnDestroy() {
  Exit();
  IGameplayManager::Uninstall(*this);
}

void GameplayManager::OnPause(const PauseEvent& e) { m_isPaused = e; }

}  // namespace game
