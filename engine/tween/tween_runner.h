#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math/quat.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/tween/tween_args.h"

namespace engine::tween {

/// The hidden component that runs an object's tweens, added by the first MoveTo or shake. Living on
/// the object keeps every rule of the object's life: the tweens stop when it is destroyed, pause while it
/// is inactive, and never touch an object that is gone. Its tweens are not authored data: a copy of
/// the object gets an idle runner.
class TweenRunner final : public Component {
public:
  void StartMove(MoveArgs args);
  void StartShake(TweenKind kind, ShakeArgs args);
  /// Ends the tween of `kind` without its onComplete; a shake puts back its start value first.
  void Stop(TweenKind kind);
  void StopAll();
  bool IsRunning(TweenKind kind) const { return Slot(kind).state != State::Idle; }

  void Update() override;

private:
  enum class State : std::uint8_t { Idle, Waiting, Running };

  /// One tween; which fields matter depends on the kind.
  struct Tween {
    State state = State::Idle;
    std::uint32_t generation = 0;  // grows on every start and stop: a callback may replace the tween
    float delay = 0.0f;
    float time = 1.0f;
    float elapsed = 0.0f;
    bool ignoreTimeScale = false;
    Space space = Space::World;
    Easing easing = Easing::Linear;
    LoopType loop = LoopType::None;
    Vec3 from{};                   // move: where it started; position shake: the value to restore
    Vec3 to{};                     // move: the target; shake: the amount
    Quat rotation{};               // rotation shake: the rotation to restore
    std::function<void()> onComplete;
  };

  Tween& Slot(TweenKind kind) { return m_tweens[static_cast<std::size_t>(kind)]; }
  const Tween& Slot(TweenKind kind) const { return m_tweens[static_cast<std::size_t>(kind)]; }
  /// Empties the slot of `kind`; its generation grows, so a callback can tell its tween was replaced.
  Tween& ClearSlot(TweenKind kind);
  /// A fresh slot holding what every start sets, waiting for its delay.
  Tween& Arm(TweenKind kind, float delay, float time, bool ignoreTimeScale, Space space,
             std::function<void()> onComplete);
  /// Begins at once when there is no delay, and wakes the runner.
  void Launch(TweenKind kind, Tween& t);
  void Begin(TweenKind kind, Tween& t);       // the delay is over: take the start values
  void Restore(TweenKind kind, const Tween& t);
  /// Applies one frame; true when the tween reached its end this frame.
  bool Advance(TweenKind kind, Tween& t, float dt);
  void ApplyMove(const Tween& t, float progress);
  void ApplyShake(TweenKind kind, const Tween& t, float progress);

  std::array<Tween, 3> m_tweens{};
};

}  // namespace engine::tween
