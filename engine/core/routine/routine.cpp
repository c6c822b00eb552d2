#include "engine/core/routine/routine.h"

#include "engine/core/engine.h"
#include "engine/core/routine/routine_runner.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr && engine->Routines().IsRunning(*this);
}

RoutineHandle CurrentRoutine() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->Routines().Current() : RoutineHandle{};
}

namespace detail {

void SetWait(RoutineCoroutine frame, WaitKind kind, double seconds, std::function<bool()> predicate) {
  RoutineTask* task = frame.promise().task;
  if (task == nullptr) return;   // never started by a runner: nothing resumes it
  Engine::Current().Routines().SetWait(*task, kind, seconds, std::move(predicate));
}

void PushChild(RoutineCoroutine parent, RoutineCoroutine child) {
  RoutinePromise& p = child.promise();
  p.task = parent.promise().task;
  p.parent = parent;
  if (p.task != nullptr) p.task->leaf = child;
}

std::coroutine_handle<> PopChild(RoutineCoroutine child) noexcept {
  RoutinePromise& p = child.promise();
  if (!p.parent) return std::noop_coroutine();   // the outermost routine ended: back to the runner
  if (p.task != nullptr) p.task->leaf = p.parent;
  return p.parent;                               // the awaiting routine goes on in the same frame
}

}  // namespace detail
}  // namespace engine
