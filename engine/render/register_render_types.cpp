/*
 * Registers the render components and the enums that go with them in the type registry, each under
 * a text name. Components and enums are independent entries, and the function keeps no state of
 * its own beyond what it adds to the registry it is given.
 */
#include "engine/render/register_render_types.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/clip_animation.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/video_player.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  // Animator and ClipAnimation pass an execution order of their own; the other components here
  // leave that argument out.
  registry.AddComponent<Animator>("Animator", Animator::EXECUTION_ORDER);
  registry.AddComponent<Camera>("Camera");
  // Each row ties a text name to one enumerator. The text is separate from the C++ name, so
  // renaming an enumerator leaves the registered name as it was until the string is edited too.
  registry.AddEnum<CameraClearFlags>("CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                          {"DepthOnly", CameraClearFlags::DepthOnly},
                                                          {"Nothing", CameraClearFlags::Nothing}});
  registry.AddComponent<ClipAnimation>("ClipAnimation", ClipAnimation::EXECUTION_ORDER);
  registry.AddEnum<ClipWrapMode>("ClipWrapMode", {{"Default", ClipWrapMode::Default},
                                                  {"Once", ClipWrapMode::Once},
                                                  {"Loop", ClipWrapMode::Loop},
                                                  {"PingPong", ClipWrapMode::PingPong},
                                                  {"ClampForever", ClipWrapMode::ClampForever}});
  registry.AddComponent<LineRenderer>("LineRenderer");
  registry.AddComponent<MeshFilter>("MeshFilter");
  registry.AddComponent<MeshRenderer>("MeshRenderer");
  // The rows cover all four shapes that ParticleSystem::Emit handles; a new shape needs a row here
  // as well as a case there.
  registry.AddEnum<ParticleShape>("ParticleShape", {{"Point", ParticleShape::Point},
                                                    {"Circle", ParticleShape::Circle},
                                                    {"Box", ParticleShape::Box},
                                                    {"Cone", ParticleShape::Cone}});
  registry.AddEnum<ParticleSimulationSpace>("ParticleSimulationSpace", {{"Local", ParticleSimulationSpace::Local},
                                                                        {"World", ParticleSimulationSpace::World}});
  registry.AddComponent<ParticleSystem>("ParticleSystem");
  registry.AddComponent<SpriteRenderer>("SpriteRenderer");
  registry.AddComponent<TrailRenderer>("TrailRenderer");
  registry.AddComponent<VideoPlayer>("VideoPlayer");
}

}  // namespace engine
