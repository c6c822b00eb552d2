#pragma once

#include <exception>
#include <functional>

#include "framework/events/delegate.h"

namespace game {

template <class V>
class Loader;

/// What a load callback hears: the loader and whether that load succeeded.
template <class V>
struct LoadResult {
  Loader<V>* loader = nullptr;
  bool didLoadSuccessfully = false;
};

/// Hands over one object — a template copy, a resource, a local asset — through one interface,
/// at once or over frames. V is what the caller holds: engine::Ref<T> for a component, an
/// engine::AssetRef<T> for an asset.
template <class V>
class Loader {
public:
  using Callback = std::function<void(const LoadResult<V>&)>;

  virtual ~Loader() = default;

  Delegate<Loader<V>&> LoadSucceeded{"Loader.LoadSucceeded"};
  Delegate<Loader<V>&> LoadFailed{"Loader.LoadFailed"};

  void LoadObject() { LoadObject(nullptr); }
  virtual void LoadObject(Callback callback) = 0;
  virtual void DestroyLoadedObject() = 0;
  virtual void ReleaseLoadedObject() = 0;
  bool isError() const { return m_isError; }
  const V& loadedObject() const { return m_loadedObject; }

protected:
  /// Raises the event of the outcome with this loader.
  void RaiseOutcome(bool success) {
    (success ? LoadSucceeded : LoadFailed).Invoke(*this);
  }
  /// Answers a load's callback; one that throws is logged like a throwing listener, and the load still
  /// ends (its host is still destroyed).
  void Answer(const Callback& callback, bool success) {
    if (!callback) return;
    try {
      callback({this, success});
    } catch (...) {
      detail::ReportListenerError("Loader.LoadObject callback", nullptr, std::current_exception());
    }
  }

  bool m_isError = false;
  V m_loadedObject{};
};

}  // namespace game
