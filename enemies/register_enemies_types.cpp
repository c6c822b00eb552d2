#include "enemies/register_enemies_types.h"

#include "enemies/core/fsm_object_variables_parameter.h"
#include "enemies/jumpers/fireball_npc.h"
#include "enemies/register_enemy_families.h"
#include "engine/core/reflect/type_registry.h"

namespace game {

void RegisterEnemiesTypes(engine::TypeRegistry& registry) {
  // Each family registers its own types, in this order (the registry lists types in registration order).
  RegisterEnemyCoreTypes(registry);
  RegisterEnemyActionsTypes(registry);
  RegisterMovementActionsTypes(registry);
  RegisterSensingActionsTypes(registry);
  RegisterShootingActionsTypes(registry);
  RegisterSpawningActionsTypes(registry);
  RegisterWalkersTypes(registry);
  RegisterJumpersTypes(registry);
  RegisterOlmuckTypes(registry);
  RegisterShootersTypes(registry);
  RegisterHomingTypes(registry);
  RegisterGoboomTypes(registry);
  RegisterStekelonTypes(registry);
  RegisterCrawlersTypes(registry);
  RegisterFlyersTypes(registry);
  RegisterFrawgBossTypes(registry);
  // The lava jumper, a jumper registered after the Frawg boss; kept here so that the listing keeps its place.
  registry.AddComponent<FireballNpc>("FireballNpc");
  RegisterSwampBossTypes(registry);
  // Room objects handed to a placed enemy's machine; likewise kept in its place between two bosses.
  registry.AddComponent<FsmObjectVariablesParameter>("FsmObjectVariablesParameter");
  RegisterCaveBossTypes(registry);
  RegisterSlimeBossTypes(registry);
  RegisterForestBossTypes(registry);
  RegisterLavaBossTypes(registry);
  RegisterQueenBossTypes(registry);
}

}  // namespace game
