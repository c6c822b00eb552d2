#include "engine/render/register_render_types.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.AddComponent<Camera>("Camera");
  registry.AddEnum<CameraClearFlags>("CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                          {"DepthOnly", CameraClearFlags::DepthOnly},
                                                          {"Nothing", CameraClearFlags::Nothing}});
  registry.AddComponent<MeshFilter>("MeshFilter");
  registry.AddComponent<MeshRenderer>("MeshRenderer");
  registry.AddComponent<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
