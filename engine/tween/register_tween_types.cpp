#include "engine/tween/register_tween_types.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/tween/tween_runner.h"

namespace engine {

void RegisterTweenTypes(TypeRegistry& registry) {
  // Registered so that copying an object in the middle of a tween (Instantiate) gives the copy an idle
  // runner instead of an error; it has no fields, and its running tweens stay with the original.
  registry.AddComponent<tween::TweenRunner>("TweenRunner");
}

}  // namespace engine
