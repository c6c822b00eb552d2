/*
 * Runs an enemy from placement to removal. OnInit looks up its sheet and then either brings it
 * alive through ResetNpc or leaves it dormant, perhaps until an awaited id is heard. Hits come
 * from the hit box into TakeDamage, which lowers health and calls StartDeath when none is left.
 * DeathComplete is the later step that hides the body, after which the enemy waits to respawn or
 * goes to DestroyNpc. The flags m_isDying and m_completelyDead tell these stages apart, and the
 * evolve indicator is refreshed as they change.
 */
#include "enemies/core/npc.h"

#include <cstdio>
#include <set>

#include "core/base/game_time.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/base/pool/template_pool.h"
#include "core/characters/character_animation_controller.h"
#include "core/characters/character_sfx.h"
#include "core/characters/character_sheet.h"
#include "core/characters/character_vfx.h"
#include "core/characters/movement_controller.h"
#include "core/combat/combat_controller.h"
#include "core/combat/evolves_quib_material_tween.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "core/doodads/doodad_parameter_components.h"
#include "enemies/core/fsm_object_variables_parameter.h"
#include "enemies/core/npc_stat_service.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/fsm.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/id_event.h"
#include "framework/services/service_locator.h"
#include "hero/quib.h"
#include "hero/quib_stats.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/contracts/i_quib_camera.h"
#include "world/contracts/i_loot_manager.h"

namespace game {
namespace {

/// The ids whose missing loot manager has been reported in this engine: one warning per kind is enough
/// to tell a level scene opened alone from a broken gameplay scene.
struct LootWarnings {
  std::set<std::string> ids;
};

std::string WithoutClones(std::string name) {
  static constexpr std::string_view CLONE = "(Clone)";
  // Each search starts from the beginning until no mark is left: "Boss(Clone)(Clone)" becomes
  // "Boss".
  for (std::size_t at = name.find(CLONE); at != std::string::npos; at = name.find(CLONE)) name.erase(at, CLONE.size());
  return name;
}

// The cast picks the overload that takes a source. Hooking and unhooking share this one value, so
// Remove names exactly what AddUnique added.
constexpr auto GOT_HIT = static_cast<void (Npc::*)(IDoodad*, float)>(&Npc::TakeDamage);

}  // namespace

void Npc::Fields(engine::FieldSink& f) {
  f.Add("m_movementController", m_movementController);
  f.Add("animationController", m_animationController);
  f.Add("m_healthController", m_healthController);
  f.Add("combatController", m_combatController);
  f.Add("m_hitBox", m_hitBox);
  f.Add("m_characterVfx", m_characterVfx);
  f.Add("m_alwaysRespawn", m_alwaysRespawn);
  f.Add("m_dropsLoot", m_dropsLoot);
  f.Add("m_supportsPooling", m_supportsPooling);
  f.Add("m_triggersPressurePlates", m_triggersPressurePlates);
  f.Add("m_triggersTogglePlates", m_triggersTogglePlates);
  f.Add("m_isBounceable", m_isBounceable);
  f.Add("m_evolvesQuib", m_evolvesQuib);
}

std::optional<DoodadParameterTypes> Npc::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(
      DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(SpawnParameter))),
      std::type_index(typeid(FsmObjectVariablesParameter)));
}

// --- life ---

void Npc::OnInit(const std::vector<DoodadParameters*>* parameters) {
  // A pooled instance may still listen for the id of its last placement, or have been switched off while
  // it waited for it: each placement starts from scratch.
  StopWaiting();
  SetEnabled(true);
  Doodad::OnInit(parameters);
  // Before the machine starts, so its first state already sees the room's objects.
  if (const FsmObjectVariablesParameter* variables = GetParameter<FsmObjectVariablesParameter>()) {
    MovementController* movement = movementController();
    if (engine::Fsm* machine = movement != nullptr ? movement->movementFsm() : nullptr) variables->Apply(*machine);
  }
  // Must come before the sheet is asked for, because the stat table is searched by this name.
  Object().SetName(WithoutClones(Name()));
  const engine::Vec3 p = GetTransform().Position();
  // The place ResetNpc puts the enemy back to on each respawn.
  m_startPosition = {p.x, p.y};
  // Both halves of the cache are cleared, so the call below looks the sheet up afresh for this
  // placement; the branches further down read the result from the field.
  m_sheetAsked = false;
  m_characterSheet = nullptr;
  characterSheet();
  m_characterSfx = engine::Ref<CharacterSfx>(GetComponent<CharacterSfx>());
  HookHitBox();
  if (CharacterAnimationController* animation = m_animationController.Get()) animation->Init(this, movementController());

  // Three outcomes: no sheet lies dormant for good, a wait with an event id lies dormant until
  // that id, and everything else comes alive now. A wait without an id counts as no wait.
  const SpawnParameter* spawn = GetParameter<SpawnParameter>();
  if (m_characterSheet == nullptr) {
    LieDormant();   // nothing to come alive with; the stat table has said why
  } else if (spawn != nullptr && spawn->waitToActivate && !spawn->activateOnEventId.empty()) {
    m_awaitedEventId = spawn->activateOnEventId;
    m_waiting = true;
    EventBus::instance().AddListener<IdEvent>(*this, &Npc::OnIdEvent);
    LieDormant();
  } else {
    ResetNpc();
  }
  // Set only after the set-up, because DoUpdate and SetEvolvesQuib hold back until then.
  m_initialized = true;
  RefreshEvolveIndicator();
}

void Npc::ResetNpc() {
  // Shared by first placement, activation by id and respawn, so whatever a life changes has to be
  // put back here.
  CharacterSheet* sheet = characterSheet();
  if (sheet == nullptr) {
    LieDormant();
    return;
  }
  GetTransform().SetPosition({m_startPosition.x, m_startPosition.y, 0.0f});
  if (CharacterAnimationController* animation = m_animationController.Get()) {
    animation->Init(this, movementController());
    if (Anim* art = characterAnimation()) art->SetIsHidden(false);
  }
  // The enemy's own copy, taken before the hit box copies it in turn.
  m_isSpikey = sheet->spikey;
  if (HitBox* box = m_hitBox.Get()) box->Init(this);
  if (CombatController* combat = m_combatController.Get()) combat->Init(this);
  if (HealthController* health = m_healthController.Get()) health->Init(static_cast<float>(sheet->maxHealth));
  m_completelyDead = false;
  m_isDying = false;
  if (MovementController* movement = movementController()) {
    // Switched off first, so that Init meets a machine that is not running on from the last life.
    if (engine::Fsm* machine = movement->movementFsm()) machine->SetEnabled(false);
    movement->Init();
  }
  // Comes after both death flags are cleared; earlier, the indicator would still count the enemy
  // as dead.
  RefreshEvolveIndicator();
}

void Npc::LieDormant() {
  if (MovementController* movement = movementController()) {
    if (engine::Fsm* machine = movement->movementFsm()) machine->SetEnabled(false);
    if (BaseController* controller = movement->controller()) controller->SetEnabled(false);
  }
  if (HitBox* box = m_hitBox.Get()) box->Disable(true);
  if (CombatController* combat = m_combatController.Get()) combat->Disable(true);
  if (Anim* art = characterAnimation()) art->SetIsHidden(true);
  // Counts as completely dead without having died: no death effect, no event and no time of death.
  m_completelyDead = true;
  m_isDying = false;
  RefreshEvolveIndicator();
  SetEnabled(false);
}

void Npc::OnIdEvent(const IdEvent& e) {
  if (!m_waiting || e.eventId() != m_awaitedEventId) return;
  // Ends the waiting before coming alive, so the same id raised again does not reset a living
  // enemy.
  StopWaiting();
  SetEnabled(true);
  ResetNpc();
  engine::Log::Info("Enemy activated: " + npcId());
}

void Npc::StopWaiting() {
  if (!m_waiting) return;
  m_waiting = false;
  EventBus::instance().RemoveListener<IdEvent>(*this, &Npc::OnIdEvent);
}

void Npc::Deactivate() {
  // A switched-off enemy must not be woken by its id, so the listener goes before the base class
  // does its part.
  StopWaiting();
  BaseCharacter::Deactivate();
}

// The bus would otherwise keep a listener that points at a destroyed enemy.
void Npc::OnDestroy() { StopWaiting(); }

void Npc::DoUpdate() {
  if (!m_initialized) return;
  // A respawn needs a camera and an animation as well as the delay: an enemy completely dead at 10
  // seconds is due at 10 + RESPAWN_DELAY.
  if (m_completelyDead && m_alwaysRespawn && IQuibCamera::instance() != nullptr && characterAnimation() != nullptr &&
      GameTime::gameTime() >= m_completelyDeadGameTime + RESPAWN_DELAY) {
    ResetNpc();
    engine::Log::Info("Enemy respawned: " + npcId() + " at " + PositionText());
  }
  const IUniverse* universe = IUniverse::instance();
  const IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  if (room == nullptr) return;   // before the room starts, or no level at all
  const engine::Vec3 p = GetTransform().Position();
  if (room->Contains({p.x, p.y}, ROOM_MARGIN)) return;
  if (m_completelyDead) {
    // Already dead out there: it only stays dead, its death effect is not started again.
    m_completelyDeadGameTime = GameTime::gameTime();
  } else {
    // A living enemy that leaves the room skips StartDeath, so it gives no rewards and raises no
    // EnemyDiedEvent.
    DeathComplete();
  }
}

// --- damage and death ---

void Npc::TakeDamage(IDoodad* source, float damage) {
  // Without a source the enemy's own position stands in, which makes the push direction in
  // HitTaken (0, 0).
  TakeDamage(source != nullptr ? source->position() : position(), damage);
}

void Npc::TakeDamage(engine::Vec2 sourceWorldPosition, float damage) {
  HealthController* health = m_healthController.Get();
  const CharacterSheet* sheet = characterSheet();
  // StartDeath takes all remaining health, so this also turns away hits on an enemy that is
  // already dying.
  if (health == nullptr || sheet == nullptr || health->currentHealth() <= 0.0f) return;
  if (CharacterSfx* sfx = m_characterSfx.Get()) {
    sfx->PlayGetHit();
  } else {
    engine::Log::Warning(RealTimeText() + " " + Name() + " needs a CharacterSfx script attached to it.", &Object());
  }
  // An invincible enemy loses no health but still goes through the rest: sound, blood,
  // EnemyHitEvent and HitTaken.
  if (!sheet->isInvincible) health->TakeDamage(damage);
  if (CharacterVFX* vfx = m_characterVfx.Get()) vfx->Bleed();
  engine::Log::Info("Enemy hit: " + npcId() + ", health " + engine::FormatFloat(health->currentHealth()) + "/" +
                    engine::FormatFloat(health->maxHealth()));
  EventBus::instance().Raise(EnemyHitEvent(npcId()));
  if (health->currentHealth() > 0.0f) {
    // The vector points from the source to the enemy: hit from (2, 0) while standing at (5, 0), it
    // is (3, 0).
    if (MovementController* movement = movementController()) movement->HitTaken(position() - sourceWorldPosition);
  } else {
    StartDeath();
  }
}

void Npc::StartDeath(bool giveQuibIncentives) {
  // Without a record the enemy never came alive, so it has no death to start.
  if (m_isDying || characterSheet() == nullptr) return;
  // Set before anything else, so a call that comes back here during the steps below ends at the
  // check above.
  m_isDying = true;
  if (MovementController* movement = movementController()) movement->Kill();
  if (HitBox* box = m_hitBox.Get()) box->Disable(true);
  if (CombatController* combat = m_combatController.Get()) combat->Disable(true);
  // Goes straight to the health controller, so neither the sheet's invincibility nor an override
  // of TakeDamage can hold it back.
  if (HealthController* health = m_healthController.Get()) health->TakeDamage(health->currentHealth());
  if (giveQuibIncentives) {
    GiveQuibIncentives();
    engine::Log::Info("Enemy killed by Quib: " + npcId());
    EventBus::instance().Raise(QuibKilledEnemyEvent(npcId()));
  }
  engine::Log::Info("Enemy died: " + npcId());
  // Raised for every death that starts here, rewarded or not, and after the rewards. The body
  // stays until DeathComplete.
  EventBus::instance().Raise(EnemyDiedEvent(npcId()));
}

void Npc::GiveQuibIncentives() {
  if (m_evolvesQuib) {
    // Evolving the hero is the reward: such an enemy never drops loot as well.
    Quib* quib = Quib::instance();
    QuibStats* stats = quib != nullptr ? quib->stats() : nullptr;
    if (stats != nullptr) {
      stats->LevelUp();
    } else {
      engine::Log::Warning(RealTimeText() + " No hero to evolve; killing " + npcId() + " evolves nobody.", &Object());
    }
    if (CharacterVFX* vfx = m_characterVfx.Get()) vfx->IsEvolvingQuibOnDeath();
    // Returns even when there was no hero to evolve, so loot is not given in its place.
    return;
  }
  if (!m_dropsLoot) return;
  ILootManager* loot = ILootManager::instance();
  if (loot == nullptr) {
    // The insert succeeds only for an id not yet in the set, which makes the second and later
    // deaths of a kind silent.
    if (engine::Engine::Current().Service<LootWarnings>().ids.insert(npcId()).second) {
      engine::Log::Warning("No loot manager; " + npcId() + " drops nothing.", &Object());
    }
    return;
  }
  const CharacterSheet* sheet = characterSheet();
  // Dropping loot needs a table id in the sheet; without one the enemy warns and drops nothing.
  if (sheet == nullptr || !sheet->lootTableId) {
    engine::Log::Warning(RealTimeText() + " " + npcId() + " drops loot but its CharacterSheet names no lootTableId.",
                         &Object());
    return;
  }
  // The loot falls where the body is: the movement object, which the machine moves away from the root.
  const MovementController* movement = movementController();
  const engine::Vec3 corpse = movement != nullptr ? movement->GetTransform().Position() : GetTransform().Position();
  loot->GenerateLoot(*sheet->lootTableId, {corpse.x, corpse.y});
}

void Npc::DeathComplete() {
  if (MovementController* movement = movementController()) {
    if (engine::Fsm* machine = movement->movementFsm()) machine->SetEnabled(false);
  }
  if (CharacterVFX* vfx = m_characterVfx.Get()) vfx->Death();
  if (Anim* art = characterAnimation()) art->SetIsHidden(true);
  m_completelyDead = true;
  // The respawn delay in DoUpdate counts from here.
  m_completelyDeadGameTime = GameTime::gameTime();
  RefreshEvolveIndicator();
  // Comes last, because afterwards the instance may be back in the pool or marked for destruction.
  // A respawning enemy keeps its object and its hit box hook.
  if (!m_alwaysRespawn) DestroyNpc();
}

void Npc::DestroyNpc() {
  StopWaiting();
  // Unhooks before the pool takes the instance, so a stored enemy no longer reacts to its hit box.
  Exit();
  engine::Log::Info("Enemy removed: " + npcId());
  if (m_supportsPooling) {
    TemplatePool::Return(this);
    return;
  }
  if (CharacterVFX* vfx = m_characterVfx.Get()) engine::Destroy(vfx->Object());
  engine::Destroy(Object());
}

void Npc::Exit() {
  UnhookHitBox();
  if (CharacterAnimationController* animation = m_animationController.Get()) animation->Exit();
}

// --- hit box ---

void Npc::HookHitBox() {
  // OnInit runs again on a reused instance; AddUnique keeps one hit from being counted twice.
  if (HitBox* box = m_hitBox.Get()) box->GotHit.AddUnique(*this, GOT_HIT);
}

void Npc::UnhookHitBox() {
  if (HitBox* box = m_hitBox.Get()) box->GotHit.Remove(*this, GOT_HIT);
}

void Npc::ReplaceHitbox(HitBox* newHitBox) {
  if (newHitBox == nullptr) return;
  // Unhooked while m_hitBox still names the old box; after the assignment it could no longer be
  // reached and its hits would go on counting. A null box leaves the old one in place.
  UnhookHitBox();
  m_hitBox = engine::Ref<HitBox>(newHitBox);
  HookHitBox();
}

// --- evolve indicator ---

void Npc::SetEvolvesQuib(bool evolves) {
  if (evolves == m_evolvesQuib) return;
  m_evolvesQuib = evolves;
  // Before initialisation only the flag is stored; the refresh at the end of OnInit then shows it.
  if (m_initialized) RefreshEvolveIndicator();
}

void Npc::RefreshEvolveIndicator() {
  // Shown only on an enemy that is alive, so each change of a death flag has to be followed by a
  // call here.
  const bool show = m_evolvesQuib && !m_completelyDead && !m_isDying;
  CharacterVFX* vfx = m_characterVfx.Get();
  if (vfx != nullptr) vfx->IndicateWillEvolveQuib(show);
  if (!show) {
    if (EvolvesQuibMaterialTween* glow = m_evolvesQuibMaterialTween.Get()) glow->Stop();
    return;
  }
  // The glow is added to the art's object the first time it is needed and reused afterwards;
  // without art there is none, and only the effect component indicates.
  if (m_evolvesQuibMaterialTween.Get() == nullptr) {
    if (Anim* art = characterAnimation()) {
      m_evolvesQuibMaterialTween =
          engine::Ref<EvolvesQuibMaterialTween>(art->sceneObject().AddComponent<EvolvesQuibMaterialTween>());
    }
  }
  if (EvolvesQuibMaterialTween* glow = m_evolvesQuibMaterialTween.Get()) glow->Play();
}

// --- accessors ---

MovementController* Npc::movementController() const { return m_movementController.Get(); }

CharacterSheet* Npc::characterSheet() const {
  if (m_characterSheet != nullptr || m_sheetAsked) return m_characterSheet;
  // Asked once per initialisation: a missing record is reported once, not on every read.
  m_sheetAsked = true;
  ServiceLocator* locator = ServiceLocator::Get();
  NpcStatService* stats = locator != nullptr ? locator->GetService<NpcStatService>().Get() : nullptr;
  if (stats == nullptr) {
    engine::Log::Error(RealTimeText() + " No enemy stat table; " + Name() + " has no CharacterSheet.", &Object());
    return nullptr;
  }
  m_characterSheet = stats->GetCharacterSheet(Name());
  return m_characterSheet;
}

HealthController* Npc::healthController() const { return m_healthController.Get(); }
HitBox* Npc::hitBox() const { return m_hitBox.Get(); }
CharacterVFX* Npc::characterVfx() const { return m_characterVfx.Get(); }

Anim* Npc::characterAnimation() const {
  const CharacterAnimationController* animation = m_animationController.Get();
  // Null when there is no animation controller, which is why callers test the result before hiding
  // or showing the art.
  return animation != nullptr ? animation->characterAnimation() : nullptr;
}

bool Npc::combatIsEnabled() const {
  const CombatController* combat = m_combatController.Get();
  return combat != nullptr && combat->isEnabled();
}

std::string Npc::PositionText() const {
  const engine::Vec3 p = GetTransform().Position();
  char text[64];
  // Two decimals each: 3.14159 and -2.5 give "(3.14, -2.50)". A text too long for the buffer is
  // cut off, not written past its end.
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
  return text;
}

}  // namespace game
