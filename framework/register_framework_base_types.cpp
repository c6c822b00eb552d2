/*
 * Makes the framework's own component types known to the type registry, each under a string equal
 * to its class name; RegisterFrameworkTypes runs it before the app flow and periphery types.
 */
#include "framework/register_framework_base_types.h"

#include "engine/core/reflect/type_registry.h"
#include "framework/frames/engine_frame_service.h"
#include "framework/logging/skrivo_display.h"
#include "framework/logging/skrivo_mute.h"
#include "framework/logging/tallix.h"
#include "framework/logging/thread_helper.h"
#include "framework/logging/thread_manager.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"
#include "framework/utils/ov_destroy_event_probe.h"

namespace game {

void RegisterFrameworkBaseTypes(engine::TypeRegistry& r) {
  // The names are literals, so renaming a class leaves its registered name as it was until the
  // string is edited too.
  r.AddComponent<EngineFrameService>("EngineFrameService");
  r.AddComponent<OvDestroyEventProbe>("OvDestroyEventProbe");
  r.AddComponent<PixelServiceLoader>("PixelServiceLoader");
  r.AddComponent<ServiceLocator>("ServiceLocator");
  r.AddComponent<SkeletonServiceLoader>("SkeletonServiceLoader");
  r.AddComponent<SkrivoDisplay>("SkrivoDisplay");
  r.AddComponent<SkrivoMute>("SkrivoMute");
  r.AddComponent<Tallix>("Tallix");
  r.AddComponent<ThreadHelper>("ThreadHelper");
  r.AddComponent<ThreadManager>("ThreadManager");
}

}  // namespace game
