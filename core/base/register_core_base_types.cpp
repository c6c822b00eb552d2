#include "core/base/register_core_base_types.h"

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "core/base/game_time.h"
#include "core/base/pool/return_to_pool_on_room_change.h"
#include "core/base/pool/template_pool.h"
#include "core/base/pool/template_poolable.h"
#include "engine/core/reflect/type_registry.h"

namespace game {

void RegisterCoreBaseTypes(engine::TypeRegistry& registry) {
  // The runners frame every physics step: the early one before, the late one after every other component.
  registry.AddComponent<EarlyFixedUpdateRunner>("EarlyFixedUpdateRunner", EarlyFixedUpdateRunner::EXECUTION_ORDER);
  registry.AddComponent<FixedUpdateService>("FixedUpdateService");
  registry.AddComponent<FixedUpdateServiceRegistration>("FixedUpdateServiceRegistration");
  registry.AddComponent<GameTime>("GameTime");
  registry.AddComponent<LateFixedUpdateRunner>("LateFixedUpdateRunner", LateFixedUpdateRunner::EXECUTION_ORDER);

  // Template pool.
  registry.AddComponent<ReturnToPoolOnRoomChange>("ReturnToPoolOnRoomChange");
  registry.AddComponent<TemplatePool>("TemplatePool");
  registry.AddComponent<TemplatePoolable>("TemplatePoolable");
}

}  // namespace game
