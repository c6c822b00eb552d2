#pragma once

#include "core/base/i_gameplay_manager.h"
#include "engine/core/scene/component.h"
#include "framework/events/pause_event.h"

namespace game {

/// The gameplay scene's manager: it fixes the engine's time settings for play and keeps the pause state,
/// the last PauseEvent raised, which the game clock and every pausable part of the game poll. It installs
/// itself as IGameplayManager::instance() when it wakes and clears it when destroyed.
///
/// This is the part the clock needs; the loot manager, the projectile manager and the dialogue manager
/// reference come with the rest of the level flow.
class GameplayManager final : public engine::Component, public IGameplayManager {
public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The set-up of the first frame: listens to PauseEvent, time scale 1, maximum frame delta 0.05 s.
  void Init();
  /// Stops listening to PauseEvent.
  void Exit();

  const PauseEvent& pauseData() const override { return m_isPaused; }

  static constexpr int TARGET_FRAME_RATE = 60;
  static constexpr float MAX_FRAME_DELTA = 0.05f;   // seconds

private:
  void OnPause(const PauseEvent& e);

  PauseEvent m_isPaused{false, false};   // a copy of the last record raised
  bool m_listening = false;
};

}  // namespace game
