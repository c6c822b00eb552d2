#pragma once

#include <functional>

#include "core/base/i_gameplay_manager.h"
#include "engine/core/scene/component.h"
#include "framework/events/pause_event.h"

namespace game::test {

/// Stands in for the world's gameplay manager: installs itself when it wakes and holds a pause state the
/// test sets directly.
class GameplayManagerStub final : public engine::Component, public IGameplayManager {
public:
  void Awake() override { IGameplayManager::Install(*this); }
  void OnDestroy() override { IGameplayManager::Uninstall(*this); }
  const PauseEvent& pauseData() const override { return pause; }

  void Pause(bool paused, bool pauseQuib = false) { pause = PauseEvent(paused, pauseQuib); }

  PauseEvent pause{false, false};
};

/// Runs what the test gives it in its frame and physics-step hooks.
class HookProbe final : public engine::Component {
public:
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override {
    if (onFixedUpdate) onFixedUpdate();
  }

  std::function<void()> onUpdate;
  std::function<void()> onFixedUpdate;
};

}  // namespace game::test
