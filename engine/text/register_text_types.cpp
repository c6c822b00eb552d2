#include "engine/text/register_text_types.h"

namespace engine {

void RegisterTextTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
