#pragma once

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The pausable game clock. Every timed behaviour of gameplay reads its time and frame delta here instead
/// of from the engine, so that it freezes while the gameplay manager's pause state says paused and resumes
/// where it stopped, with no jump. It runs only while a gameplay manager lives and is not paused, or while
/// the live clock ignores the pause; in every other scene it stands still.
///
/// The clock updates at most once per engine frame: at the first read of gameTime or deltaTime in that
/// frame (a physics-step reader counts), or in the clock component's own frame hook. A read with no live
/// clock finds one in the loaded scenes or makes a "GameTime" object in the active scene, so each scene
/// gets its own clock, which restarts game time at the engine's time.
///
/// The clock's shared state is kept per engine::Engine, so each test starts with a fresh clock.
class GameTime final : public engine::Component {
public:
  void Fields(engine::FieldSink& sink);
  void Awake() override;
  void Update() override;

  /// Game seconds, after the once-per-frame update.
  static float gameTime();
  /// This frame's game delta in seconds (0 while frozen), after the once-per-frame update.
  static float deltaTime();
  /// The engine's physics step, or 0 while a gameplay manager says paused. Does not update the clock and
  /// ignores m_ignorePause: pause-aware physics-step code multiplies by it.
  static float fixedDeltaTime();
  /// The hero's physics step: 0 only while paused with pauseQuib, else the engine's step.
  static float quibFixedDeltaTime();
  /// Physics steps run by the located FixedUpdateService (1 during the first), or -1 without a locator or
  /// service. Guards work meant once per physics step.
  static int fixedFrameCount();
  /// A routine for the caller to start on its own component: it ends once game time has advanced by
  /// `seconds` from its first step (at once for 0 or less; it does not advance during a pause).
  static engine::Routine WaitForGameSeconds(float seconds);

  /// The engine frame of the last update.
  static int lastFrameUpdated();
  static void SetLastFrameUpdated(int frame);
  /// The live clock component, or none.
  static engine::Ref<GameTime> instance();

  /// When true, the clock runs even while paused or with no gameplay manager (read from the live clock).
  bool ignorePause() const { return m_ignorePause; }
  void SetIgnorePause(bool ignore) { m_ignorePause = ignore; }

private:
  static void CheckInstance();
  static void UpdateTimes();

  bool m_ignorePause = false;
};

}  // namespace game
