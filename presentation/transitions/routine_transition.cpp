/*
 * Starts a wrapper routine on the runner, which starts the real one, waits for it to end and then
 * completes the transition. The wrapper holds the transition weakly, so a running routine does not
 * keep it alive.
 */
#include "presentation/transitions/routine_transition.h"

#include "engine/core/scene/component.h"

namespace game {

RoutineTransition::RoutineTransition(engine::Component* runner, RoutineAction routine)
    : m_routine(std::move(routine)), m_runner(runner) {}

void RoutineTransition::DoStartTransition(float /*time*/) {
  engine::Component* runner = m_runner.Get();
  if (runner == nullptr || !m_routine) {
    Complete();   // nothing can run: do not hold a chain for ever
    return;
  }
  const engine::RoutineHandle handle = runner->StartRoutine(RunAndComplete(weak_from_this(), m_runner, m_routine));
  // The running check avoids a second completion if the transition has already completed by the
  // time the handle comes back.
  if (handle.IsNull() && isTransitionRunning()) Complete();   // refused (inactive runner)
}

engine::Routine RoutineTransition::RunAndComplete(std::weak_ptr<Transition> self, engine::Ref<engine::Component> runner,
                                                  RoutineAction routine) {
  engine::RoutineHandle inner;
  if (engine::Component* c = runner.Get()) inner = c->StartRoutine(routine());
  co_await engine::Until([inner] { return !inner.IsRunning(); });
  if (std::shared_ptr<Transition> t = self.lock()) {
    // The transition may have been completed from outside while the routine was still going.
    if (t->isTransitionRunning()) t->Complete();
  }
}

}  // namespace game
