#pragma once

#include <cstdint>

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

/// The utilities' own scaled clock, separate from the game clock: its scale can be changed without
/// touching the engine's, and nothing pauses it. Reading any value makes sure a persistent "GameTime"
/// object carries the component (find it by component type: the game clock's object has that name too).
/// The clock's values belong to the running Engine, so each Engine starts from a clean clock.
class UtilityGameTime final : public engine::Component {
public:
  void Awake() override;
  void Update() override { UpdateFrame(); }
  void FixedUpdate() override { UpdateFixed(); }

  /// Scaled time, the scaled delta of this frame and the engine frame of the last update.
  static float Time();
  static float DeltaTime();
  static std::int64_t FrameCount();
  /// Scaled physics time, the scaled physics delta and the number of physics updates counted.
  static float FixedTime();
  static float FixedDeltaTime();
  static std::int32_t FixedFrameCount();

  static float TimeScale();
  static void SetTimeScale(float scale);

  /// Waits until Time has advanced by `seconds` (ends at its first step when seconds ≤ 0).
  static engine::Routine WaitForGameSeconds(float seconds);

  /// The live instance, made when there is none.
  static UtilityGameTime& Instance();

private:
  static void UpdateFrame();
  static void UpdateFixed();
};

/// The clock's values for one Engine (kept as an Engine service).
struct UtilityGameTimeState {
  float time = 0.0f;
  float fixedTime = 0.0f;
  float deltaTime = 0.0f;
  float fixedDeltaTime = 0.0f;
  std::int32_t fixedFrameCount = 0;
  float timeScale = 1.0f;
  float lastFixedTimeUpdated = 0.0f;
  std::int64_t lastFrameUpdated = 0;
  engine::Ref<UtilityGameTime> instance;
};

}  // namespace game
