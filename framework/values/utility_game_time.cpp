/*
 * Keeps a scaled clock that moves forward at most once per engine frame and once per physics time.
 * The component's own updates and the static getters go through the same UpdateFrame and
 * UpdateFixed, so whichever comes first advances the clock and the rest read the same values. The
 * getters first call Instance, which creates the clock if needed. All values live in the current
 * Engine's state and none in the component.
 */
#include "framework/values/utility_game_time.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

namespace {
// Looked up again on each call and not cached, so that a change of current Engine also changes the
// clock in use.
UtilityGameTimeState& State() { return engine::Engine::Current().Service<UtilityGameTimeState>(); }
}  // namespace

UtilityGameTime& UtilityGameTime::Instance() {
  UtilityGameTimeState& state = State();
  if (UtilityGameTime* live = state.instance.Get()) {
    return *live;
  }
  engine::SceneObject& object = engine::SceneObject::Create("GameTime");
  object.MarkPersistent();
  UtilityGameTime& clock = object.AddComponent<UtilityGameTime>();
  state.instance = clock;
  return clock;
}

void UtilityGameTime::Awake() {
  UtilityGameTimeState& state = State();
  state.timeScale = engine::Time::timeScale();
  state.deltaTime = engine::Time::unscaledDeltaTime();
  state.time = engine::Time::unscaledTime();
  // Marks this frame as already counted: time starts at the engine's unscaled time, and the first
  // scaled delta is added in a later frame.
  state.lastFrameUpdated = engine::Time::frameCount();
  engine::Log::Info("UtilityGameTime: started at unscaled time " + std::to_string(engine::Time::unscaledTime()) +
                    ", frame " + std::to_string(engine::Time::frameCount()));
}

void UtilityGameTime::UpdateFrame() {
  UtilityGameTimeState& state = State();
  const std::int64_t frame = engine::Time::frameCount();
  // Without this check, each getter called in a frame would add the delta again. At scale 0.5 an
  // unscaled delta of 0.02 moves time by 0.01, once. A scale set after this has run takes effect
  // from the next frame.
  if (state.lastFrameUpdated < frame) {
    state.deltaTime = state.timeScale * engine::Time::unscaledDeltaTime();
    state.time += state.deltaTime;
    state.lastFrameUpdated = frame;
  }
}

void UtilityGameTime::UpdateFixed() {
  UtilityGameTimeState& state = State();
  const float physicsTime = engine::Time::fixedUnscaledTime();
  // Compares physics time and not the frame number, because one frame can hold several physics
  // steps or none.
  if (state.lastFixedTimeUpdated < physicsTime) {
    state.fixedDeltaTime = state.timeScale * engine::Time::fixedUnscaledDeltaTime();
    state.fixedTime += state.fixedDeltaTime;
    state.lastFixedTimeUpdated = physicsTime;
    ++state.fixedFrameCount;
  }
}

float UtilityGameTime::Time() {
  Instance();
  UpdateFrame();
  return State().time;
}

float UtilityGameTime::DeltaTime() {
  Instance();
  UpdateFrame();
  return State().deltaTime;
}

std::int64_t UtilityGameTime::FrameCount() {
  Instance();
  UpdateFrame();
  return State().lastFrameUpdated;
}

float UtilityGameTime::FixedTime() {
  Instance();
  UpdateFixed();
  return State().fixedTime;
}

float UtilityGameTime::FixedDeltaTime() {
  Instance();
  UpdateFixed();
  return State().fixedDeltaTime;
}

std::int32_t UtilityGameTime::FixedFrameCount() {
  Instance();
  UpdateFixed();
  return State().fixedFrameCount;
}

float UtilityGameTime::TimeScale() {
  Instance();
  return State().timeScale;
}

void UtilityGameTime::SetTimeScale(float scale) {
  // The clock must exist before the scale is written, since Awake copies the engine's scale into
  // timeScale and would overwrite it.
  Instance();
  State().timeScale = scale;
}

engine::Routine UtilityGameTime::WaitForGameSeconds(float seconds) {
  // The end is in scaled time, so 2 seconds at a steady scale of 0.5 last about 4 unscaled
  // seconds. At scale 0 the wait goes on until the scale is raised.
  const float end = Time() + seconds;
  while (Time() < end) {
    co_await engine::NextFrame();
  }
}

}  // namespace game
