#include "engine/render/register_render_types.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
