#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

namespace game {

class Transition;

/// The list of handlers behind a transition's `Completed`. A raise calls the handlers connected when it
/// began, in connection order; handlers may connect or remove handlers (their own included) while it
/// runs. Exceptions are not caught here: the runner that drives the transition catches them.
class TransitionEvent {
public:
  using Handler = std::function<void(Transition&)>;
  using Id = std::uint64_t;

  TransitionEvent() = default;
  TransitionEvent(const TransitionEvent&) = delete;
  TransitionEvent& operator=(const TransitionEvent&) = delete;

  /// Connects `handler`; the id removes it again. A null handler connects nothing (id 0).
  Id Add(Handler handler);
  /// Removes the handler with this id; unknown ids do nothing.
  void Remove(Id id);
  /// Live handlers.
  std::size_t Count() const;
  bool HasHandlers() const { return Count() != 0; }
  void Raise(Transition& sender);

private:
  struct Slot {
    Id id;
    Handler handler;
    bool alive;
  };
  void Compact();

  std::deque<Slot> m_slots;   // a deque: connecting from a handler moves no slot
  Id m_nextId = 1;
  int m_raiseDepth = 0;
  bool m_dirty = false;
};

}  // namespace game
