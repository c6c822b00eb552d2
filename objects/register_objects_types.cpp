#include "objects/register_objects_types.h"

namespace game {

void RegisterObjectsTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
