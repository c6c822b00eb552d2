#include "engine/core/register_core_types.h"

#include "engine/core/data/scene_file_reader.h"
#include "engine/core/engine.h"

namespace engine {

void RegisterCoreTypes(TypeRegistry& /*registry*/) {
  // Scene files are read for the Engine being set up: its SceneManager builds scenes through them.
  if (Engine* engine = Engine::CurrentOrNull()) InstallSceneReader(*engine);
}

}  // namespace engine
