#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"

namespace game {

/// Set by the first dispatch of the event a play-mode test waits for.
class EventWaitCondition final : public Trackable {
public:
  bool m_received = false;
  template <class... Args>
  void OnEvent(Args...) {
    m_received = true;
  }
};

/// The events a play-mode test may wait for by name: C++ cannot look a member up by its name, so a
/// component lists its events here once ("Clicked" of a button, say) with
///   PlayModeEvents::Register<MyButton>("Clicked", &MyButton::Clicked);
class PlayModeEvents {
public:
  /// Adds or removes `waiter`'s handler on `source`'s event.
  using Subscribe = std::function<void(engine::Component& source, EventWaitCondition& waiter, bool add)>;

  template <class T, class... Args>
  static void Register(std::string_view eventName, Delegate<Args...> T::*event) {
    Add(typeid(T), eventName, [event](engine::Component& source, EventWaitCondition& waiter, bool add) {
      Delegate<Args...>& d = static_cast<T&>(source).*event;
      if (add) {
        d.Add(waiter, &EventWaitCondition::OnEvent<Args...>);
      } else {
        d.Remove(waiter, &EventWaitCondition::OnEvent<Args...>);
      }
    });
  }

  /// The event of that name on the source's own class; null when it has none.
  static const Subscribe* Find(const engine::Component& source, std::string_view eventName);

private:
  static void Add(std::type_index type, std::string_view eventName, Subscribe subscribe);
};

}  // namespace game
