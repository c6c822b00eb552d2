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

/// The base of loaders whose load runs as a routine on a host object of their own ("Loader-<T>"), made on
/// demand. It keeps the one pending callback: a load started while another waits first answers the
/// waiting ("zombie") callback and stops the earlier routine. A host destroyed mid-load (a scene load)
/// answers the load as failed, once. T names the loaded type in the host's name; V is what the caller
/// holds.
template <class T, class V>
class HostedLoader : public Loader<V> {
public:
  using Callback = typename Loader<V>::Callback;

  ~HostedLoader() override { DropHost(true); }   // the routines would outlive this loader
  HostedLoader(const HostedLoader&) = delete;
  HostedLoader& operator=(const HostedLoader&) = delete;

  using Loader<V>::LoadObject;
  void LoadObject(Callback callback) override {
    if (m_pendingCallback) {
      engine::Log::Warning("FOUND ZOMBIE CALLBACK");
      const Callback zombie = std::move(m_pendingCallback);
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
    m_routine = StartLoad(*m_host);
  }

protected:
  HostedLoader() = default;

  /// Starts one load's routine on `host`; the routine ends the load with TellResult or DispatchResult.
  virtual engine::RoutineHandle StartLoad(LoaderHost& host) = 0;

  /// Tells the outcome through the events and the pending callback; the host stays for the next load.
  void TellResult(bool success) {
    m_loading = false;
    this->m_isError = !success;
    this->RaiseOutcome(success);
    if (m_pendingCallback) {
      const Callback callback = std::move(m_pendingCallback);
      m_pendingCallback = nullptr;
      this->Answer(callback, success);
    }
  }
  /// Tells the outcome, then destroys the host (the routine that called this runs to its end).
  void DispatchResult(bool success) {
    TellResult(success);
    DropHost(false);
  }
  /// Destroys the host object, stopping its routines first when asked.
  void DropHost(bool stopRoutines) {
    if (LoaderHost* host = m_host.Get()) {
      if (stopRoutines) host->StopAllRoutines();
      host->SetOnLost(nullptr);
      engine::Destroy(&host->Object());
    }
    m_host = nullptr;
  }

private:
  /// The host went away mid-load: the caller still hears, once, that the load failed.
  void HostLost() {
    m_host = nullptr;
    if (m_loading) TellResult(false);
  }

  Callback m_pendingCallback;
  engine::Ref<LoaderHost> m_host;
  engine::RoutineHandle m_routine;
  bool m_loading = false;
};

}  // namespace game
