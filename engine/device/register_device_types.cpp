#include "engine/device/register_device_types.h"

namespace engine {

void RegisterDeviceTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
