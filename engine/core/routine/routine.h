#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineTask;   // the runner's record of one started routine (engine/core/routine/routine_runner.h)

/// Names a started routine. Null when StartRoutine refused it. Stays valid (and reads as not running)
/// after the routine ends.
struct RoutineHandle {
  std::uint64_t id = 0;

  constexpr bool IsNull() const { return id == 0; }
  /// Whether the routine is still running (false for null, ended and stopped ones).
  bool IsRunning() const;
  constexpr bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for; see the wait functions below.
enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, AfterPhysicsStep, Seconds, RealSeconds, Until };

namespace detail {
struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;
/// Records the wait of the routine task whose innermost frame is `frame`.
void SetWait(RoutineCoroutine frame, WaitKind kind, double seconds, std::function<bool()> predicate);
/// Makes `child` the innermost frame of `parent`'s task (a nested co_await).
void PushChild(RoutineCoroutine parent, RoutineCoroutine child);
/// The innermost frame of a task ended: its parent (if any) becomes innermost again.
std::coroutine_handle<> PopChild(RoutineCoroutine child) noexcept;
}  // namespace detail

/// Timed work owned by a component: a C++20 coroutine the frame loop resumes.
///
///   engine::Routine Blink::Run() {
///     for (int i = 0; i < 3; ++i) { SetVisible(false); co_await engine::Seconds(0.1f); SetVisible(true); }
///   }
///   m_blink = StartRoutine(Run(), "Blink");
///
/// A routine's body starts inside StartRoutine (its first step is synchronous). `co_await` of another
/// Routine runs that one as a nested step (its first step at once) and resumes this one in the same frame,
/// right after it ends; an exception the nested routine lets out is rethrown at the co_await. An exception
/// that leaves the outermost routine ends that routine alone and is logged. Stopping a routine destroys its
/// coroutine frames, so their locals are released.
class [[nodiscard]] Routine {
public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineCoroutine frame) : m_frame(frame) {}
  Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      m_frame = std::exchange(other.m_frame, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(m_frame); }
  /// Hands the coroutine frame over to the runner.
  detail::RoutineCoroutine Release() { return std::exchange(m_frame, {}); }

  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

private:
  void Reset() {
    if (m_frame) m_frame.destroy();
    m_frame = {};
  }
  detail::RoutineCoroutine m_frame;
};

namespace detail {

struct RoutinePromise {
  RoutineTask* task = nullptr;          // set when the runner takes the routine
  RoutineCoroutine parent;              // the frame awaiting this one, for nested routines
  std::exception_ptr exception;

  Routine get_return_object() { return Routine(RoutineCoroutine::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineCoroutine self) noexcept { return PopChild(self); }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { exception = std::current_exception(); }
};

/// The awaiter behind every wait function.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine frame) const { SetWait(frame, kind, seconds, {}); }
  void await_resume() const noexcept {}
};

struct UntilAwaiter {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(RoutineCoroutine frame) { SetWait(frame, WaitKind::Until, 0.0, std::move(predicate)); }
  void await_resume() const noexcept {}
};

}  // namespace detail

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.IsValid(); }
  std::coroutine_handle<> await_suspend(detail::RoutineCoroutine parent) {
    detail::PushChild(parent, child.m_frame);
    return child.m_frame;   // the nested routine's first step runs now
  }
  void await_resume() {
    if (child.m_frame && child.m_frame.promise().exception) std::rethrow_exception(child.m_frame.promise().exception);
  }
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

/// Resumes in the next frame's routine pass (after Update).
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
/// Resumes at the end of this frame, after rendering and before destroys and scene changes.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
/// Resumes right after the physics stage of the next fixed step.
inline detail::WaitAwaiter AfterPhysicsStep() { return {WaitKind::AfterPhysicsStep}; }
/// Resumes in the first routine pass at least `seconds` of scaled engine time later. Zero, negative or NaN
/// resumes in the next frame.
inline detail::WaitAwaiter Seconds(float seconds) { return {WaitKind::Seconds, static_cast<double>(seconds)}; }
/// The same in unscaled time.
inline detail::WaitAwaiter RealSeconds(float seconds) {
  return {WaitKind::RealSeconds, static_cast<double>(seconds)};
}
/// Goes on at once when `predicate` holds, else polls it once per frame in the routine pass.
/// This is how game-clock seconds are waited.
inline detail::UntilAwaiter Until(std::function<bool()> predicate) { return {std::move(predicate)}; }

/// The routine being resumed right now, or null outside routines (for StopAllRoutines(except)).
RoutineHandle CurrentRoutine();

}  // namespace engine
