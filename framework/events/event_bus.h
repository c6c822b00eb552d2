#pragma once

#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "framework/events/delegate.h"
#include "framework/events/pixel_event.h"

namespace game {

/// The game's one synchronous publish/subscribe bus, keyed by the event record's exact class. Subsystems
/// talk sideways through it: a listener subscribes to one event class and is called with each record of
/// exactly that class (never for a base class, and never for PixelEvent itself).
///
/// One bus per engine::Engine, so every test starts with an empty bus. Main thread only.
/// - Adding the same target and method twice subscribes it twice; RemoveListener takes the last one.
/// - A raise calls the list as it was when the raise started, skipping targets that have died; nested
///   raises run to completion before the outer one goes on.
/// - A listener that throws is logged with the event class and its target type; the rest still run.
class EventBus {
public:
  EventBus() = default;
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  /// The bus of the current Engine.
  static EventBus& instance();

  /// `target` may be of a class derived from the method's class.
  template <class T, class Target, class C>
    requires std::is_base_of_v<C, Target>
  void AddListener(Target& target, void (C::*method)(const T&)) {
    static_assert(std::is_base_of_v<PixelEvent, T>, "listeners subscribe to an event class");
    Listeners& list = m_delegateDictionary[std::type_index(typeid(T))];
    C& self = target;
    list.AddEntry(ListenerKey::Of(target, method), ListenerLife::Of(target),
                  [&self, method](const PixelEvent& e) { (self.*method)(static_cast<const T&>(e)); });
  }

  template <class T, class Target, class C>
    requires std::is_base_of_v<C, Target>
  void RemoveListener(Target& target, void (C::*method)(const T&)) {
    auto it = m_delegateDictionary.find(std::type_index(typeid(T)));
    if (it == m_delegateDictionary.end()) return;
    it->second.RemoveLast(ListenerKey::Of(target, method));
    if (it->second.Empty()) m_delegateDictionary.erase(it);
  }

  /// Delivers `e` to the listeners of its exact class before returning. Null does nothing.
  void Raise(const PixelEvent* e);
  void Raise(const PixelEvent& e) { Raise(&e); }

  /// Live listeners of class T (diagnostics and tests).
  template <class T>
  std::size_t ListenerCount() const {
    auto it = m_delegateDictionary.find(std::type_index(typeid(T)));
    return it == m_delegateDictionary.end() ? 0 : it->second.Count();
  }
  /// Whether T has an entry (it has one only while someone listens).
  template <class T>
  bool HasEntry() const {
    return m_delegateDictionary.count(std::type_index(typeid(T))) != 0;
  }

private:
  using Listeners = Delegate<const PixelEvent&>;

  std::unordered_map<std::type_index, Listeners> m_delegateDictionary;
};

}  // namespace game
