#pragma once

// The types the shipped art, effect and sound assets are made of, for suites and benchmarks that load
// them from data/.

#include "engine/audio/register_audio_types.h"
#include "engine/bone/register_bone_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/sprite/register_sprite_types.h"
#include "presentation/register_presentation_types.h"

namespace game::test {

/// The engine's scene, physics, drawing, sprite, bone and sound types, then the game's presentation.
inline void RegisterContentTypes(engine::TypeRegistry& registry) {
  engine::RegisterCoreTypes(registry);
  engine::RegisterPhysicsTypes(registry);
  engine::RegisterRenderTypes(registry);
  engine::RegisterSpriteTypes(registry);
  engine::RegisterBoneTypes(registry);
  engine::RegisterAudioTypes(registry);
  RegisterPresentationTypes(registry);
}

}  // namespace game::test
