#include "framework/register_framework_types.h"

#include "framework/register_framework_base_types.h"
#include "framework/startup/register_app_flow_types.h"
#include "framework/values/register_periphery_types.h"

namespace game {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
  // Services, buses, frame services, utilities and logging.
  RegisterFrameworkBaseTypes(registry);

  // App flow: transitions, presenters, places, overlay, start-up and scene presenters.
  RegisterAppFlowTypes(registry);

  // Periphery: colour blends, pools and loaders.
  RegisterPeripheryTypes(registry);
}

}  // namespace game
