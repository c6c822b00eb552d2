#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// One function per enemy family, each defined in its family's folder, so that a family's types compile on their
// own. RegisterEnemiesTypes calls them in the order below, which is the order of the registry's listings.
// The enemy character, its parameters and markers, the stat table and the movement controllers.
void RegisterEnemyCoreTypes(engine::TypeRegistry& registry);
// The enemy actions every family's machines share: life and death, flow, animation, waypoints.
void RegisterEnemyActionsTypes(engine::TypeRegistry& registry);
// The movement actions.
void RegisterMovementActionsTypes(engine::TypeRegistry& registry);
// The facing and sensing actions and the ray directions.
void RegisterSensingActionsTypes(engine::TypeRegistry& registry);
// The shooting actions and the shot directions.
void RegisterShootingActionsTypes(engine::TypeRegistry& registry);
// The spawning actions.
void RegisterSpawningActionsTypes(engine::TypeRegistry& registry);
// The beetle and the truffle pig.
void RegisterWalkersTypes(engine::TypeRegistry& registry);
// The jumping enemy, the slime blobble and the small frawg.
void RegisterJumpersTypes(engine::TypeRegistry& registry);
// The Olmuck.
void RegisterOlmuckTypes(engine::TypeRegistry& registry);
// Shooters and blowers.
void RegisterShootersTypes(engine::TypeRegistry& registry);
// The homing flyers: the homey, then the goboom.
void RegisterHomingTypes(engine::TypeRegistry& registry);
void RegisterGoboomTypes(engine::TypeRegistry& registry);
// The Stekelon.
void RegisterStekelonTypes(engine::TypeRegistry& registry);
// The wall crawlers.
void RegisterCrawlersTypes(engine::TypeRegistry& registry);
// The flower pisky, the musty bat and the nox bubble.
void RegisterFlyersTypes(engine::TypeRegistry& registry);
// The Frawg boss.
void RegisterFrawgBossTypes(engine::TypeRegistry& registry);
// The swamp boss, its three phases and the area that clears its way.
void RegisterSwampBossTypes(engine::TypeRegistry& registry);
// The cave boss.
void RegisterCaveBossTypes(engine::TypeRegistry& registry);
// The slime boss and its spores.
void RegisterSlimeBossTypes(engine::TypeRegistry& registry);
// The forest boss and its minions.
void RegisterForestBossTypes(engine::TypeRegistry& registry);
// The lava boss.
void RegisterLavaBossTypes(engine::TypeRegistry& registry);
// The Dark Queen.
void RegisterQueenBossTypes(engine::TypeRegistry& registry);

}  // namespace game
