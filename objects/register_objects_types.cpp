#include "objects/register_objects_types.h"

#include "engine/core/reflect/type_registry.h"
#include "objects/placement/doodad_placement.h"
#include "objects/placement/doodad_placement_manager.h"
#include "objects/placement/static_doodad.h"

namespace game {

void RegisterObjectsTypes(engine::TypeRegistry& registry) {
  // Level-object placement
  registry.AddComponent<DoodadPlacement>("DoodadPlacement");
  registry.AddComponent<DoodadPlacementManager>("DoodadPlacementManager");
  registry.AddComponent<InvisibleWall>("InvisibleWall");
  registry.AddComponent<LineGizmo>("LineGizmo");
  registry.AddComponent<StaticDoodad>("StaticDoodad");
}

}  // namespace game
