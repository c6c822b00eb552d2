/*
 * Drives a model's Load from a timed routine. StartPolling replaces any earlier routine, and
 * DoPolling then loops until it is stopped or the model is gone. With a TTL of 30 s, immediate
 * polling loads at about 0, 30 and 60 s; otherwise the first load comes at 30 s.
 */
#include "framework/models/loadable_model_polling.h"

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/platform/network.h"
#include "framework/mvp/mvp_text.h"

namespace game {

void LoadableModelPolling::StartPolling(bool immediate) {
  StopPolling();
  MBLoadableModel* model = m_model.Get();
  if (model == nullptr || model->TTL() <= 0.0f) {
    engine::Log::Warning(std::string(LogName()) + "::StartPolling: " + Name() +
                         ": the model has no time-to-live above 0; not polling");
    return;
  }
  StartRoutine(DoPolling(immediate), "DoPolling");
  m_isPolling = true;
}

void LoadableModelPolling::StopPolling() {
  StopAllRoutines();
  m_isPolling = false;
}

bool LoadableModelPolling::ShouldLoad() const {
  return engine::platform::Network::Reachability() != engine::platform::NetworkReachability::NotReachable;
}

engine::Routine LoadableModelPolling::DoPolling(bool immediate) {
  if (!immediate) {
    co_await engine::Seconds(m_model.Get() != nullptr ? m_model->TTL() : 0.0f);
  }
  // The reference is read again after each wait, because the model may have been destroyed
  // meanwhile.
  while (MBLoadableModel* model = m_model.Get()) {
    engine::Log::Info("[" + EngineTimeText() + "] " + LogName() + "::DoPolling: POLLING : " + model->Name() + "...");
    // A skipped poll is not retried early; the next chance comes a full TTL later.
    if (ShouldLoad()) {
      model->Load();
    }
    co_await engine::Seconds(model->TTL());
  }
  m_isPolling = false;
}

}  // namespace game
