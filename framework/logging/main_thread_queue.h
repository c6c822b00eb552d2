#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace game {

/// A queue of actions other threads hand to the main thread. The lock is held for one enqueue, one length
/// read or one dequeue, never while an action runs.
class MainThreadQueue {
public:
  using Action = std::function<void()>;

  void Enqueue(Action action) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_actions.push_back(std::move(action));
  }
  std::size_t Size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_actions.size();
  }
  /// The oldest action, or nothing when the queue is empty.
  std::optional<Action> TryTake() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_actions.empty()) return std::nullopt;
    Action a = std::move(m_actions.front());
    m_actions.pop_front();
    return a;
  }

private:
  mutable std::mutex m_mutex;
  std::deque<Action> m_actions;
};

}  // namespace game
