/*
 * Ties the hero's stats, health, movement, combat and animation forms together and decides what a
 * touch or a hit does to him. Init wires the parts and subscribes to hit boxes, level changes and
 * controller contacts; DoUpdate does nothing before it. Contacts and hit boxes lead into the
 * TakeDamage overloads, which narrow from a source to a position to a bare amount, unless he
 * bounces on the enemy instead. Health at nothing leads to StartDeath, and Revive brings him back
 * at a checkpoint or the level start. These paths share m_isDying, the invulnerability timer and
 * the list of recent contacts.
 */
#include "hero/quib.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "core/base/find_in_scenes.h"
#include "core/base/game_time.h"
#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/base/layers/quib_layers.h"
#include "core/characters/movement_controller.h"
#include "core/combat/health_controller.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "core/doodads/interactive_doodad.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "framework/utils/bounds_utility.h"
#include "hero/i_game_data_service.h"
#include "hero/i_level_statistics.h"
#include "hero/quib_animation_controller.h"
#include "hero/quib_character_controller_resizer.h"
#include "hero/quib_combat_controller.h"
#include "hero/quib_movement_controller.h"
#include "hero/quib_stats.h"
#include "hero/quib_vfx.h"
#include "hero/status_effect_controller.h"
#include "input/buttons/button_input.h"
#include "presentation/contracts/i_quib_camera.h"
#include "presentation/audio/audio_manager.h"

namespace game {

namespace {

constexpr int QUIB_CONTROLLER_LAYER = QuibLayers::_friendlyCharacterControllers;
constexpr float FOOT_SHARE = 0.33f;

bool Held(ButtonCode code) { return ButtonInput::GetButton(code); }

/// The lowest third of `box`, centred on `centreX`, very deep so depth never matters.
engine::Bounds FootBox(const engine::Bounds& box, float centreX) {
  // For a box 1.5 high whose bottom is at 2, the foot box is 0.495 high and centred at 2.2475, so
  // it spans 2 to 2.495. Its bottom edge stays that of the full box.
  const engine::Vec3 size = box.Size();
  return engine::Bounds({centreX, box.Min().y + 0.5f * FOOT_SHARE * size.y, 0.0f},
                        {size.x, FOOT_SHARE * size.y, 100.0f});
}

}  // namespace

Quib::Quib() = default;
Quib::~Quib() = default;

void Quib::Fields(engine::FieldSink& f) {
  f.Add("m_quibStats", m_quibStats);
  f.Add("m_quibMovementController", m_quibMovementController);
  f.Add("m_combatController", m_combatController);
  f.Add("m_invulnerabilityTime", m_invulnerabilityTime);
  f.Add("m_healthController", m_healthController);
  f.Add("m_evolveSfx", m_evolveSfx);
  f.Add("m_bounceOnFall", m_bounceOnFall);
  f.Add("m_characterVfx", m_characterVfx);
  f.Add("m_quibAnimControllers", m_quibAnimControllers);
  f.Add("offset", m_offset);
  f.Add("m_jumpOverEnemyDelay", m_jumpOverEnemyDelay);
}

Quib* Quib::instance() { return FindInScenes<Quib>(); }

void Quib::OnEnable() {
  EventBus::instance().AddListener<InventoryEvent>(*this, &Quib::OnInventoryChanged);
  m_listeningToInventory = true;
}

void Quib::OnDisable() {
  if (m_listeningToInventory) EventBus::instance().RemoveListener<InventoryEvent>(*this, &Quib::OnInventoryChanged);
  m_listeningToInventory = false;
}

void Quib::OnDestroy() {
  // The subscribed callback captures this hero, so it has to be taken off a controller that
  // outlives him. The source is held as a Ref, which reads as null once the controller is gone.
  if (ICharacterController* c = m_hitControllerSource.Get()) c->UnsubscribeHitController(m_controllerHitToken);
  m_hitControllerSource.Reset();
}

// --- set-up ---

void Quib::Init() {
  // Without an enabled service locator nothing is set up and m_initted stays false, so a later
  // call can still do the work.
  if (m_initted || !ServiceLocator::isEnabled()) return;
  if (Object().Layer() != QUIB_CONTROLLER_LAYER) {
    engine::Log::Warning(RealTimeText() + " Quib should have his character controller on layer " +
                             std::to_string(QUIB_CONTROLLER_LAYER) + " instead of layer " +
                             std::to_string(Object().Layer()),
                         &Object());
    Object().SetLayer(QUIB_CONTROLLER_LAYER);
  }
  // Remembered as the fallback home for a level that has no start position; see
  // homeSpawnWorldPosition.
  m_setUpPosition = engine::Vec2{GetTransform().Position().x, GetTransform().Position().y};
  m_controllerResizer = engine::Ref<QuibCharacterControllerResizer>(GetComponent<QuibCharacterControllerResizer>());
  m_statusEffectController = std::make_unique<StatusEffectController>();
  for (const engine::Ref<QuibAnimationController>& form : m_quibAnimControllers)
    if (QuibAnimationController* c = form.Get()) c->Init(this, m_quibMovementController.Get());
  ListenToHitboxes(true);

  m_isDying = false;
  QuibStats* stats = m_quibStats.Get();
  if (stats != nullptr) stats->Init();
  // Health gets its maximum before UpdateCharacterStats runs below, because that method treats
  // health of 0 or less as a death.
  if (HealthController* health = m_healthController.Get(); health != nullptr && stats != nullptr)
    health->Init(float(stats->maxHealth()));
  // From here on each level change runs UpdateCharacterStats, which switches the form and
  // refreshes the sheet.
  if (stats != nullptr) stats->LevelChangeEvent.Add(*this, &Quib::UpdateCharacterStats);

  m_reversedControlsTime = 0.0f;
  m_jumpButtonPressedRecentlyTimer = 0.0f;
  m_initted = true;
  m_jumpButtonPressedRecently = false;
  UpdateCharacterStats();

  QuibMovementController* movement = m_quibMovementController.Get();
  if (movement != nullptr) movement->Init();
  m_invulnerableList.clear();
  EventBus::instance().Raise(CheckpointReachedEvent(engine::Ref<Quib>(this), engine::Ref<IInventoryService>(inventory()),
                                                    std::nullopt));
  if (movement != nullptr) movement->Init();

  if (BaseController* c = movement != nullptr ? movement->controller() : nullptr) {
    // The source is kept beside the token because OnDestroy needs both to unsubscribe.
    m_hitControllerSource = engine::Ref<ICharacterController>(c);
    m_controllerHitToken = c->SubscribeHitController([this](ICharacterController& other) { HandleControllerHit(other); });
  }
}

void Quib::DoUpdate() {
  if (!m_initted) return;
  if (m_reversedControlsTime >= 0.0f) m_reversedControlsTime -= engine::Time::deltaTime();
  // Counts up from the last accepted hit or revival; isQuibInvulnerable compares it with
  // m_invulnerabilityTime. It runs on game time, while the reversed controls above run on engine
  // time.
  m_invulnerabilityElapsedTime += GameTime::deltaTime();
  if (StatusEffectController* effects = m_statusEffectController.get()) {
    const QuibMovementController* movement = m_quibMovementController.Get();
    effects->Update(movement != nullptr ? movement->movementSpeed() : 0.0f);
  }
  // Remembers a jump press for a short while after its release. While Jump is held the timer is
  // put back to 0 each frame after the first, so it never grows past about one frame; once Jump is
  // released it adds up until JUMP_PRESSED_RECENTLY clears the flag. StartBounce reads the flag to
  // choose the high bounce.
  if (Held(ButtonCode::Jump)) {
    if (m_jumpButtonPressedRecently) m_jumpButtonPressedRecentlyTimer = 0.0f;
    else m_jumpButtonPressedRecently = true;
  } else if (!m_jumpButtonPressedRecently) {
    return;
  }
  m_jumpButtonPressedRecentlyTimer += GameTime::deltaTime();
  if (m_jumpButtonPressedRecentlyTimer >= JUMP_PRESSED_RECENTLY) {
    m_jumpButtonPressedRecently = false;
    m_jumpButtonPressedRecentlyTimer = 0.0f;
  }
}

// --- contacts and damage ---

void Quib::HandleControllerHit(ICharacterController& other) {
  engine::SceneObject* otherObject = other.sceneObject();
  INpc* npc = otherObject != nullptr ? otherObject->GetComponentInParent<INpc>() : nullptr;
  if (npc == nullptr || npc->isDying()) return;
  auto* enemy = dynamic_cast<ICharacter*>(npc);
  // A touch can be reported again while the two still overlap. The contact list makes the hero
  // ignore this enemy for CONTACT_IMMUNITY, so one landing does not hurt it over and over.
  if (IsInvulnerable(enemy)) return;
  if (IsBouncingOn(*npc)) {
    engine::Log::Info("Quib bounced on " + npc->npcId());
    if (enemy != nullptr) enemy->TakeDamage(this, 1.0f);
    m_invulnerableList.push_back({enemy, GameTime::gameTime()});
    StartBounce(m_jumpButtonPressedRecently);
  } else if (npc->combatIsEnabled()) {
    // Goes through the source overload, which recognises the enemy again and hands it to
    // TakeNpcDamage, where the contact is recorded and the ring applies.
    TakeDamage(dynamic_cast<IDoodad*>(npc), 1.0f);
  }
}

void Quib::TakeDamage(IDoodad* source, float damage) {
  if (levelCleared()) return;
  if (auto* npc = dynamic_cast<INpc*>(source)) {
    TakeNpcDamage(*npc, damage);
  } else if (source != nullptr) {
    TakeDamage(source->position(), damage);
  } else {
    // Without a source the hero's own position stands in, so the knockback vector worked out later
    // is zero and has no direction.
    const engine::Vec3 p = GetTransform().Position();
    TakeDamage(engine::Vec2{p.x, p.y}, damage);
  }
}

void Quib::TakeNpcDamage(INpc& npc, float damage) {
  auto* enemy = dynamic_cast<ICharacter*>(&npc);
  // These checks repeat those of HandleControllerHit because a hit box's GotHit arrives through
  // TakeDamage without passing there.
  if (npc.isDying() || levelCleared() || IsInvulnerable(enemy)) return;
  if (IsBouncingOn(npc)) {
    engine::Log::Info("Quib bounced on " + npc.npcId());
    if (enemy != nullptr) enemy->TakeDamage(this, damage);
    m_invulnerableList.push_back({enemy, GameTime::gameTime()});
    StartBounce(m_jumpButtonPressedRecently);
    return;
  }
  const MovementController* enemyMovement = enemy != nullptr ? enemy->movementController() : nullptr;
  // An enemy still spawning does no harm and is not recorded, so it can hurt as soon as it has
  // spawned. A bounce on it has already been handled above.
  if (enemyMovement != nullptr && enemyMovement->isSpawning) return;
  // Recorded even when the hero is invulnerable and the damage below is refused, so this enemy's
  // immunity runs from the touch and not from an accepted hit.
  m_invulnerableList.push_back({enemy, GameTime::gameTime()});
  const IInventoryService* items = inventory();
  // One or more rings halve the damage, so 1 becomes 0.5; further rings add nothing.
  const float d = items != nullptr && items->GetQuantity(ItemIds::POWER_RING) > 0 ? damage * 0.5f : damage;
  engine::Vec3 from = GetTransform().Position();
  if (enemy != nullptr) from = enemy->transform().Position();
  // Asked before the damage, because an accepted hit restarts the invulnerability time and the
  // same question afterwards would answer true. It only decides whether the hurt is logged.
  const bool accepted = !isQuibInvulnerable();
  TakeDamage(engine::Vec2{from.x, from.y}, d);
  if (const HealthController* health = m_healthController.Get(); accepted && health != nullptr) {
    engine::Log::Info("Quib hurt by " + npc.npcId() + ", health " + engine::FormatFloat(health->currentHealth()) +
                      "/" + engine::FormatFloat(health->maxHealth()));
  }
}

void Quib::TakeDamage(engine::Vec3 sourcePosition, float damage) {
  TakeDamage(engine::Vec2{sourcePosition.x, sourcePosition.y}, damage);
}

void Quib::TakeDamage(engine::Vec2 sourcePosition, float damage) {
  // Checked here as well as in the amount overload, so a refused hit does not knock the hero back
  // either.
  if (isQuibInvulnerable()) return;
  if (QuibMovementController* movement = m_quibMovementController.Get()) {
    const engine::Vec3 p = GetTransform().Position();
    // The vector points from the source to the hero: with him at x 5 and the source at x 3 it is
    // +2, away from what hit him. The knockback has to come before TakeDamage, which may start the
    // death and kill the movement.
    movement->HitTaken(engine::Vec2{p.x, p.y} - sourcePosition);
  }
  TakeDamage(damage);
}

void Quib::TakeDamage(float damage) {
  if (isQuibInvulnerable()) return;
  // The invulnerable time starts with the hit itself, before health is touched, so a second hit in
  // the same frame is refused.
  m_invulnerabilityElapsedTime = 0.0f;
  HealthController* health = m_healthController.Get();
  if (health == nullptr) return;
  health->TakeDamage(damage);
  if (health->currentHealth() > 0.0f) return;
  IInventoryService* items = inventory();
  if (items == nullptr || items->GetQuantity(ItemIds::AUTO_POTION) <= 0) {
    StartDeath();
    return;
  }
  // A potion the inventory refuses (a town level) must not leave the hero alive at no health.
  const std::string refused = items->UseItem(ItemIds::AUTO_POTION);
  // An accepted potion leaves the hero out of StartDeath. Nothing here restores his health, so
  // that is left to the use of the item.
  if (!refused.empty()) {
    engine::Log::Warning(RealTimeText() + " Quib could not use an AutoPotion (" + refused + "); he dies", &Object());
    StartDeath();
  }
}

bool Quib::isQuibInvulnerable() const {
  // The end of the time is inclusive. A level of 0 or less also blocks damage, and level() gives 0
  // without stats, so a hero without them cannot be hurt.
  return m_invulnerabilityElapsedTime <= m_invulnerabilityTime || m_isDying || level() <= 0 || levelCleared() ||
         bitstreamed || isBitForceActivated;
}

bool Quib::IsInvulnerable(const ICharacter* character) {
  const float now = GameTime::gameTime();
  bool matched = false;
  // Walks backwards so that erasing an entry does not shift those still to be visited, and does
  // not stop at a match, so expired entries are dropped on each call. An entry exactly
  // CONTACT_IMMUNITY old has expired.
  for (std::size_t i = m_invulnerableList.size(); i-- > 0;) {
    const ContactEntry& entry = m_invulnerableList[i];
    if (entry.flt + CONTACT_IMMUNITY > now) {
      if (entry.character == character) matched = true;
    } else {
      m_invulnerableList.erase(m_invulnerableList.begin() + std::ptrdiff_t(i));
    }
  }
  return matched;
}

bool Quib::IsBouncingOn(INpc& npc) {
  if (!npc.isBounceable() || m_isDying) return false;
  auto* enemy = dynamic_cast<ICharacter*>(&npc);
  if (enemy == nullptr) return false;
  if (npc.isSpikey()) return false;
  const MovementController* enemyMovement = enemy->movementController();
  const BaseController* theirs = enemyMovement != nullptr ? enemyMovement->controller() : nullptr;
  const QuibMovementController* movement = m_quibMovementController.Get();
  const BaseController* mine = movement != nullptr ? movement->controller() : nullptr;
  if (theirs == nullptr || mine == nullptr) return false;

  // Falling faster than the enemy is enough when m_bounceOnFall is set: at -8 against 0 the hero
  // bounces whatever part of him touched. This comes before the ground check, so hitBelow does not
  // matter to it.
  if (m_bounceOnFall && mine->velocity().y < theirs->velocity().y) return true;
  // A hero standing on something is not landing on the enemy, so walking into it counts as a plain
  // touch.
  if (mine->hitBelow()) return false;
  const float centreX = mine->position().x;
  if (BoundsUtility::Intersect2D(FootBox(mine->bounds(), centreX), theirs->bounds())) return true;
  // The second try uses the controllers' physxBounds, so a bounce missed by the first pair of
  // boxes can still count.
  if (BoundsUtility::Intersect2D(FootBox(mine->physxBounds(), centreX), theirs->physxBounds())) {
    engine::Log::Info("Passed second intersect test!", &Object());
    return true;
  }
  return false;
}

float Quib::GetSuperBounceAmount() const {
  // Level 1 gets 5.25, or 5.75 when running left or right; from level 2 on it is 4.25 or 4.75. Run
  // without a direction adds nothing.
  const float height = level() < 2 ? 5.25f : 4.25f;
  const bool runningSideways = Held(ButtonCode::Run) && (Held(ButtonCode::Left) || Held(ButtonCode::Right));
  return height + (runningSideways ? 0.5f : 0.0f);
}

void Quib::StartBounce(bool superBounce) {
  QuibMovementController* movement = m_quibMovementController.Get();
  if (movement == nullptr) return;
  movement->Bounce(superBounce ? GetSuperBounceAmount() : NORMAL_BOUNCE, superBounce);
  // An earlier bounce may still be waiting for a late Jump. Stopping it leaves one open window,
  // which belongs to the newest bounce.
  StopRoutine(m_jumpTiming);
  m_jumpTiming = StartRoutine(CheckJumpButtonTiming(), "CheckJumpButtonTiming");
}

engine::Routine Quib::CheckJumpButtonTiming() {
  // The window is read once, so changing the field does not affect a running wait. The limit is
  // inclusive, and a Jump held at any check within it raises the bounce once and ends the routine.
  const float window = m_jumpOverEnemyDelay;
  const float start = GameTime::gameTime();
  while (GameTime::gameTime() - start <= window) {
    if (Held(ButtonCode::Jump)) {
      if (QuibMovementController* movement = m_quibMovementController.Get())
        movement->BounceNoSound(GetSuperBounceAmount());
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void Quib::Heal(int amount) {
  if (levelCleared()) return;
  HealthController* health = m_healthController.Get();
  if (health == nullptr) return;
  // Capped at what is missing: with 2.5 of 4, an amount of 3 heals 1.5.
  health->Heal(std::min(float(amount), health->maxHealth() - health->currentHealth()));
}

void Quib::OnInventoryChanged(const InventoryEvent& e) {
  if (e.itemId() != ItemIds::HEART_PIECE) return;
  HealthController* health = m_healthController.Get();
  QuibStats* stats = m_quibStats.Get();
  if (health == nullptr || stats == nullptr) return;
  const int max = stats->maxHealth();
  engine::Log::Info("Quib is setting max health to " + std::to_string(max), &Object());
  // The new maximum has to be set first, because the heal below measures what is missing against
  // it.
  health->SetMaxHealth(float(max));
  // Heal by what is missing: a huge heal overflows where health is an int.
  health->Heal(health->maxHealth() - health->currentHealth());
}

// --- death and revival ---

void Quib::StartDeath() {
  // Death can be asked for again while it runs, for example by UpdateCharacterStats seeing no
  // health. The flag lets the steps and the event happen once per death.
  if (m_isDying) return;
  if (QuibVfx* vfx = m_characterVfx.Get()) vfx->Death();
  m_isDying = true;
  if (QuibMovementController* movement = m_quibMovementController.Get()) movement->Kill();
  if (HitBox* box = hitBox()) box->Disable(true);
  if (QuibCombatController* combat = m_combatController.Get()) combat->SetEnabled(false);
  // Goes straight to the health controller, since the hero's own TakeDamage refuses everything
  // once m_isDying is set. This empties any health left.
  if (HealthController* health = m_healthController.Get()) health->TakeDamage(FLT_MAX);
  IUniverse* universe = IUniverse::instance();
  IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  engine::Log::Info("Quib died in " + (room != nullptr ? room->ToString() : std::string()), &Object());
  // Raised last, so listeners find the hero already dying with his movement, hit box and combat
  // shut down.
  EventBus::instance().Raise(QuibDeathEvent(room != nullptr ? room->eventRoom() : engine::Ref<PixelRoom>()));
}

void Quib::DeathComplete() { Revive(); }

void Quib::Revive() {
  if (QuibVfx* vfx = m_characterVfx.Get()) vfx->Revive();
  // m_isDying is still true here and health may still be 0. A level change raised by the reset
  // would reach StartDeath through UpdateCharacterStats, and the flag makes that call return.
  if (QuibStats* stats = m_quibStats.Get()) stats->ResetStats();
  if (HealthController* health = m_healthController.Get()) health->Heal(health->maxHealth());
  if (QuibMovementController* movement = m_quibMovementController.Get()) movement->Respawn();
  // Starts a fresh invulnerable time, so the hero cannot be hurt at once where he returns.
  m_invulnerabilityElapsedTime = 0.0f;
  m_isDying = false;
  if (HitBox* box = hitBox()) box->Disable(false);
  if (QuibCombatController* combat = m_combatController.Get()) combat->SetEnabled(true);
  // Comes after the heal and the cleared flag, because restoring the level may run
  // UpdateCharacterStats, which would start a new death at no health.
  GoToCheckpoint();
  UpdateCharacterStats();
  if (IQuibCamera* camera = IQuibCamera::instance()) camera->SetFollowQuib(true);
  const engine::Vec3 p = GetTransform().Position();
  char text[96];
  std::snprintf(text, sizeof text, "Quib revived at (%.2f, %.2f)", double(p.x), double(p.y));
  engine::Log::Info(text, &Object());
}

void Quib::GoToCheckpoint() {
  ILevelStatistics* statistics = levelStatistics();
  // No statistics in the scene reads as no checkpoint reached yet.
  const std::optional<QuibCheckpointSnapshot> snapshot =
      statistics != nullptr ? statistics->lastCheckpoint() : std::nullopt;
  QuibStats* stats = m_quibStats.Get();
  if (snapshot) {
    if (stats != nullptr) stats->SetMaxLevel(snapshot->maxLevel);
    // The move comes before the level steps: the stats measure whether a form fits from the hero's
    // position, and that should be the checkpoint, not the place of death.
    PlaceAt(snapshot->quibPosition);
    if (stats != nullptr) {
      // Counted once, and at most one of the two loops runs. From level 1 to a snapshot of 3 there
      // are two LevelUp calls; from 3 to 1 there are two LevelDown calls. A step the stats refuse
      // is not tried again.
      const int steps = snapshot->quibLevel - stats->level();
      for (int i = 0; i < steps; ++i) stats->LevelUp();
      for (int i = 0; i < -steps; ++i) stats->LevelDown();
    }
  } else {
    GoHome();
  }
  if (IUniverse* universe = IUniverse::instance()) universe->ReloadCurrentRoom();
  if (QuibMovementController* movement = m_quibMovementController.Get()) movement->Idle();
}

void Quib::GoHome() {
  PlaceAt(homeSpawnWorldPosition());
  if (QuibMovementController* movement = m_quibMovementController.Get()) movement->Idle();
}

// Tries the level record's start first, then the position remembered by Init. Without a service
// locator, or when Init never stored a position, the hero's current position is the answer.
engine::Vec2 Quib::homeSpawnWorldPosition() {
  const engine::Vec3 own = GetTransform().Position();
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return {own.x, own.y};
  const engine::Vec2 fallback = m_setUpPosition.value_or(engine::Vec2{own.x, own.y});
  const IGameDataService* data = locator->GetService<IGameDataService>().Get();
  ISaveService* save = locator->GetService<ISaveService>().Get();
  const std::string title = save != nullptr ? save->levelData().currentLevelId : std::string();
  const std::optional<engine::Vec2> start = data != nullptr ? data->StartPositionOfLevel(title) : std::nullopt;
  if (start) return *start;
  // The error is logged once per hero, though each later call still returns the fallback.
  if (!m_reportedNoHome) {
    m_reportedNoHome = true;
    engine::Log::Error("Quib: no start position for the level '" + title + "' (" +
                           (data == nullptr ? "no game data service" : "no such level record") +
                           "); going home to where he was set up",
                       &Object());
  }
  return fallback;
}

void Quib::PlaceAt(engine::Vec2 position) { GetTransform().SetPosition({position.x, position.y, 0.0f}); }

void Quib::Exit() {
#ifndef NDEBUG
  engine::Log::Info("[" + engine::FormatFloat(engine::Time::time()) + "] " + characterSheet()->characterName +
                        " Exit() being run.",
                    &Object());
#endif
  // DoUpdate stops working from here on, and Init may set the hero up again.
  m_initted = false;
  ListenToHitboxes(false);
  if (QuibAnimationController* form = m_quibAnimationController.Get()) form->Exit();
  if (QuibStats* stats = m_quibStats.Get()) stats->Exit();
}

// --- forms ---

QuibAnimationController* Quib::FormAt(int index) const {
  if (index < 0 || index >= int(m_quibAnimControllers.size())) return nullptr;
  return m_quibAnimControllers[std::size_t(index)].Get();
}

void Quib::UpdateCharacterStats() {
  if (const HealthController* health = m_healthController.Get(); health != nullptr && health->currentHealth() <= 0.0f) {
    StartDeath();
    return;
  }
  UpdateCharacterSheet();
  if (QuibAnimationController* current = m_quibAnimationController.Get()) {
    // The old form's clip and progress are read before the forms switch, so the new form can
    // continue the same animation at the same point.
    evoInterruptedClip = current->currentClip().value_or(std::string());
    normalizedInterrupedClipTime = current->normalizedTime();
  }
  if (m_quibAnimControllers.empty()) return;
  // Levels count from 1 and forms from 0. With four forms, level 3 gives index 2, while level 0
  // and level 9 are held to 0 and 3.
  const int index = std::clamp(level() - 1, 0, int(m_quibAnimControllers.size()) - 1);
  QuibAnimationController* chosen = FormAt(index);
  m_quibAnimationController = engine::Ref<QuibAnimationController>(chosen);
  for (const engine::Ref<QuibAnimationController>& form : m_quibAnimControllers) {
    QuibAnimationController* c = form.Get();
    if (c == nullptr) continue;
    if (c == chosen) c->ActivateAnimController();
    else c->DeactivateAnimController();
  }
  // Only a step up plays the sound; a devolution or a refresh of the same form is silent.
  // previousAnimIndex is therefore updated at the end, after this comparison.
  if (index > previousAnimIndex && m_evolveSfx) AudioManager::PlayOneShot(m_evolveSfx);
  if (chosen != nullptr && !evoInterruptedClip.empty()) chosen->SetNormalizedTime(evoInterruptedClip, normalizedInterrupedClipTime);
  const QuibMovementController* movement = m_quibMovementController.Get();
  const BaseController* controller = movement != nullptr ? movement->controller() : nullptr;
  if (QuibVfx* vfx = m_characterVfx.Get(); vfx != nullptr && controller != nullptr) vfx->Recenter(controller->position());
  previousAnimIndex = index;
}

void Quib::UpdateCharacterSheet() {
  CharacterSheet* sheet = characterSheet();
  QuibStats* stats = m_quibStats.Get();
  if (sheet == nullptr || stats == nullptr) return;
  sheet->baseDamage = stats->baseDamage();
  sheet->speed = stats->speed();
  sheet->maxHealth = stats->maxHealth();
  HealthController* health = m_healthController.Get();
  // Set only when it differs, so a plain refresh leaves the health controller alone.
  if (health != nullptr && health->maxHealth() != float(stats->maxHealth())) health->SetMaxHealth(float(stats->maxHealth()));
}

void Quib::SetCanInteract(InteractiveDoodad* doodad, bool on) {
  // Leaving clears the slot only if it still holds that doodad. When the hero reaches B before
  // leaving A, the late call for A does not take B away.
  if (on) m_canInteract = engine::Ref<InteractiveDoodad>(doodad);
  else if (m_canInteract.Get() == doodad) m_canInteract.Reset();
}

void Quib::ListenToHitboxes(bool on) {
  // The boxes recorded last time are released first, whether listening goes on or off, so a
  // repeated call does not subscribe twice. The record is used because the forms' boxes may have
  // changed since. The cast picks the source overload of TakeDamage.
  for (const engine::Ref<HitBox>& listened : m_listenedHitBoxes)
    if (HitBox* box = listened.Get()) box->GotHit.Remove(*this, static_cast<void (Quib::*)(IDoodad*, float)>(&Quib::TakeDamage));
  m_listenedHitBoxes.clear();
  if (!on) return;
  for (HitBox* box : allHitBoxes()) {
    if (box == nullptr) continue;
    box->Init(this);
    box->GotHit.Add(*this, static_cast<void (Quib::*)(IDoodad*, float)>(&Quib::TakeDamage));
    m_listenedHitBoxes.emplace_back(box);
  }
}

std::vector<HitBox*> Quib::allHitBoxes() const {
  std::vector<HitBox*> boxes;
  // A missing form adds a null, so the positions match those of the forms and callers must skip
  // nulls.
  for (const engine::Ref<QuibAnimationController>& form : m_quibAnimControllers)
    boxes.push_back(form.Get() != nullptr ? form.Get()->hitBox() : nullptr);
  return boxes;
}

// --- the hero as a character and as the core sees him ---

MovementController* Quib::movementController() const { return m_quibMovementController.Get(); }

CharacterSheet* Quib::characterSheet() const {
  if (!m_characterSheet) {
    // The sheet must exist before UpdateCharacterSheet runs, since that method calls
    // characterSheet() again and would otherwise recurse without end.
    m_characterSheet.emplace();
    m_characterSheet->characterName = "Quib";
    m_characterSheet->isGoodGuy = true;
    const_cast<Quib*>(this)->UpdateCharacterSheet();
  }
  return &*m_characterSheet;
}

HitBox* Quib::hitBox() const {
  // Only the active form's box is returned, and null before a form has been chosen; allHitBoxes
  // covers the others.
  const QuibAnimationController* form = m_quibAnimationController.Get();
  return form != nullptr ? form->hitBox() : nullptr;
}

CharacterVFX* Quib::characterVfx() const { return m_characterVfx.Get(); }

Anim* Quib::characterAnimation() const { return m_quibAnimationController.Get(); }

bool Quib::HasAbility(std::string_view id) const {
  QuibStats* stats = m_quibStats.Get();
  return stats != nullptr && stats->HasAbility(id);
}

int Quib::level() const {
  QuibStats* stats = m_quibStats.Get();
  return stats != nullptr ? stats->level() : 0;
}

engine::SceneObject* Quib::enemyHitEffectTemplate() const {
  const QuibCombatController* combat = m_combatController.Get();
  return combat != nullptr ? combat->m_enemyHitEffectTemplate.Get() : nullptr;
}

bool Quib::levelCleared() const {
  const ILevelStatistics* statistics = levelStatistics();
  return statistics != nullptr && statistics->levelCleared();
}

ILevelStatistics* Quib::levelStatistics() const { return FindInScenes(m_levelStatistics); }

// --- the hero as his stats see him ---

engine::Vec3 Quib::quibPosition() const { return GetTransform().Position(); }

int Quib::controllerCollisionMask() const {
  const QuibMovementController* movement = m_quibMovementController.Get();
  const BaseController* c = movement != nullptr ? movement->controller() : nullptr;
  // Without a controller the mask is 0, which names no layer.
  return c != nullptr ? c->collisionLayerMask() : 0;
}

float Quib::FormControllerHeight(int formIndex) const {
  const QuibAnimationController* form = FormAt(formIndex);
  return form != nullptr ? form->controllerHeight() : 0.0f;
}

void Quib::Ding() {
  if (QuibVfx* vfx = m_characterVfx.Get()) vfx->Ding();
}

void Quib::Devolve() {
  if (QuibVfx* vfx = m_characterVfx.Get()) vfx->Devolve();
}

}  // namespace game
