/*
 * Moves blocks along way points at an even speed and carries the characters on their platforms.
 * The manager's Initialize runs OnInit on each child block, which builds the tiles, copies the way
 * points, works out the speed and subscribes to events. FixedUpdate then steps towards the target
 * and NextWaypoint picks the one after it. Starting and stopping go through SetEnabled, called on
 * arrival and by id events, while the hero's riding and level set m_speedModifier, which scales
 * each step.
 */
#include "objects/paths/movable_block.h"

#include <cmath>

#include "core/base/kinematics/real_time_text.h"
#include "core/base/i_gameplay_manager.h"
#include "core/contracts/i_quib.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/sprite/tile_map.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/id_event.h"
#include "framework/events/pause_event.h"
#include "framework/utils/interpolate.h"
#include "objects/platforms/moving_platform.h"
#include "world/rooms/pixel_room.h"

namespace game {

namespace {

bool GameIsPaused() {
  // With no gameplay manager the game counts as running, so blocks still move.
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  const IGameplayManager* m = manager.Get();
  return m != nullptr && m->pauseData().paused();
}

}  // namespace

void MovableBlock::Fields(engine::FieldSink& f) {
  f.Add("m_tilemap", m_tilemap);
  f.Add("m_wayPoints", m_wayPoints);
  f.Add("m_secondsForOneCycle", m_secondsForOneCycle);
  f.Add("m_delaySeconds", m_delaySeconds);
  f.Add("m_pingPong", m_pingPong);
  f.Add("m_loop", m_loop);
  f.Add("m_moveOnStart", m_moveOnStart);
  f.Add("m_moveOnEventId", m_moveOnEventId);
  f.Add("m_waypointStopTime", m_waypointStopTime);
  f.Add("m_slowOnHeavyQuib", m_slowOnHeavyQuib);
  f.Add("m_allowNotches", m_allowNotches);
  f.Add("m_onOffBlock", m_onOffBlock);
  f.Add("m_offEventId", m_offEventId);
}

void MovableBlock::OnInit() {
  // Has to run before the platforms are gathered below: it can add MovingPlatform components, and
  // ones added later would be missing from m_allMovingParts.
  if (m_tilemap.Get() != nullptr) InitTileMap();
  m_targetWaypointIndex = 0;
  m_backwards = false;
  // Positions are copied once, so a way point that moves afterwards does not bend the path.
  // Entries whose object is gone are left out, so this list can be shorter than m_wayPoints.
  m_waypoints.clear();
  for (const engine::Ref<engine::SceneObject>& w : m_wayPoints)
    if (const engine::SceneObject* o = w.Get()) m_waypoints.push_back(o->GetTransform().Position().XY());
  m_speedModifier = 1.0f;
  CalculateSpeed();
  // Ids are heard from here until the block is destroyed, also while its room is inactive.
  if (!m_listening) {
    EventBus::instance().AddListener<IdEvent>(*this, &MovableBlock::HandleIdEvent);
    EventBus::instance().AddListener<QuibLevelChangeEvent>(*this, &MovableBlock::HandleQuibLevelChanged);
    m_listening = true;
  }
  SetEnabled(m_moveOnStart);
  // A negative value means that no stop has begun; from 0 upwards it is the time already waited.
  m_elapsedWaypointStopTime = -1.0f;
  // The old handlers come off before the list is cleared, so a repeated OnInit does not leave a
  // part calling this block twice.
  for (const engine::Ref<MovingPlatform>& part : m_allMovingParts)
    if (MovingPlatform* p = part.Get()) p->CharactersOnPlatformChanged.Remove(*this, &MovableBlock::HandleCharactersOnPlatformChanged);
  m_allMovingParts.clear();
  for (MovingPlatform* p : Object().GetComponentsInChildren<MovingPlatform>(true)) {
    m_allMovingParts.emplace_back(p);
    p->SetNotConvex(!m_allowNotches);
    if (m_slowOnHeavyQuib) p->CharactersOnPlatformChanged.Add(*this, &MovableBlock::HandleCharactersOnPlatformChanged);
  }
  m_blockInitialized = true;
}

void MovableBlock::InitTileMap() {
  engine::TileMap* map = m_tilemap.Get();
  if (map == nullptr) return;
  map->Build();
  bool added = false;
  for (engine::Collider* c : map->Object().GetComponentsInChildren<engine::Collider>(true)) {
    c->Object().SetLayer(10);
    // Colliders that already have a platform are left alone, so a second run adds nothing and asks
    // for no new collection.
    if (c->Object().GetComponent<MovingPlatform>() == nullptr) {
      c->Object().AddComponent<MovingPlatform>();
      added = true;
    }
  }
  // The blocks are set up at their manager's first frame, after the room has collected its platforms:
  // without a fresh collection the hero's contacts never reach the new ones and he is not carried.
  if (added)
    if (PixelRoom* room = Object().GetComponentInParent<PixelRoom>(true)) room->CollectMovingPlatformsAgain();
}

void MovableBlockNoTilemapCollider::InitTileMap() {
  engine::TileMap* map = m_tilemap.Get();
  if (map == nullptr) return;
  map->Build();
  // These tiles get no MovingPlatform here and their colliders are switched off, so they carry
  // nobody.
  for (engine::Collider* c : map->Object().GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
}

// Speed is the length of a full cycle over its time. For points (0,0), (3,0), (3,4) the legs sum
// to 7; ping-pong doubles that to 14, a loop adds the closing leg of 5 for 12. At 7 seconds,
// ping-pong gives a speed of 2.
void MovableBlock::CalculateSpeed() {
  if (m_waypoints.size() < 2) return;
  float total = 0.0f;
  for (std::size_t i = 1; i < m_waypoints.size(); ++i) total += engine::Distance(m_waypoints[i - 1], m_waypoints[i]);
  if (m_pingPong) total *= 2.0f;
  else if (m_loop) total += engine::Distance(m_waypoints.back(), m_waypoints.front());
  m_totalDistance = total;
  if (m_secondsForOneCycle <= 0.0f) {
    engine::Log::Warning("MovableBlock '" + Object().Name() + "': m_secondsForOneCycle must be above 0, got " +
                             engine::FormatFloat(m_secondsForOneCycle) + "; the block does not move",
                         &Object());
    m_idealSpeed = 0.0f;
    return;
  }
  m_idealSpeed = total / m_secondsForOneCycle;
}

engine::Vec2 MovableBlock::targetPosition() const {
  if (m_waypoints.empty()) return GetTransform().Position().XY();
  // The index can lie outside the list, since the off id sets it to 1 without looking at the
  // count; with a single way point the clamp brings it back to 0.
  const int i = std::clamp(m_targetWaypointIndex, 0, int(m_waypoints.size()) - 1);
  return m_waypoints[std::size_t(i)];
}

void MovableBlock::FixedUpdate() {
  if (!m_blockInitialized || GameIsPaused() || m_wayPoints.empty()) return;
  engine::Transform& t = GetTransform();
  const engine::Vec2 before = t.Position().XY();
  const float dt = engine::Time::fixedDeltaTime();
  if (m_delaySeconds > 0.0f) {
    // The field itself counts down, so the delay is spent once and a block stopped and started
    // later does not wait again.
    m_delaySeconds -= dt;
  } else if (m_elapsedWaypointStopTime >= 0.0f && m_elapsedWaypointStopTime < m_waypointStopTime) {
    // For a stop of 0.5 and steps of 0.2 the timer goes 0, 0.2, 0.4, 0.6: three steps of waiting,
    // then the block moves on.
    m_elapsedWaypointStopTime += dt;
  } else if (m_waypoints.size() >= 2) {
    const float maxStep = m_idealSpeed * m_speedModifier * dt;
    engine::Vec2 p = engine::MoveTowards(before, targetPosition(), maxStep);
    const engine::Vec2 left = targetPosition() - p;
    // Compares the squared distance, so anything nearer than about 0.003 units counts as arrived.
    if (left.x * left.x + left.y * left.y < 1e-5f) {
      const float moved = engine::Distance(before, p);
      NextWaypoint();
      // NextWaypoint may have switched the block off, in which case it rests at the point just
      // reached.
      if (IsEnabled()) {
        // Either a stop begins, or the rest of the step goes into the new leg so that corners cost
        // no speed: with a step of 0.5 and 0.2 left to the way point, 0.3 is travelled towards the
        // next one.
        if (m_waypointStopTime > MIN_STOP &&
            (m_elapsedWaypointStopTime < 0.0f || m_elapsedWaypointStopTime > m_waypointStopTime))
          m_elapsedWaypointStopTime = 0.0f;
        else
          p = engine::MoveTowards(p, targetPosition(), maxStep - moved);
      }
    }
    t.SetPosition({p.x, p.y, 0.0f});
  }
  // Riders are shifted by what the block really moved in this step, which is zero during a delay
  // or a stop.
  const engine::Vec2 now = t.Position().XY();
  for (const engine::Ref<MovingPlatform>& part : m_allMovingParts)
    if (MovingPlatform* platform = part.Get()) platform->MoveCharacters(now - before);
}

void MovableBlock::NextWaypoint() {
  // An on/off block halts at each arrival; HandleIdEvent chooses its next target.
  if (m_onOffBlock) {
    SetEnabled(false);
    return;
  }
  const int count = int(m_waypoints.size());
  // With three way points, ping-pong targets run 0, 1, 2, 1, 0 and then 1 again, while a plain
  // loop runs 0, 1, 2, 0.
  if (m_backwards) {
    --m_targetWaypointIndex;
    if (m_targetWaypointIndex < 0) {
      m_targetWaypointIndex = 1;
      m_backwards = false;
      // Without m_loop the block stops here at the first way point, already aimed at the second,
      // so a later move id sends it out again.
      SetEnabled(m_loop);
    }
  } else {
    ++m_targetWaypointIndex;
    if (m_targetWaypointIndex >= count) {
      if (m_pingPong) {
        // Turns back to the last but one way point, which is 0 when there are two; the max keeps a
        // count of one from giving -1.
        m_targetWaypointIndex = std::max(count - 2, 0);
        m_backwards = true;
      } else {
        m_targetWaypointIndex = 0;
        SetEnabled(m_loop);
      }
    }
  }
}

void MovableBlock::HandleIdEvent(const IdEvent& e) {
  const std::string& id = e.eventId();
  if (id.empty()) return;
  // The move id sends an on/off block to way point 0 and the off id to way point 1; if both ids
  // are the same, the move id wins.
  if (m_onOffBlock && id == m_moveOnEventId) {
    m_targetWaypointIndex = 0;
    SetEnabled(true);
  } else if (m_onOffBlock && id == m_offEventId) {
    m_targetWaypointIndex = 1;
    SetEnabled(true);
  }
  // Other blocks carry on towards the target they already had.
  if (!m_moveOnEventId.empty() && id == m_moveOnEventId) SetEnabled(true);
}

// The slowdown depends on the hero's level as well as on his riding, so a level change works it
// out afresh.
void MovableBlock::HandleQuibLevelChanged(const QuibLevelChangeEvent&) { HandleCharactersOnPlatformChanged(); }

void MovableBlock::HandleCharactersOnPlatformChanged() {
  if (!m_slowOnHeavyQuib) return;
  const IQuib* hero = IQuib::instance();
  // Only the hero slows the block, from any of its parts; other riders do not count, and without a
  // hero the speed returns to full.
  bool rides = false;
  if (hero != nullptr)
    for (const engine::Ref<MovingPlatform>& part : m_allMovingParts)
      if (const MovingPlatform* p = part.Get())
        for (const engine::Ref<engine::SceneObject>& r : p->charactersOnPlatform())
          rides = rides || r.Get() == &hero->quibTransform().Object();
  if (!rides) {
    m_speedModifier = 1.0f;
    return;
  }
  // The third argument is 0 at level 1 and reaches 4, equal to the fourth, at level 5.
  m_speedModifier = Interpolate::EaseInCirc(1.0f, -1.0f, float(hero->level() - 1), 4.0f);
  engine::Log::Info(RealTimeText() + " Set SPEED MODIFIER TO " + engine::FormatFloat(m_speedModifier), &Object());
}

void MovableBlock::Unsubscribe() {
  // The flag makes a second call do nothing.
  if (!m_listening) return;
  EventBus::instance().RemoveListener<IdEvent>(*this, &MovableBlock::HandleIdEvent);
  EventBus::instance().RemoveListener<QuibLevelChangeEvent>(*this, &MovableBlock::HandleQuibLevelChanged);
  m_listening = false;
}

void MovableBlock::OnDestroy() { Unsubscribe(); }

void MovableBlockManager::Fields(engine::FieldSink& f) { f.Add("m_childBlocks", m_childBlocks); }

void MovableBlockManager::Initialize() {
  for (const engine::Ref<MovableBlock>& b : m_childBlocks)
    if (MovableBlock* block = b.Get()) block->OnInit();
}

// Rebuilds the tile maps alone; speed, platforms and subscriptions are left to OnInit.
void MovableBlockManager::ForceBuild() {
  for (const engine::Ref<MovableBlock>& b : m_childBlocks)
    if (MovableBlock* block = b.Get())
      if (engine::TileMap* map = block->m_tilemap.Get()) map->Build();
}

}  // namespace game
