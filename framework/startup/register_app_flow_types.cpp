#include "framework/startup/register_app_flow_types.h"

#include "engine/core/reflect/type_registry.h"
#include "framework/mvp/mb_view.h"
#include "framework/transitions/transition_runner.h"

namespace game {

void RegisterAppFlowTypes(engine::TypeRegistry& r) {
  r.AddComponent<EmptyView>("EmptyView");
  r.AddComponent<EngineUpdateTransitionRunner>("EngineUpdateTransitionRunner");
}

}  // namespace game
