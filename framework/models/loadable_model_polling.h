#pragma once

#include "engine/core/reflect/field_sink.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/models/mb_loadable_model.h"

namespace game {

/// Reloads a model every TTL seconds while the device reports any network reachability.
/// A model whose TTL is not above 0 is never polled (a warning says so).
class LoadableModelPolling : public engine::Component {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_model", m_model); }

  MBLoadableModel* Model() const { return m_model.Get(); }
  void SetModel(MBLoadableModel* model) { m_model = model; }
  bool IsPolling() const { return m_isPolling; }

  /// Restarts polling; `immediate` loads at once instead of after the first TTL.
  void StartPolling(bool immediate);
  void StopPolling();

protected:
  /// Whether this poll should load.
  virtual bool ShouldLoad() const;
  virtual const char* LogName() const { return "LoadableModelPolling"; }

private:
  engine::Routine DoPolling(bool immediate);

  engine::Ref<MBLoadableModel> m_model;
  bool m_isPolling = false;
};

/// The same, loading whether or not the device reports a network.
class LoadableModelIgnoreInternetPolling final : public LoadableModelPolling {
protected:
  bool ShouldLoad() const override { return true; }
  const char* LogName() const override { return "LoadableModelIgnoreInternetPolling"; }
};

}  // namespace game
