/*
 * Fills the engine's type registry with this subsystem's classes, pairing each class with the text
 * name it is to be known by. RegisterCoreTypes runs straight down one list, without branches or
 * state of its own, and picks the call by kind: AddComponent, AddAction or AddEnum. The class
 * travels as a template argument and the name as a separate literal, so the compiler checks the
 * first but not the second. Within each group the entries are in alphabetical order, which makes a
 * missing or doubled one easy to spot.
 */
#include "core/register_core_types.h"

#include "core/contracts/no_grab_or_slide.h"
#include "core/controllers/character_controller_hit_simulator.h"
#include "core/controllers/crushed_detectors.h"
#include "core/controllers/quib_particle_target.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "core/controllers/rigidbody_sphere_controller.h"
#include "core/controllers/trigger_collider_tracker.h"
#include "engine/core/reflect/type_registry.h"

// Characters.
#include "core/characters/character_animation_controller.h"
#include "core/characters/character_sfx.h"
#include "core/characters/character_vfx.h"
#include "core/characters/movement_controller.h"
#include "core/characters/timestamped_float.h"

// Combat.
#include "core/combat/attack_colliders.h"
#include "core/combat/combat_controller.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/combat/slam_detector.h"

// Projectiles.
#include "core/projectiles/anim_projectile.h"
#include "core/projectiles/orbiting_projectile.h"
#include "core/projectiles/projectile.h"
#include "core/projectiles/projectile_generator.h"
#include "core/projectiles/projectile_manager.h"
#include "core/projectiles/shroom_projectile.h"

// Hit flashes, glows and bone-trigger listeners.
#include "core/combat/bone_trigger_damage.h"
#include "core/combat/evolves_quib_material_tween.h"
#include "core/combat/got_hit_color_tween.h"

// Sounds of characters.
#include "core/characters/level_required_play_one_shot.h"
#include "core/characters/play_visible_sfx_action.h"

// Level objects and their parameters.
#include "core/doodads/button_icon_doodad.h"
#include "core/doodads/doodad_parameter_components.h"

namespace game {

// The registry is the caller's and is only written to here. The header merely forward-declares
// TypeRegistry, so this source needs type_registry.h for the calls, and a class must be declared
// by one of the headers above before it can be named as a template argument.
void RegisterCoreTypes(engine::TypeRegistry& registry) {
  // The literal repeats the class name letter for letter. Renaming the class in C++ leaves the
  // literal as it was, so anything that looks the class up by text goes on finding it until the
  // literal is changed too.
  registry.AddComponent<BoxCrushedDetector>("BoxCrushedDetector");
  registry.AddComponent<CharacterControllerHitSimulator>("CharacterControllerHitSimulator");
  registry.AddComponent<NoGrabOrSlide>("NoGrabOrSlide");
  registry.AddComponent<QuibCrushedDetector>("QuibCrushedDetector");
  registry.AddComponent<QuibParticleTarget>("QuibParticleTarget");
  registry.AddComponent<RigidbodySkinnedBoxController>("RigidbodySkinnedBoxController");
  registry.AddComponent<RigidbodySphereController>("RigidbodySphereController");
  registry.AddComponent<SphereCrushedDetector>("SphereCrushedDetector");
  // StickyFloor has no include of its own name; it comes in with one of the other headers, so
  // removing an include that seems unused can break a line like this.
  registry.AddComponent<StickyFloor>("StickyFloor");
  registry.AddComponent<TriggerColliderTracker>("TriggerColliderTracker");

  // Characters.
  registry.AddComponent<CharacterAnimationController>("CharacterAnimationController");
  registry.AddComponent<CharacterSfx>("CharacterSfx");
  registry.AddComponent<CharacterVFX>("CharacterVFX");
  registry.AddComponent<MovementController>("MovementController");
  // The name reads like a plain value, but it is entered as a component, just as its neighbours
  // are.
  registry.AddComponent<TimestampedFloat>("TimestampedFloat");

  // Combat.
  registry.AddComponent<AnimationHitDetector>("AnimationHitDetector");
  registry.AddComponent<AttackCollider>("AttackCollider");
  registry.AddComponent<BasicCombatController>("BasicCombatController");
  // BasicCombatController and CombatController are separate entries under separate names; neither
  // line covers the other.
  registry.AddComponent<CombatController>("CombatController");
  registry.AddComponent<HealthController>("HealthController");
  registry.AddComponent<HitBox>("HitBox");
  registry.AddComponent<SlamDetector>("SlamDetector");

  // Projectiles.
  registry.AddComponent<AnimProjectile>("AnimProjectile");
  registry.AddComponent<LivingProjectile>("LivingProjectile");
  registry.AddComponent<OrbitingProjectile>("OrbitingProjectile");
  // An entry stands for this one class. It does not bring in AnimProjectile, OrbitingProjectile or
  // ShroomProjectile, so a new kind of projectile needs a line of its own to be found by name.
  registry.AddComponent<Projectile>("Projectile");
  registry.AddComponent<ProjectileGenerator>("ProjectileGenerator");
  registry.AddComponent<ProjectileManager>("ProjectileManager");
  registry.AddComponent<ShroomProjectile>("ShroomProjectile");

  // Hit flashes, glows and bone-trigger listeners.
  registry.AddComponent<BoneTriggerDamage>("BoneTriggerDamage");
  registry.AddComponent<EvolvesQuibMaterialTween>("EvolvesQuibMaterialTween");
  registry.AddComponent<GotHitColorTween>("GotHitColorTween");

  // Level objects and their parameters.
  using ChestType = TreasureChestParameter::Type;
  // C++ does not supply the enumerators' names here, so each is paired with its text by hand:
  // "Huge" stands for ChestType::Huge. A new enumerator has no text in this table until a row is
  // added. The owner's name is put before "Type" with a dot because the bare word would not say
  // whose type it is.
  registry.AddEnum<ChestType>("TreasureChestParameter.Type", {{"Small", ChestType::Small},
                                                                {"Medium", ChestType::Medium},
                                                                {"Large", ChestType::Large},
                                                                {"Huge", ChestType::Huge},
                                                                {"Food", ChestType::Food},
                                                                {"Bush", ChestType::Bush}});
  registry.AddComponent<ActiveDeactiveEventIdDoodadParameter>("ActiveDeactiveEventIdDoodadParameter");
  registry.AddComponent<AnimTemplateParameter>("AnimTemplateParameter");
  registry.AddComponent<AnnounceEventIdDoodadParameter>("AnnounceEventIdDoodadParameter");
  registry.AddComponent<ButtonIconDoodad>("ButtonIconDoodad");
  registry.AddComponent<ClipNameParameter>("ClipNameParameter");
  registry.AddComponent<DelayParameter>("DelayParameter");
  registry.AddComponent<EventIdParameter>("EventIdParameter");
  registry.AddComponent<FsmParameter>("FsmParameter");
  registry.AddComponent<HorizontalDistanceParameter>("HorizontalDistanceParameter");
  registry.AddComponent<IntervalParameter>("IntervalParameter");
  registry.AddComponent<JumpHeightParameter>("JumpHeightParameter");
  registry.AddComponent<RepeatableActionParameter>("RepeatableActionParameter");
  registry.AddComponent<SceneObjectTemplateParameter>("SceneObjectTemplateParameter");
  registry.AddComponent<ShootOnlyWhenSeenByCameraParameter>("ShootOnlyWhenSeenByCameraParameter");
  registry.AddComponent<SizeParameter>("SizeParameter");
  registry.AddComponent<SpawnParameter>("SpawnParameter");
  registry.AddComponent<StartActiveParameter>("StartActiveParameter");
  registry.AddComponent<TogglePlateParameter>("TogglePlateParameter");
  // The component that owns the chest enum; the enum itself went in above under its own dotted
  // name, as this call names only the component.
  registry.AddComponent<TreasureChestParameter>("TreasureChestParameter");

  // Sounds of characters.
  registry.AddAction<LevelRequiredPlayOneShot>("LevelRequiredPlayOneShot");
  // Actions have their own call. The name need not show the kind, as LevelRequiredPlayOneShot
  // lacks the "Action" ending, so go by the class when choosing between AddAction and
  // AddComponent.
  registry.AddAction<PlayVisibleSfxAction>("PlayVisibleSfxAction");
}

}  // namespace game
