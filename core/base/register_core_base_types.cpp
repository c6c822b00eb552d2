/*
 * Makes the component and action types of the core base known to the engine's type registry, each
 * under its own class name. The two fixed-update runners also pass an execution order, which fixes
 * their place around the other components.
 */
#include "core/base/register_core_base_types.h"

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "core/base/game_time.h"
#include "core/base/layers/raycast_group.h"
#include "core/base/pool/return_to_pool_on_room_change.h"
#include "core/base/pool/template_pool.h"
#include "core/base/pool/template_pool_preload_action.h"
#include "core/base/pool/template_poolable.h"
#include "core/base/visual/destroy_after_x_seconds.h"
#include "core/base/visual/material_writers.h"
#include "core/base/visual/particle_play_on_enable.h"
#include "core/base/visual/scale_animators.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"

namespace game {

void RegisterCoreBaseTypes(engine::TypeRegistry& registry) {
  // The runners frame every physics step: the early one before, the late one after every other component.
  registry.AddComponent<EarlyFixedUpdateRunner>("EarlyFixedUpdateRunner", EarlyFixedUpdateRunner::EXECUTION_ORDER);
  registry.AddComponent<FixedUpdateService>("FixedUpdateService");
  registry.AddComponent<FixedUpdateServiceRegistration>("FixedUpdateServiceRegistration");
  registry.AddComponent<GameTime>("GameTime");
  registry.AddComponent<LateFixedUpdateRunner>("LateFixedUpdateRunner", LateFixedUpdateRunner::EXECUTION_ORDER);

  // Template pool.
  registry.AddComponent<ReturnToPoolOnRoomChange>("ReturnToPoolOnRoomChange");
  registry.AddComponent<TemplatePool>("TemplatePool");
  // Registered as a usable type of its own: objects that need no reset beyond being switched on
  // and off can carry the base class directly.
  registry.AddComponent<TemplatePoolable>("TemplatePoolable");
  // A state machine action rather than a component, so it goes through AddAction.
  registry.AddAction<TemplatePoolPreloadAction>("TemplatePoolPreloadAction");

  // Ray fan and small visual components.
  registry.AddComponent<DestroyAfterXSeconds>("DestroyAfterXSeconds");
  registry.AddComponent<ForceScaleSign>("ForceScaleSign");
  registry.AddComponent<GetParticleCollisionTransform>("GetParticleCollisionTransform");
  registry.AddComponent<OscillateScale>("OscillateScale");
  registry.AddComponent<ParticlePlayOnEnable>("ParticlePlayOnEnable");
  registry.AddComponent<RaycastGroup>("RaycastGroup");
  // The shared base MaterialWriter has no entry; the three SetMaterial types built on it are
  // registered one by one.
  registry.AddComponent<SetMaterialAlpha>("SetMaterialAlpha");
  registry.AddComponent<SetMaterialColor>("SetMaterialColor");
  registry.AddComponent<SetMaterialFloat>("SetMaterialFloat");
  // This type and TweenMaterialWhiteness each animate a private copy of their renderer's material.
  registry.AddComponent<TweenMaterialFloat>("TweenMaterialFloat");
  registry.AddComponent<TweenMaterialWhiteness>("TweenMaterialWhiteness");
  registry.AddComponent<TweenSceneObjectScale>("TweenSceneObjectScale");
  registry.AddComponent<UvPan>("UvPan");
}

}  // namespace game
