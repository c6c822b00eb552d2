#include "engine/core/routine/routine_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/util/type_name.h"

namespace engine {

namespace {
// Waits are given in float seconds (0.1f is 0.1000000015) and time is summed from frame deltas: a
// microsecond of slack makes "0.1 s later" the frame it reads as, and is far below any frame length.
constexpr double TIME_SLACK = 1e-6;
}  // namespace

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine, std::string_view name) {
  if (!routine.IsValid()) return {};
  if (owner.m_object == nullptr) {
    Log::Warning("StartRoutine refused: " + SimpleTypeName(typeid(owner)) + " is not on an object yet");
    return {};
  }
  if (owner.IsDestroyed() || owner.m_dying || !owner.Object().IsActiveInHierarchy() || owner.Object().IsAsleep()) {
    Log::Warning("StartRoutine refused: " + SimpleTypeName(typeid(owner)) + " on '" + owner.Name() +
                     "' is on an inactive or destroyed object",
                 &owner.Object());
    return {};   // the routine's frame goes with `routine`
  }
  auto owned = std::make_unique<RoutineTask>();
  RoutineTask& task = *owned;
  task.id = m_nextId++;
  task.owner = &owner;
  task.ownerHandle = owner.GetHandle();
  task.name = std::string(name);
  task.top = routine.Release();
  task.leaf = task.top;
  task.top.promise().task = &task;
  ++owner.m_routineCount;
  m_tasks.push_back(std::move(owned));
  const RoutineHandle handle{task.id};
  ++m_passDepth;   // the first step may start or stop routines: keep the list in place
  Resume(task);
  --m_passDepth;
  Compact();
  return handle;
}

template <class Match>
void RoutineRunner::KillWhere(Match match) {
  ++m_passDepth;   // destroying a frame may start or stop routines: keep indexes valid
  for (std::size_t i = 0; i < m_tasks.size(); ++i) {
    RoutineTask& t = *m_tasks[i];
    if (t.top && match(t)) Kill(t);
  }
  --m_passDepth;
  Compact();
}

void RoutineRunner::Stop(Component& owner, RoutineHandle handle) {
  if (handle.IsNull()) return;
  KillWhere([&](const RoutineTask& t) { return t.id == handle.id && t.owner == &owner; });
}

void RoutineRunner::StopNamed(Component& owner, std::string_view name) {
  KillWhere([&](const RoutineTask& t) { return t.owner == &owner && t.name == name; });
}

void RoutineRunner::StopAll(Component& owner, RoutineHandle except) {
  if (owner.m_routineCount == 0) return;
  KillWhere([&](const RoutineTask& t) { return t.owner == &owner && t.id != except.id; });
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  if (handle.IsNull()) return false;
  for (const auto& t : m_tasks)
    if (t->id == handle.id) return static_cast<bool>(t->top) && !t->stopRequested;
  return false;
}

std::size_t RoutineRunner::Count() const {
  std::size_t n = 0;
  for (const auto& t : m_tasks) n += t->top && !t->stopRequested;
  return n;
}

void RoutineRunner::SetWait(RoutineTask& task, WaitKind kind, double seconds, std::function<bool()> predicate) {
  const Clock& clock = m_engine.GetClock();
  // Zero, negative and NaN durations wait one frame.
  if ((kind == WaitKind::Seconds || kind == WaitKind::RealSeconds) && !(seconds > 0.0)) kind = WaitKind::NextFrame;
  task.wait = kind;
  task.waitFrame = clock.frameCount();
  task.waitSeq = ++m_waitSeq;
  task.predicate = std::move(predicate);
  task.due = kind == WaitKind::Seconds       ? clock.frameTime() + seconds
             : kind == WaitKind::RealSeconds ? clock.unscaledTime() + seconds
                                             : 0.0;
}

bool RoutineRunner::IsDue(const RoutineTask& t, Pass pass, std::uint64_t passSeq) const {
  if (t.waitSeq > passSeq) return false;   // began waiting during this pass: a later one resumes it
  const Clock& clock = m_engine.GetClock();
  const bool laterFrame = clock.frameCount() > t.waitFrame;
  switch (pass) {
    case Pass::AfterPhysicsStep:
      return t.wait == WaitKind::AfterPhysicsStep;
    case Pass::EndOfFrame:
      return t.wait == WaitKind::EndOfFrame;
    case Pass::Frame:
      switch (t.wait) {
        case WaitKind::NextFrame:
          return laterFrame;
        case WaitKind::Seconds:
          return laterFrame && clock.frameTime() + TIME_SLACK >= t.due;
        case WaitKind::RealSeconds:
          return laterFrame && clock.unscaledTime() + TIME_SLACK >= t.due;
        case WaitKind::Until:
          return laterFrame;   // the predicate itself is asked in RunPass, guarded
        default:
          return false;
      }
  }
  return false;
}

void RoutineRunner::RunPass(Pass pass) {
  ++m_passDepth;
  const std::uint64_t passSeq = m_waitSeq;
  const std::size_t n = m_tasks.size();   // routines started during the pass are not resumed by it
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask& t = *m_tasks[i];
    if (!t.top || t.running || t.stopRequested || !IsDue(t, pass, passSeq)) continue;
    if (!HandleTable::IsLive(t.ownerHandle) || !t.owner->Object().IsActiveInHierarchy()) {
      Kill(t);   // normally stopped already, when the owner went
      continue;
    }
    if (t.wait == WaitKind::Until) {
      bool ready = false;
      RoutineTask* previous = m_current;
      m_current = &t;
      try {
        ready = t.predicate();
      } catch (...) {
        m_engine.LogException(t.owner, "routine wait", std::current_exception());
        m_current = previous;
        Kill(t);
        continue;
      }
      m_current = previous;
      if (!ready) continue;
      t.predicate = nullptr;
    }
    Resume(t);
  }
  --m_passDepth;
  Compact();
}

void RoutineRunner::Resume(RoutineTask& task) {
  RoutineTask* previous = m_current;
  m_current = &task;
  task.running = true;
  task.wait = WaitKind::None;
  task.leaf.resume();
  task.running = false;
  m_current = previous;
  if (task.top.done()) {
    if (task.top.promise().exception) {
      Component* owner = HandleTable::IsLive(task.ownerHandle) ? task.owner : nullptr;
      m_engine.LogException(owner, "routine", task.top.promise().exception);
    }
    Kill(task);
  } else if (task.stopRequested) {
    Kill(task);
  }
}

void RoutineRunner::Kill(RoutineTask& task) {
  if (!task.top) return;
  if (task.running) {
    task.stopRequested = true;   // cannot destroy a frame that is executing: goes when it suspends
    return;
  }
  detail::RoutineCoroutine top = task.top;
  task.top = {};
  task.leaf = {};
  task.predicate = nullptr;
  task.stopRequested = false;
  if (task.owner != nullptr && task.owner->m_routineCount > 0) --task.owner->m_routineCount;
  m_dirty = true;
  top.destroy();   // the routine's locals (and any nested routine) are released here
}

void RoutineRunner::Compact() {
  // Only between passes: loops over the list hold indexes and references into it.
  if (m_passDepth != 0 || !m_dirty) return;
  std::erase_if(m_tasks, [](const auto& t) { return !t->top; });
  m_dirty = false;
}

void RoutineRunner::Clear() {
  ++m_passDepth;
  for (std::size_t i = 0; i < m_tasks.size(); ++i) {
    m_tasks[i]->running = false;
    Kill(*m_tasks[i]);
  }
  --m_passDepth;
  m_tasks.clear();
  m_dirty = false;
}

}  // namespace engine
