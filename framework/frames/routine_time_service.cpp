/*
 * Raises UpdateFrame from a coroutine on another component, which RunTimeService starts and Tick
 * ends by itself.
 */
#include "framework/frames/routine_time_service.h"

#include "engine/core/time/time.h"
#include "framework/utils/framework_errors.h"

namespace game {

RoutineTimeService& RoutineTimeService::RunTimeService() {
  // Each call starts another routine, so two calls would raise UpdateFrame twice a frame.
  if (engine::Component* runner = m_frameRunner.Get()) runner->StartRoutine(Tick(this, LifeToken(), m_frameRunner));
  return *this;
}

engine::Routine RoutineTimeService::Tick(RoutineTimeService* self, std::weak_ptr<const void> alive,
                                         engine::Ref<engine::Component> runner) {
  for (;;) {
    co_await engine::EndOfFrame();
    // Engine routines survive a disable; this tick does not.
    const engine::Component* component = runner.Get();
    // Checked after each wait and before self is touched: self is a raw pointer, and the service
    // may have died during the wait.
    if (component == nullptr || !component->IsEnabled() || alive.expired()) co_return;
    self->UpdateFrame.Invoke(*self);
  }
}

float RoutineTimeService::time() const { return engine::Time::time(); }
float RoutineTimeService::deltaTime() const { return engine::Time::deltaTime(); }

void RoutineTimeService::ResetTime() {
  throw NotSupportedError("RoutineTimeService.ResetTime: its time is the engine's and cannot be reset");
}

}  // namespace game
