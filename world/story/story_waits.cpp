/*
 * Script actions that hold a state until something happens: time passes, an event arrives on the
 * bus, the hero's level changes, or the hero and his room exist. The event-driven ones subscribe
 * in OnEnter, test each event in their handler and unsubscribe in OnExit, so they hear nothing
 * outside their state. The timed wait and the wait for the hero poll on update instead.
 */
#include "world/story/story_waits.h"

#include <string>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/contracts/i_universe.h"
#include "engine/core/util/ascii_lower.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/id_event.h"
#include "hero/quib.h"
#include "hero/quib_stats.h"
#include "world/rooms/pixel_room.h"
#include "world/story/story_hero.h"

namespace game {

namespace {

// An unset variable reads as empty text, so it equals an empty id or name.
std::string TextOf(const engine::fsm::FsmString& value) { return value.IsNone() ? std::string() : value.Get(); }

bool GameIsPaused() {
  engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  return manager.Get() != nullptr && manager->pauseData().paused();
}

}  // namespace

// --- GenericWaitAction ---

void GenericWaitAction::OnEnter() {
  if (m_waitSeconds.IsNone()) {
    Complete();
    return;
  }
  // With the flag set, a 5 second wait left after 3 seconds resumes at 3 and needs only 2 more.
  if (!m_preserveTimeUntilCompleted) m_elapsedTime = 0.0f;
}

void GenericWaitAction::OnUpdate() {
  if (GameIsPaused()) return;
  m_elapsedTime += GameTime::deltaTime();
  if (m_elapsedTime >= m_waitSeconds.Get()) Complete();
}

void GenericWaitAction::Complete() {
  // Cleared on completion even when time is preserved; otherwise the next entry would complete on
  // its first unpaused frame.
  m_elapsedTime = 0.0f;
  if (!m_finishedEvent.IsNone() && !m_finishedEvent.Get().IsEmpty()) SendEvent(m_finishedEvent);
  else Finish();
}

// --- WaitForEnemyKills ---

void WaitForEnemyKills::OnEnter() {
  m_killCount = 0;
  // HandleEnemyDied lowers the event's id but not this one, so an id written with capitals would
  // never match without this step.
  if (!m_enemyId.IsNone()) m_enemyId.Set(engine::AsciiLower(m_enemyId.Get()));
  eventBus().AddListener(*this, &WaitForEnemyKills::HandleEnemyDied);
}

void WaitForEnemyKills::OnExit() { eventBus().RemoveListener(*this, &WaitForEnemyKills::HandleEnemyDied); }

void WaitForEnemyKills::HandleEnemyDied(const EnemyDiedEvent& e) {
  if (IsFinished() || engine::AsciiLower(e.enemyId()) != TextOf(m_enemyId)) return;
  // The count rises before the test: with 3 required the third matching death finishes the wait,
  // and with 0 required it still takes one.
  if (++m_killCount >= m_quantityRequired.Get()) {
    eventBus().RemoveListener(*this, &WaitForEnemyKills::HandleEnemyDied);
    Finish();
  }
}

// --- WaitForEventAction ---

void WaitForEventAction::OnEnter() {
  eventBus().AddListener(*this, &WaitForEventAction::HandleIdEvent);
  if (!m_finishImmediately.IsNone() && m_finishImmediately.Get()) Finish();
}

void WaitForEventAction::OnExit() { eventBus().RemoveListener(*this, &WaitForEventAction::HandleIdEvent); }

void WaitForEventAction::HandleIdEvent(const IdEvent& e) {
  // There is no IsFinished test here, unlike in the counting waits, because matches must still
  // send the transition after an immediate finish.
  if (m_eventId.IsNone() || e.eventId() != m_eventId.Get()) return;
  SendEvent(m_transitionToFire);
  Finish();
}

// --- WaitForQuibDeath ---

void WaitForQuibDeath::OnEnter() { eventBus().AddListener(*this, &WaitForQuibDeath::HandleQuibDeath); }

void WaitForQuibDeath::OnExit() { eventBus().RemoveListener(*this, &WaitForQuibDeath::HandleQuibDeath); }

void WaitForQuibDeath::HandleQuibDeath(const QuibDeathEvent&) { Finish(); }

// --- WaitForQuibInit ---

void WaitForQuibInit::Check() {
  IUniverse* universe = IUniverse::instance();
  if (Quib::instance() != nullptr && universe != nullptr && universe->activeRoom() != nullptr) Finish();
}

// --- WaitForQuibLevel ---

void WaitForQuibLevel::OnEnter() {
  m_stats = nullptr;
  QuibStats* stats = StoryHeroStats(*this, "WaitForQuibLevel");
  if (stats == nullptr) return;   // no hero to watch: the wait goes on, as waits do
  if (stats->level() == m_level.Get()) {
    Finish();
    return;
  }
  // Kept only while subscribed, so Unsubscribe knows which stats object to detach from and has
  // nothing to do after an early return above.
  m_stats = engine::Ref<QuibStats>(stats);
  stats->LevelChangeEvent.Add(*this, &WaitForQuibLevel::HandleLevelChanged);
}

void WaitForQuibLevel::OnExit() { Unsubscribe(); }

void WaitForQuibLevel::HandleLevelChanged() {
  QuibStats* stats = m_stats.Get();
  if (stats == nullptr || stats->level() != m_level.Get()) return;
  Unsubscribe();
  Finish();
}

// Clearing the reference makes a second call do nothing: HandleLevelChanged calls this before
// finishing, and OnExit calls it again when the state is left.
void WaitForQuibLevel::Unsubscribe() {
  if (QuibStats* stats = m_stats.Get()) stats->LevelChangeEvent.Remove(*this, &WaitForQuibLevel::HandleLevelChanged);
  m_stats = nullptr;
}

// --- WaitForRoomAction ---

void WaitForRoomAction::OnEnter() { eventBus().AddListener(*this, &WaitForRoomAction::HandleRoomChange); }

void WaitForRoomAction::OnExit() { eventBus().RemoveListener(*this, &WaitForRoomAction::HandleRoomChange); }

// OnEnter does not test the current room, so it is a room change event that ends the wait. An
// unset name is no wildcard: it matches only a room whose own name for that part is empty.
void WaitForRoomAction::HandleRoomChange(const RoomChangeEvent& e) {
  PixelRoom* room = e.room().Get();
  if (room == nullptr) return;
  if (engine::AsciiLower(room->zoneName()) == engine::AsciiLower(TextOf(m_zoneName)) &&
      engine::AsciiLower(room->sectionName()) == engine::AsciiLower(TextOf(m_sectionName)) &&
      engine::AsciiLower(room->roomName()) == engine::AsciiLower(TextOf(m_roomName)))
    Finish();
}

// --- WaitToGetItem ---

void WaitToGetItem::OnEnter() {
  m_quantityGotten = 0;
  eventBus().AddListener(*this, &WaitToGetItem::HandleInventory);
}

void WaitToGetItem::OnExit() { eventBus().RemoveListener(*this, &WaitToGetItem::HandleInventory); }

void WaitToGetItem::HandleInventory(const InventoryEvent& e) {
  // The item id is compared exactly, letter case included. A change from 2 to 7 adds one to the
  // count; 7 to 7 or 7 to 3 adds nothing.
  if (IsFinished() || e.itemId() != TextOf(m_itemIdToCheck) || e.newQuantity() <= e.oldQuantity()) return;
  if (++m_quantityGotten >= m_quantity.Get()) {
    eventBus().RemoveListener(*this, &WaitToGetItem::HandleInventory);
    Finish();
  }
}

}  // namespace game
