#pragma once

#include "engine/core/routine/routine.h"
#include "framework/loaders/hosted_loader.h"

namespace game {

/// The asynchronous loaders' base: the load runs as a routine on a host object, after the end of the
/// frame and an optional extra wait, and its result is told once, through the events and the callback.
/// T names the loaded type in the host's name; V is what the caller holds.
template <class T, class V>
class FakeWaitLoader : public HostedLoader<T, V> {
public:
  explicit FakeWaitLoader(float addWaitSeconds = 0.0f) : addWaitSeconds(addWaitSeconds) {}

  float addWaitSeconds;

  void DestroyLoadedObject() override {}
  void ReleaseLoadedObject() override {}

protected:
  /// One load's work; ends with DispatchResult.
  virtual engine::Routine DoLoadObject() = 0;

  void SetLoadedObject(V value) { this->m_loadedObject = std::move(value); }

private:
  engine::RoutineHandle StartLoad(LoaderHost& host) override {
    return host.StartRoutine(WaitThenLoad(), "WaitThenLoad");
  }

  engine::Routine WaitThenLoad() {
    co_await engine::EndOfFrame();
    if (addWaitSeconds > 0.0f) co_await engine::Seconds(addWaitSeconds);
    co_await DoLoadObject();
  }
};

}  // namespace game
