/*
 * Advances scaled, unscaled and fixed time, and exposes the current engine's clock through static
 * calls. BeginFrame feeds the scaled delta into an accumulator, and each successful BeginFixedStep
 * takes one step's length out of it. A caller repeats BeginFixedStep and EndFixedStep until the
 * first returns false; until EndFixedStep runs, time and deltaTime keep reading the fixed values.
 */
#include "engine/core/time/time.h"

#include <chrono>
#include <ctime>

#include "engine/core/engine.h"

namespace engine {

namespace {
const Clock& C() { return Engine::Current().GetClock(); }
}  // namespace

void Clock::BeginFrame(double unscaledDelta) {
  if (!(unscaledDelta >= 0.0)) unscaledDelta = 0.0;   // negative or NaN
  ++m_frameCount;
  m_unscaledDeltaTime = unscaledDelta;
  m_unscaledTime += unscaledDelta;
  m_realTime += unscaledDelta;
  // Clamping comes before scaling, so a 0.5 s frame with a 0.25 s limit and time scale 2 gives a
  // delta of 0.5 s. The unscaled totals above take the full frame.
  const double clamped = unscaledDelta < m_maxDeltaTime ? unscaledDelta : m_maxDeltaTime;
  m_deltaTime = clamped * m_timeScale;
  m_time += m_deltaTime;
  m_accumulator += m_deltaTime;
}

bool Clock::BeginFixedStep() {
  // The tolerance absorbs rounding in the summed frame deltas: six 1/60 s frames hold five 0.02 s steps.
  if (m_fixedDeltaTime <= 0.0 || m_accumulator + 1e-9 < m_fixedDeltaTime) return false;
  // With 0.05 s stored and 0.02 s steps, two steps run and 0.01 s waits for the next frame. A step
  // let in by the tolerance can leave a tiny negative rest, which carries over, so no time is
  // gained.
  m_accumulator -= m_fixedDeltaTime;
  m_fixedTime += m_fixedDeltaTime;
  m_fixedUnscaledTime += fixedUnscaledDeltaTime();
  ++m_fixedStepCount;
  m_inFixedStep = true;
  return true;
}

void Clock::EndFixedStep() { m_inFixedStep = false; }

double Clock::fixedUnscaledDeltaTime() const {
  // At time scale 0.5 a 0.02 s step spans 0.04 unscaled seconds; scale 0 would divide by zero, so
  // the plain length is returned.
  return m_timeScale > 0.0 ? m_fixedDeltaTime / m_timeScale : m_fixedDeltaTime;
}

void Clock::SetFixedDeltaTime(double seconds) {
  if (seconds > 0.0) m_fixedDeltaTime = seconds;
}

float Time::time() { return static_cast<float>(C().time()); }
double Time::timeAsDouble() { return C().time(); }
float Time::deltaTime() { return static_cast<float>(C().deltaTime()); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime()); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime()); }
float Time::realTime() { return static_cast<float>(C().realTime()); }
float Time::fixedDeltaTime() { return static_cast<float>(C().fixedDeltaTime()); }
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().GetClock().SetFixedDeltaTime(seconds); }
float Time::fixedTime() { return static_cast<float>(C().fixedTime()); }
float Time::fixedUnscaledDeltaTime() { return static_cast<float>(C().fixedUnscaledDeltaTime()); }
float Time::fixedUnscaledTime() { return static_cast<float>(C().fixedUnscaledTime()); }
std::int64_t Time::fixedStepCount() { return C().fixedStepCount(); }
bool Time::inFixedStep() { return C().inFixedStep(); }
float Time::timeScale() { return static_cast<float>(C().timeScale()); }
void Time::SetTimeScale(float scale) { Engine::Current().GetClock().SetTimeScale(scale); }
float Time::maxDeltaTime() { return static_cast<float>(C().maxDeltaTime()); }
void Time::SetMaxDeltaTime(float seconds) { Engine::Current().GetClock().SetMaxDeltaTime(seconds); }
std::int64_t Time::frameCount() { return C().frameCount(); }
float Time::sceneTime() { return static_cast<float>(C().sceneTime()); }

std::int64_t Time::NowTicks() {
  constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  constexpr std::int64_t TICKS_AT_UNIX_EPOCH = 621'355'968'000'000'000;   // 1970-01-01 from 0001-01-01
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1'000'000'000);
  std::tm local{};
  localtime_r(&seconds, &local);
  const std::int64_t offset = static_cast<std::int64_t>(local.tm_gmtoff);
  // The offset is in seconds east of UTC, daylight saving included, so UTC+1 adds 36,000,000,000
  // ticks.
  return TICKS_AT_UNIX_EPOCH + (sinceEpoch / 100) + offset * TICKS_PER_SECOND;
}

}  // namespace engine
