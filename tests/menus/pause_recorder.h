#pragma once

#include <string>
#include <vector>

#include "engine/core/scene/component.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"

namespace game::test {

/// Writes each pause event as "Pause 1 0 PauseMenu" (paused, hero paused, menu name or "-") and keeps
/// whether the last one paused the game with the hero, as the gameplay manager reads it.
struct PauseRecorder final : engine::Component {
  void Awake() override { EventBus::instance().AddListener<PauseEvent>(*this, &PauseRecorder::OnPause); }
  void OnDestroy() override { EventBus::instance().RemoveListener<PauseEvent>(*this, &PauseRecorder::OnPause); }
  void OnPause(const PauseEvent& e) {
    entries.push_back(std::string("Pause ") + (e.paused() ? "1" : "0") + " " + (e.pauseQuib() ? "1" : "0") + " " +
                      e.guiEventName().value_or("-"));
    pausedWithHero = e.paused() && e.pauseQuib();
  }
  /// The entries written since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(entries);
    return out;
  }

  std::vector<std::string> entries;
  bool pausedWithHero = false;
};

}  // namespace game::test
