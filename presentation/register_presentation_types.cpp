#include "presentation/register_presentation_types.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
