/*
 * Runs up to three tweens on one object, a move and two shakes, each in its own slot. A start call
 * fills the slot and enables the component; Update then advances the slots that are not idle and
 * disables the component once none is left. A slot passes from waiting to running when its delay
 * ends, and only then are start values read from the transform. Frames are computed from those
 * stored values, so one frame's result never feeds the next.
 */
#include "engine/tween/tween_runner.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"

namespace engine::tween {

// Nothing is put back first, so a move that replaces another sets out from wherever the object has
// got to.
void TweenRunner::StartMove(MoveArgs args) {
  Tween& t = Arm(TweenKind::Move, args.delay, args.time, args.ignoreTimeScale, args.space, std::move(args.onComplete));
  t.easing = args.easing;
  t.loop = args.loop;
  t.to = args.position;
  Launch(TweenKind::Move, t);
}

void TweenRunner::StartShake(TweenKind kind, ShakeArgs args) {
  // A running shake has left the object off its rest value. Without this step Begin would take
  // that offset as the new start value, and repeated shakes would drift.
  if (Slot(kind).state == State::Running) Restore(kind, Slot(kind));
  Tween& t = Arm(kind, args.delay, args.time, args.ignoreTimeScale, args.space, std::move(args.onComplete));
  t.to = args.amount;
  Launch(kind, t);
}

TweenRunner::Tween& TweenRunner::ClearSlot(TweenKind kind) {
  Tween& t = Slot(kind);
  // The reset below would set the count back to 0, so it is carried across.
  const std::uint32_t generation = t.generation + 1;
  t = Tween{};
  t.generation = generation;
  return t;
}

TweenRunner::Tween& TweenRunner::Arm(TweenKind kind, float delay, float time, bool ignoreTimeScale, Space space,
                                     std::function<void()> onComplete) {
  Tween& t = ClearSlot(kind);
  t.state = State::Waiting;
  t.delay = delay;
  t.time = time;
  t.ignoreTimeScale = ignoreTimeScale;
  t.space = space;
  t.onComplete = std::move(onComplete);
  return t;
}

void TweenRunner::Launch(TweenKind kind, Tween& t) {
  // Without a delay the start values are taken inside the start call; the first movement is
  // written by the next Update.
  if (t.delay <= 0.0f) Begin(kind, t);
  SetEnabled(true);
}

void TweenRunner::Stop(TweenKind kind) {
  Tween& t = Slot(kind);
  // A shake that is still waiting has read no start value, so restoring it would write the slot's
  // defaults to the transform.
  if (t.state == State::Running && kind != TweenKind::Move) Restore(kind, t);
  ClearSlot(kind);
}

void TweenRunner::StopAll() {
  Stop(TweenKind::Move);
  Stop(TweenKind::ShakePosition);
  Stop(TweenKind::ShakeRotation);
  SetEnabled(false);
}

void TweenRunner::Begin(TweenKind kind, Tween& t) {
  const Transform& transform = GetTransform();
  const bool world = t.space == Space::World;
  switch (kind) {
    case TweenKind::Move:
    case TweenKind::ShakePosition: t.from = world ? transform.Position() : transform.LocalPosition(); break;
    case TweenKind::ShakeRotation: t.rotation = world ? transform.Rotation() : transform.LocalRotation(); break;
  }
  t.state = State::Running;
  t.elapsed = 0.0f;
}

void TweenRunner::Restore(TweenKind kind, const Tween& t) {
  Transform& transform = GetTransform();
  const bool world = t.space == Space::World;
  if (kind == TweenKind::ShakePosition) {
    if (world) transform.SetPosition(t.from);
    else transform.SetLocalPosition(t.from);
  } else if (kind == TweenKind::ShakeRotation) {
    if (world) transform.SetRotation(t.rotation);
    else transform.SetLocalRotation(t.rotation);
  }
}

void TweenRunner::ApplyMove(const Tween& t, float progress) {
  const float e = Ease(t.easing, progress);
  // Progress 1 lands on the target exactly, whatever the rounding of from + (to - from).
  const Vec3 p = progress >= 1.0f ? t.to : t.from + (t.to - t.from) * e;
  if (t.space == Space::World) GetTransform().SetPosition(p);
  else GetTransform().SetLocalPosition(p);
}

void TweenRunner::ApplyShake(TweenKind kind, const Tween& t, float progress) {
  Random& random = Engine::Current().Service<Random>();
  const float fade = 1.0f - progress;
  Vec3 offset;
  for (int axis = 0; axis < 3; ++axis) {
    // The sign of the amount does not matter, as the range spans both sides. With amount 2 and
    // progress 0.75 the offset stays within 0.5 either way.
    const float a = std::fabs(t.to[axis]);
    offset[axis] = a > 0.0f ? random.Range(-a, a) * fade : 0.0f;
  }
  Transform& transform = GetTransform();
  const bool world = t.space == Space::World;
  if (kind == TweenKind::ShakePosition) {
    if (world) transform.SetPosition(t.from + offset);
    else transform.SetLocalPosition(t.from + offset);
  } else {
    // Quaternion products depend on order: the offset goes left of the start rotation in world
    // space and right of it in local space.
    if (world) transform.SetRotation(Quat::Euler(offset) * t.rotation);
    else transform.SetLocalRotation(t.rotation * Quat::Euler(offset));
  }
}

bool TweenRunner::Advance(TweenKind kind, Tween& t, float dt) {
  if (t.state == State::Waiting) {
    t.delay -= dt;
    if (t.delay > 0.0f) return false;
    // With 0.04 s of delay left and a 0.1 s frame, delay becomes -0.06 and the tween starts 0.06 s
    // in.
    dt = -t.delay;   // the part of the frame after the delay ended
    Begin(kind, t);
  }
  t.elapsed += dt;
  const bool ended = t.time <= 0.0f || t.elapsed >= t.time;
  if (kind == TweenKind::Move) {
    // A time of zero or less ends at once whatever the loop type, which also keeps the divisions
    // below away from zero.
    if (t.loop == LoopType::None || t.time <= 0.0f) {
      ApplyMove(t, ended ? 1.0f : t.elapsed / t.time);
      return ended;
    }
    if (t.loop == LoopType::Loop) {
      // At 5 s with a time of 2 s the remainder is 1 s, so progress is 0.5.
      ApplyMove(t, std::fmod(t.elapsed, t.time) / t.time);
    } else {
      // One cycle is there and back. At 3 s with a time of 2 s the phase is 1.5, so progress is
      // 0.5 on the way back.
      const float phase = std::fmod(t.elapsed, 2.0f * t.time) / t.time;
      ApplyMove(t, phase <= 1.0f ? phase : 2.0f - phase);
    }
    return false;
  }
  if (ended) {
    // The last frame writes the stored start value itself, with no offset.
    Restore(kind, t);
    return true;
  }
  ApplyShake(kind, t, t.elapsed / t.time);
  return false;
}

void TweenRunner::Update() {
  bool busy = false;
  for (std::size_t i = 0; i < m_tweens.size(); ++i) {
    const auto kind = static_cast<TweenKind>(i);
    Tween& t = m_tweens[i];
    if (t.state == State::Idle) continue;
    const float dt = t.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!Advance(kind, t, dt)) {
      busy = true;
      continue;
    }
    // Clear the slot before the callback: it may start the next tween of this kind (a looping shake
    // restarts itself from here) or destroy the object.
    std::function<void()> onComplete = std::move(t.onComplete);
    ClearSlot(kind);
    if (onComplete) onComplete();
    if (IsDestroyRequested()) return;
  }
  bool anyLeft = busy;
  // Look at the slots again, because a callback may have started a tween in a slot the loop had
  // already passed.
  for (const Tween& t : m_tweens) anyLeft = anyLeft || t.state != State::Idle;
  if (!anyLeft) SetEnabled(false);   // idle runners cost nothing per frame
}

}  // namespace engine::tween
