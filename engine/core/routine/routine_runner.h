#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine/routine.h"
#include "engine/core/scene/handle.h"

namespace engine {

class Component;
class Engine;

/// The runner's record of one started routine: its owner, its frames and what it waits for.
struct RoutineTask {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Handle ownerHandle;
  std::string name;
  detail::RoutineCoroutine top;        // the routine given to StartRoutine; owns nested frames
  detail::RoutineCoroutine leaf;       // the innermost frame, resumed next
  WaitKind wait = WaitKind::None;
  double due = 0.0;                    // Seconds: scaled frame time; RealSeconds: unscaled time
  std::int64_t waitFrame = 0;          // frame in which the wait began
  std::uint64_t waitSeq = 0;           // order of the wait among all waits; a pass resumes only older ones
  std::function<bool()> predicate;     // Until
  bool running = false;                // being resumed right now
  bool stopRequested = false;          // stopped while running: destroyed once it suspends
};

/// Resumes the routines of one Engine at their points of the frame. Owned by the Engine; components reach
/// it through StartRoutine and friends.
class RoutineRunner {
public:
  /// The passes of the frame that resume routines.
  enum class Pass { AfterPhysicsStep, Frame, EndOfFrame };

  explicit RoutineRunner(Engine& engine) : m_engine(engine) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle Start(Component& owner, Routine routine, std::string_view name);
  void Stop(Component& owner, RoutineHandle handle);
  void StopNamed(Component& owner, std::string_view name);
  void StopAll(Component& owner, RoutineHandle except = {});
  bool IsRunning(RoutineHandle handle) const;
  RoutineHandle Current() const { return m_current != nullptr ? RoutineHandle{m_current->id} : RoutineHandle{}; }
  /// Running routines (for tests and diagnostics).
  std::size_t Count() const;

  void RunPass(Pass pass);
  /// Destroys every routine (Engine shutdown).
  void Clear();

  /// Called by the awaiters through detail::SetWait.
  void SetWait(RoutineTask& task, WaitKind kind, double seconds, std::function<bool()> predicate);

private:
  bool IsDue(const RoutineTask& task, Pass pass, std::uint64_t passSeq) const;
  void Resume(RoutineTask& task);
  void Kill(RoutineTask& task);
  void Compact();
  template <class Match>
  void KillWhere(Match match);

  Engine& m_engine;
  std::vector<std::unique_ptr<RoutineTask>> m_tasks;
  RoutineTask* m_current = nullptr;
  std::uint64_t m_nextId = 1;
  std::uint64_t m_waitSeq = 0;
  bool m_dirty = false;                // tasks ended: compact after the pass
  int m_passDepth = 0;
};

}  // namespace engine
