#include "framework/register_framework_types.h"

#include "framework/startup/register_app_flow_types.h"

namespace game {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
  // App flow: transitions, presenters, places, overlay, start-up and scene presenters.
  RegisterAppFlowTypes(registry);
}

}  // namespace game
