#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/scene/component.h"
#include "engine/core/scene/handle.h"
#include "engine/core/scene/scene_object.h"

namespace engine {

namespace detail {

template <class T>
Handle HandleOf(const T* p) {
  if (p == nullptr) return {};
  if constexpr (std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>) {
    return p->GetHandle();
  } else {
    // An interface a component implements (ICharacterController, a message receiver, ...).
    static_assert(std::is_polymorphic_v<T>, "Ref<T>: T must be SceneObject, a Component or an interface of one");
    const Component* c = dynamic_cast<const Component*>(p);
    return c != nullptr ? c->GetHandle() : Handle{};
  }
}

}  // namespace detail

/// A weak reference to a scene object, a component, or an interface a component implements. It reads as
/// null once the target's destruction has taken effect (the end of the frame after Destroy, at once after
/// DestroyNow), and is the only way to keep a reference across frames.
///
/// Equality and hashing go by identity (the target's handle), so they stay stable after the target dies:
/// a dead Ref still equals other Refs to the same target but no longer equals a Ref to anything new.
/// Compare against nullptr (or test it as a bool) to ask whether the target is alive.
template <class T>
class Ref {
public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* target) : m_target(target), m_handle(detail::HandleOf(target)) {}
  Ref(T& target) : Ref(&target) {}
  /// From a Ref of a derived type.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : m_target(other.Peek()), m_handle(other.GetHandle()) {}

  /// The target, or nullptr when it never was set or has been destroyed.
  T* Get() const { return HandleTable::IsLive(m_handle) ? m_target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  void Reset() { *this = Ref(); }

  /// The stored pointer without the liveness check; for identity and conversions only, never dereference.
  T* Peek() const { return m_target; }
  Handle GetHandle() const { return m_handle; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.m_handle == b.m_handle; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
  T* m_target = nullptr;
  Handle m_handle;
};

/// The target of a Ref of another class, dynamic_cast; null when dead or of another class.
template <class To, class From>
To* RefCast(const Ref<From>& ref) {
  return dynamic_cast<To*>(ref.Get());
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept {
    const engine::Handle h = r.GetHandle();
    return std::hash<std::uint64_t>{}((std::uint64_t(h.index) << 32) | h.generation);
  }
};
