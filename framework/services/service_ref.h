#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/scene/handle.h"

namespace game {

/// A non-owning handle to a service, as ServiceLocator::GetService hands it out. It reads as null when there
/// is no service, when a component service has been destroyed, and when a plain service's registration
/// (its owner) is gone. Keep this, never the raw pointer, when a service is used across frames.
template <class T>
class ServiceRef {
public:
  ServiceRef() = default;
  ServiceRef(std::nullptr_t) {}
  /// A component service (or an interface of one), alive while `component` is.
  ServiceRef(T* service, engine::Handle component) : m_service(service), m_component(component) {}
  /// A plain service, alive while `owner` is.
  ServiceRef(T* service, std::weak_ptr<const void> owner)
      : m_service(service), m_owner(std::move(owner)), m_plain(true) {}

  T* Get() const {
    if (m_service == nullptr) return nullptr;
    if (m_plain) return m_owner.expired() ? nullptr : m_service;
    return engine::HandleTable::IsLive(m_component) ? m_service : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const ServiceRef& r, std::nullptr_t) { return r.Get() == nullptr; }

  /// The same service seen as U (dynamic_cast); null when it is not a U.
  template <class U>
  ServiceRef<U> As() const {
    U* u = dynamic_cast<U*>(Get());
    if (u == nullptr) return {};
    return m_plain ? ServiceRef<U>(u, m_owner) : ServiceRef<U>(u, m_component);
  }

  engine::Handle ComponentHandle() const { return m_component; }
  bool IsPlain() const { return m_plain; }
  const std::weak_ptr<const void>& Owner() const { return m_owner; }

private:
  T* m_service = nullptr;
  engine::Handle m_component;
  std::weak_ptr<const void> m_owner;
  bool m_plain = false;
};

}  // namespace game
