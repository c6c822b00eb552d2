#pragma once

#include <functional>

#include "framework/events/delegate.h"

namespace game {

/// One listener of a HUD model's callback, made from a target and its method: who it is (to take it
/// off again), how long it lives (a dead target is never called) and what to call. A model hands it on to
/// the list it stands for, whoever owns that list.
template <class... Args>
struct HudListener {
  ListenerKey key;
  ListenerLife life;
  std::function<void(Args...)> call;

  template <class Target, class C>
  static HudListener Of(Target& target, void (C::*method)(Args...)) {
    C& self = target;
    return {ListenerKey::Of(target, method), ListenerLife::Of(target),
            [&self, method](Args... args) { (self.*method)(args...); }};
  }
  /// Adds it to `list`.
  void AddTo(Delegate<Args...>& list) const { list.AddEntry(key, life, call); }
};

}  // namespace game
