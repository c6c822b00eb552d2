#pragma once

// The gameplay scene's pause state as the test sets it: installed as the running gameplay manager while
// it lives.

#include "core/base/i_gameplay_manager.h"
#include "engine/core/scene/component.h"
#include "framework/events/pause_event.h"

namespace game::test {

struct PauseStateStub final : engine::Component, IGameplayManager {
  void Awake() override { IGameplayManager::Install(*this); }
  void OnDestroy() override { IGameplayManager::Uninstall(*this); }
  const PauseEvent& pauseData() const override { return state; }
  PauseEvent state{false, false};
};

}  // namespace game::test
