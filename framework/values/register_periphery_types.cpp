/*
 * Ties each component class to the name under which the type registry knows it. The names are
 * string literals, so renaming a class does not change them, and data that refers to a type by
 * name depends on its string staying the same.
 */
#include "framework/values/register_periphery_types.h"

#include "engine/core/reflect/type_registry.h"
#include "framework/loaders/loader_host.h"
#include "framework/models/loadable_model_polling.h"
#include "framework/network/default_network_service_impl.h"
#include "framework/values/ov_color_blend.h"
#include "framework/values/utility_game_time.h"

namespace game {

void RegisterPeripheryTypes(engine::TypeRegistry& r) {
  r.AddComponent<DefaultNetworkServiceImpl>("DefaultNetworkServiceImpl");
  r.AddComponent<LoaderHost>("LoaderHost");
  r.AddComponent<LoadableModelIgnoreInternetPolling>("LoadableModelIgnoreInternetPolling");
  r.AddComponent<LoadableModelPolling>("LoadableModelPolling");
  // Just the concrete blend components are listed: their base OvAbstractBlendComponent has a pure
  // virtual NewBlend and cannot be instantiated.
  r.AddComponent<OvHardLightBlendComponent>("OvHardLightBlendComponent");
  r.AddComponent<OvLinearLightBlendComponent>("OvLinearLightBlendComponent");
  r.AddComponent<OvMultiplyBlendComponent>("OvMultiplyBlendComponent");
  r.AddComponent<UtilityGameTime>("UtilityGameTime");
}

}  // namespace game
