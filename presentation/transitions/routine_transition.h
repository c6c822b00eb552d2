#pragma once

#include <functional>

#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "framework/transitions/transition_base.h"

namespace engine {
class Component;
}

namespace game {

/// Makes a new routine each time it is called.
using RoutineAction = std::function<engine::Routine()>;

/// Runs a routine on a component and completes when it ends. Updates do nothing; completing the
/// transition from outside leaves the routine running.
class RoutineTransition final : public TransitionBase {
public:
  RoutineTransition(engine::Component* runner, RoutineAction routine);

protected:
  void DoStartTransition(float time) override;

private:
  static engine::Routine RunAndComplete(std::weak_ptr<Transition> self, engine::Ref<engine::Component> runner,
                                        RoutineAction routine);

  RoutineAction m_routine;
  engine::Ref<engine::Component> m_runner;   // the component the routines run on
};

}  // namespace game
