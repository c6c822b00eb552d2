#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Every clock of the current Engine, read through static accessors (engine::Time::deltaTime()).
///
/// Each frame the clock takes one unscaled delta from the frame's delta source (headless: exactly 1/60 s;
/// tests and recorded runs choose their own). `deltaTime` is that delta clamped to `maxDeltaTime`, times
/// `timeScale`; `time` grows by it and is the same for every read within a frame. Fixed steps come from an
/// accumulator of scaled time in double precision: each step is `fixedDeltaTime` long, and time scale 0
/// runs none. Inside the fixed-step phase (FixedUpdate, the physics stage, contact calls, after-physics
/// routines) `deltaTime` reads `fixedDeltaTime` and `time` reads `fixedTime`.
class Time {
public:
  /// Scaled seconds since start (fixedTime inside the fixed step).
  static float time();
  static double timeAsDouble();
  /// This frame's scaled delta (fixedDeltaTime inside the fixed step).
  static float deltaTime();
  /// Unscaled seconds since start, and this frame's unscaled, unclamped delta.
  static float unscaledTime();
  static float unscaledDeltaTime();
  /// Real seconds since the Engine started (the sum of the frame deltas; simulated when headless).
  static float realTime();

  /// Length of one fixed step in scaled seconds; the physics step.
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  /// Scaled time at the start of the current (or last) fixed step.
  static float fixedTime();
  /// Unscaled length of one fixed step (fixedDeltaTime / timeScale) and the unscaled time of the last step.
  static float fixedUnscaledDeltaTime();
  static float fixedUnscaledTime();
  /// Fixed steps run since start.
  static std::int64_t fixedStepCount();
  /// True inside the fixed-step phase.
  static bool inFixedStep();

  static float timeScale();
  /// Negative values are clamped to 0.
  static void SetTimeScale(float scale);
  static float maxDeltaTime();
  static void SetMaxDeltaTime(float seconds);

  /// Frames started since the Engine was made; 1 during the first frame.
  static std::int64_t frameCount();
  /// Scaled seconds since the last non-additive scene load took effect.
  static float sceneTime();

  /// Local date and time now, in ticks of 100 ns since 0001-01-01 00:00 (the save files' timestamps).
  static std::int64_t NowTicks();
};

/// The per-Engine state behind Time. The Engine advances it; tests read it through Time.
class Clock {
public:
  /// Unscaled seconds of one headless frame.
  static constexpr double HEADLESS_DELTA = 1.0 / 60.0;

  /// Starts a frame of `unscaledDelta` seconds (negative or NaN counts as 0).
  void BeginFrame(double unscaledDelta);
  /// Whether the accumulator holds another fixed step; if so, enters it (time reads fixedTime).
  bool BeginFixedStep();
  /// Leaves the fixed step: the step's time is spent.
  void EndFixedStep();
  /// A non-additive scene load took effect: sceneTime restarts.
  void ResetSceneTime() { m_sceneStart = m_time; }

  double time() const { return m_inFixedStep ? m_fixedTime : m_time; }
  double frameTime() const { return m_time; }   // scaled time of the frame, even inside the fixed step
  double deltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
  double unscaledTime() const { return m_unscaledTime; }
  double unscaledDeltaTime() const { return m_unscaledDeltaTime; }
  double realTime() const { return m_realTime; }
  double fixedDeltaTime() const { return m_fixedDeltaTime; }
  double fixedTime() const { return m_fixedTime; }
  double fixedUnscaledDeltaTime() const;
  double fixedUnscaledTime() const { return m_fixedUnscaledTime; }
  std::int64_t fixedStepCount() const { return m_fixedStepCount; }
  bool inFixedStep() const { return m_inFixedStep; }
  double timeScale() const { return m_timeScale; }
  double maxDeltaTime() const { return m_maxDeltaTime; }
  std::int64_t frameCount() const { return m_frameCount; }
  double sceneTime() const { return m_time - m_sceneStart; }

  void SetTimeScale(double scale) { m_timeScale = scale > 0.0 ? scale : 0.0; }
  /// Zero, negative and NaN are ignored: they would stop the clock.
  void SetMaxDeltaTime(double seconds) {
    if (seconds > 0.0) m_maxDeltaTime = seconds;
  }
  /// Zero, negative and NaN are ignored.
  void SetFixedDeltaTime(double seconds);

private:
  double m_time = 0.0;
  double m_deltaTime = 0.0;
  double m_unscaledTime = 0.0;
  double m_unscaledDeltaTime = 0.0;
  double m_realTime = 0.0;
  double m_fixedDeltaTime = 0.02;
  double m_fixedTime = 0.0;
  double m_fixedUnscaledTime = 0.0;
  double m_accumulator = 0.0;          // scaled seconds not yet spent on fixed steps
  double m_timeScale = 1.0;
  double m_maxDeltaTime = 1.0 / 3.0;
  double m_sceneStart = 0.0;
  std::int64_t m_frameCount = 0;
  std::int64_t m_fixedStepCount = 0;
  bool m_inFixedStep = false;
};

}  // namespace engine
