#pragma once

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/routine/routine.h"
#include "engine/core/routine/routine_runner.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/loaders/loader.h"
#include "framework/loaders/loader_host.h"

namespace game {

/// The asynchronous loaders' base: the load runs as a routine on a host object, after the end of the
/// frame and an optional extra wait, and its result is told once, through the events and the callback.
/// T names the loaded type in the host's name; V is what the caller holds.
template <class T, class V>
class FakeWaitLoader : public Loader<V> {
public:
  explicit FakeWaitLoader(float addWaitSeconds = 0.0f) : addWaitSeconds(addWaitSeconds) {}
  ~FakeWaitLoader() override {
    if (LoaderHost* host = m_host.Get()) host->StopAllRoutines();  // they would outlive this loader
    DropHost();
  }
  FakeWaitLoader(const FakeWaitLoader&) = delete;
  FakeWaitLoader& operator=(const FakeWaitLoader&) = delete;

  float addWaitSeconds;

  using Loader<V>::LoadObject;

  void LoadObject(typename Loader<V>::Callback callback) override {
    if (m_pendingCallback) {
      engine::Log::Warning("FOUND ZOMBIE CALLBACK");
      const typename Loader<V>::Callback zombie = std::move(m_pendingCallback);
      m_pendingCallback = nullptr;
      this->Answer(zombie, static_cast<bool>(this->m_loadedObject));
      // Only the new load runs: the earlier one would otherwise answer the new callback.
      if (LoaderHost* host = m_host.Get()) host->StopRoutine(m_routine);
    }
    m_pendingCallback = std::move(callback);
    m_loading = true;
    if (!m_host.IsAlive()) {
      engine::SceneObject& object = engine::SceneObject::Create("Loader-" + engine::SimpleTypeName<T>());
      LoaderHost& host = object.AddComponent<LoaderHost>();
      host.SetOnLost([this] { HostLost(); });
      m_host = host;
    }
    m_routine = m_host->StartRoutine(WaitThenLoad(), "WaitThenLoad");
  }
  void DestroyLoadedObject() override {}
  void ReleaseLoadedObject() override {}

protected:
  /// One load's work; ends with DispatchResult.
  virtual engine::Routine DoLoadObject() = 0;

  void DispatchResult(bool success) {
    m_loading = false;
    this->m_isError = !success;
    this->RaiseOutcome(success);
    if (m_pendingCallback) {
      const typename Loader<V>::Callback callback = std::move(m_pendingCallback);
      m_pendingCallback = nullptr;
      this->Answer(callback, success);
    }
    DropHost();
  }

  void SetLoadedObject(V value) { this->m_loadedObject = std::move(value); }

private:
  engine::Routine WaitThenLoad() {
    co_await engine::EndOfFrame();
    if (addWaitSeconds > 0.0f) co_await engine::Seconds(addWaitSeconds);
    co_await DoLoadObject();
  }

  /// The host went away mid-load: the caller still hears, once, that the load failed.
  void HostLost() {
    m_host = nullptr;
    if (m_loading) DispatchResult(false);
  }

  void DropHost() {
    if (LoaderHost* host = m_host.Get()) {
      host->SetOnLost(nullptr);
      engine::Destroy(&host->Object());
    }
    m_host = nullptr;
  }

  typename Loader<V>::Callback m_pendingCallback;
  engine::Ref<LoaderHost> m_host;
  engine::RoutineHandle m_routine;
  bool m_loading = false;
};

}  // namespace game
