#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/scene_object.h"

namespace engine {

namespace detail {
/// Logs an exception a message receiver let out, with its class and object.
void ReportMessageException(Component& receiver, const std::exception_ptr& error);
}  // namespace detail

/// Typed messages between components. A message is a small interface next to its sender:
///
///   class HandleHitReceiver { public: virtual ~HandleHitReceiver() = default;
///                             virtual void HandleHit(SceneObject& mover) = 0; };
///   engine::SendToComponents<HandleHitReceiver>(blocker, [&](HandleHitReceiver& r) { r.HandleHit(mover); });
///
/// `fn` is called on every component of `object` implementing I, in component order, over a snapshot
/// taken at the call: components added meanwhile are not reached, components destroyed meanwhile are
/// skipped. Disabled components are reached; an object inactive in the hierarchy hears nothing. No
/// receiver is required. A receiver that throws is logged and the others still hear the message. Returns
/// how many components were reached.
template <class I, class Fn>
std::size_t SendToComponents(SceneObject& object, Fn&& fn) {
  if (!object.IsActiveInHierarchy() || object.IsDestroyed() || object.IsAsleep()) return 0;
  const std::size_t count = object.ComponentCount();
  constexpr std::size_t INLINE = 16;   // most objects have a handful of components: no allocation
  std::array<Component*, INLINE> small{};
  std::vector<Component*> large;
  Component** snapshot = small.data();
  if (count > INLINE) {
    large.resize(count);
    snapshot = large.data();
  }
  for (std::size_t i = 0; i < count; ++i) snapshot[i] = &object.ComponentAt(i);
  std::size_t reached = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = snapshot[i];
    if (c->IsDestroyed()) continue;
    if (I* receiver = dynamic_cast<I*>(c)) {
      try {
        fn(*receiver);
      } catch (...) {
        detail::ReportMessageException(*c, std::current_exception());   // the other receivers still hear it
      }
      ++reached;
    }
  }
  return reached;
}

}  // namespace engine
