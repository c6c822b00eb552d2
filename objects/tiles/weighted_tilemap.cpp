/*
 * Moves a tile map up or down between two fixed positions according to the weight found on it.
 * Start builds and measures the map and records both ends; after that each physics step counts the
 * weights, turns the total into a signed speed (negative sinks, positive rises) and shifts the map
 * together with its riders. CountWeights fills the rider list that Rise and Sink use, so it has to
 * run first in the step. The speed carries over from step to step, which is what lets the motion
 * build up.
 */
#include "objects/tiles/weighted_tilemap.h"

#include <algorithm>
#include <cmath>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/layers/quib_layers.h"
#include "core/contracts/i_npc.h"
#include "core/controllers/base_controller.h"
#include "engine/core/math/scalar.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/sprite/tile_map.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "objects/platforms/i_weight.h"
#include "world/rooms/pixel_room.h"

namespace game {
namespace {

/// Whether two boxes meet on x and y (their depths are the tile map's and a collider's, which never agree).
bool Intersect2D(const engine::Bounds& a, const engine::Bounds& b) {
  const engine::Vec3 alo = a.Min(), ahi = a.Max(), blo = b.Min(), bhi = b.Max();
  return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y;
}

engine::Vec2 Xy(const engine::SceneObject& o) {
  const engine::Vec3 p = o.GetTransform().Position();
  return {p.x, p.y};
}

}  // namespace

void WeightedTilemap::Fields(engine::FieldSink& f) {
  f.Add("m_tileMap", m_tileMap);
  f.Add("m_topLocation", m_topLocation);
  f.Add("m_bottomLocation", m_bottomLocation);
  f.Add("deactivateEventId", deactivateEventId);
  f.Add("activated", activated);
}

void WeightedTilemap::Start() {
  engine::TileMap* map = m_tileMap.Get();
  if (map != nullptr) {
    map->Build();
    // The extents measured here are kept; Recentre later changes only the centre.
    m_bounds = TileMapHelper::GetBounds(*map);
    map->Object().SetLayerRecursively(QuibLayers::_terrain);
  }
  // A sheet as wide as the map, just above its top: a top at y = 5 gives a sheet centred at 5.25
  // and 0.001 high. The box takes full sizes, hence the doubled extent.
  m_controllerTestBounds = engine::Bounds({m_bounds.center.x, m_bounds.Max().y + TEST_SHEET_GAP, 0.0f},
                                          {m_bounds.extents.x * 2.0f, TEST_SHEET_HEIGHT, 0.0f});
  manuallyAttachedObjects.clear();
  // Copied as positions, so the ends stay where they were at Start even if the location objects
  // move later.
  if (const engine::SceneObject* bottom = m_bottomLocation.Get()) m_bottomPosition = Xy(*bottom);
  if (const engine::SceneObject* top = m_topLocation.Get()) m_topPosition = Xy(*top);
  activated = true;
  m_started = true;
}

void WeightedTilemap::OnEnable() {
  if (m_listening) return;
  EventBus::instance().AddListener<IdEvent>(*this, &WeightedTilemap::HandleIdEvent);
  m_listening = true;
}

void WeightedTilemap::OnDisable() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<IdEvent>(*this, &WeightedTilemap::HandleIdEvent);
  m_listening = false;
}

void WeightedTilemap::HandleIdEvent(const IdEvent& e) {
  if (!deactivateEventId.empty() && e.eventId() == deactivateEventId) activated = false;
}

void WeightedTilemap::AddObject(BaseController& controller) {
  // Attaching twice leaves one entry, so the weight is not counted double and one RemoveObject
  // releases it.
  for (const engine::Ref<BaseController>& r : manuallyAttachedObjects)
    if (r.Get() == &controller) return;
  manuallyAttachedObjects.emplace_back(&controller);
}

void WeightedTilemap::RemoveObject(BaseController& controller) {
  const auto it = std::find_if(manuallyAttachedObjects.begin(), manuallyAttachedObjects.end(),
                               [&controller](const engine::Ref<BaseController>& r) { return r.Get() == &controller; });
  if (it != manuallyAttachedObjects.end()) manuallyAttachedObjects.erase(it);
}

bool WeightedTilemap::paused() {
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  return manager.Get() != nullptr && manager->pauseData().paused();
}

void WeightedTilemap::Recentre() {
  const engine::TileMap* map = m_tileMap.Get();
  if (map == nullptr) return;
  const engine::Vec2 c = TileMapHelper::GetCenter(*map);
  m_bounds.center = {c.x, c.y, 0.0f};
  m_controllerTestBounds.center = {m_controllerTestBounds.center.x, m_bounds.Max().y + TEST_SHEET_GAP, 0.0f};
}

int WeightedTilemap::GetWeightOf(const ICharacterController& controller) const {
  return WeightOf(controller, Quib::instance());
}

// The hero weighs his level. Others go by their IWeight, then by being an NPC (0 once completely
// dead), and otherwise count 1. The order matters: an NPC that also has an IWeight keeps that
// weight when dead.
int WeightedTilemap::WeightOf(const ICharacterController& controller, const Quib* quib) {
  const QuibMovementController* movement = quib != nullptr ? quib->quibMovementController() : nullptr;
  if (movement != nullptr && movement->controller() == &controller) return quib->level();
  const engine::SceneObject* object = controller.sceneObject();
  if (object == nullptr) return 1;
  if (IWeight* weight = object->GetComponent<IWeight>()) return weight->weight();
  if (const INpc* npc = object->GetComponent<INpc>()) return npc->completelyDead() ? 0 : 1;
  return 1;
}

bool WeightedTilemap::IntersectsHorizontally(const ICharacterController& controller) const {
  const engine::Bounds c = controller.bounds();
  return m_bounds.Min().x <= c.Max().x && m_bounds.Max().x >= c.Min().x;
}

int WeightedTilemap::CountWeights(std::vector<BaseController*>& thingsToMove) {
  // Rise leaves the stored bounds behind, so the sheet is brought to the map's present height
  // here, before the test.
  Recentre();
  m_thingsWeHit.clear();
  for (const auto& [colliderRef, controllerRef] : BaseController::allControllerColliders()) {
    engine::Collider* collider = colliderRef.Get();
    if (collider != nullptr && controllerRef.Get() != nullptr && Intersect2D(collider->GetBounds(), m_controllerTestBounds))
      m_thingsWeHit.push_back(collider);
  }
  thingsToMove.clear();
  const Quib* quib = Quib::instance();   // looked up once a step, not once a rider
  int total = 0;
  for (const engine::Ref<BaseController>& r : manuallyAttachedObjects) {
    if (BaseController* c = r.Get()) {
      thingsToMove.push_back(c);
      total += WeightOf(*c, quib);
    }
  }
  for (engine::Collider* collider : m_thingsWeHit) {
    BaseController* c = BaseController::FindByCollider(collider);
    // Keeps out a body that merely crosses the sheet, such as one jumping through it. The
    // hand-attached controllers above are counted without this test.
    if (c == nullptr || !c->hitBelow()) continue;
    // A controller may arrive through two colliders, or be both attached and standing; its weight
    // counts once.
    if (std::find(thingsToMove.begin(), thingsToMove.end(), c) != thingsToMove.end()) continue;
    thingsToMove.push_back(c);
    total += WeightOf(*c, quib);
  }
  return total;
}

void WeightedTilemap::UpdateSpeed(int weight, float dt) {
  if (weight >= 2 && activated) {
    // Weight 2 sinks at a steady 0.4. From 3 up the speed is at least 0.5 downward and grows by 8
    // per second to 2: with steps of 0.02, a map at rest goes to -0.66 in the first step and -0.82
    // in the second.
    if (weight == 2) {
      m_speed = -0.4f;
    } else {
      m_speed = std::min(m_speed, -0.5f);
      m_speed = engine::MoveTowards(m_speed, -2.0f, 8.0f * GameTime::fixedDeltaTime());
    }
    return;
  }
  // Relieved: two stages toward the top speed, the first at a rate chosen by the speed it had, the second
  // by the speed it has now. From rest both crawl, so the map rises very slowly at first.
  const float v = m_speed;
  // With a step of 0.02, a map at rest gains 0.002 in each stage and ends at 0.004, while one
  // already rising at 0.5 gains 0.02 and then 0.08 and ends at 0.6. One sinking at -0.66 goes to
  // -0.5, then -0.42.
  const float first = v < 0.0f ? 8.0f : v < 0.2f ? 0.1f : v < 1.0f ? 1.0f : v < 2.0f ? 4.0f : 8.0f;
  m_speed = engine::MoveTowards(m_speed, MAX_RISE_SPEED, first * dt);
  const float second = (m_speed > 0.0f && m_speed < 0.2f) ? 0.1f : 4.0f;
  m_speed = engine::MoveTowards(m_speed, MAX_RISE_SPEED, second * dt);
}

void WeightedTilemap::FixedUpdate() {
  if (m_topLocation.Get() == nullptr || m_bottomLocation.Get() == nullptr || !m_started) return;
  engine::TileMap* map = m_tileMap.Get();
  if (map == nullptr) return;
  const int weight = CountWeights(m_thingsToMove);
  const float dt = paused() ? 0.0f : GameTime::fixedDeltaTime();
  UpdateSpeed(weight, dt);
  const float y = map->GetTransform().Position().y;
  // Each end stops only motion toward it, so a map resting at the bottom can leave once its speed
  // turns positive. Clearing the speed makes that departure start from rest.
  if ((m_speed < 0.0f && std::fabs(y - m_bottomPosition.y) <= END_STOP) ||
      (m_speed > 0.0f && std::fabs(y - m_topPosition.y) <= END_STOP)) {
    m_speed = 0.0f;
    return;
  }
  if (m_speed > 0.0f) {
    Rise(m_thingsToMove);
  } else if (m_speed < 0.0f) {
    Sink(m_thingsToMove, dt);
  }
}

void WeightedTilemap::Rise(const std::vector<BaseController*>& carried) {
  engine::Transform& t = m_tileMap->GetTransform();
  const engine::Vec2 from = Xy(t.Object());
  // MoveTowards does not pass its target, so the last step is cut short; riders get the height
  // really moved, not speed times time.
  const engine::Vec2 to = engine::MoveTowards(from, m_topPosition, GameTime::fixedDeltaTime() * m_speed);
  const float dy = to.y - from.y;
  // Riders first, so the map does not rise into them.
  for (BaseController* c : carried) {
    c->SetPosition(c->position() + engine::Vec2{0.0f, dy});
    c->GoToGround();
  }
  t.SetPosition({to.x, to.y, 0.0f});
}

void WeightedTilemap::Sink(const std::vector<BaseController*>& carried, float dt) {
  engine::Transform& t = m_tileMap->GetTransform();
  const engine::Vec2 from = Xy(t.Object());
  const engine::Vec2 to = engine::MoveTowards(from, m_bottomPosition, dt * std::fabs(m_speed));
  const float dy = to.y - from.y;
  // The reverse order of Rise: the map makes room first, so riders are not lowered into tiles
  // still in their old place.
  t.SetPosition({to.x, to.y, 0.0f});
  // IntersectsHorizontally reads the stored bounds, which must match the new position.
  Recentre();
  for (BaseController* c : carried) {
    c->SetPosition(c->position() + engine::Vec2{0.0f, dy});
    // A hand-attached rider can be beside the map rather than above it; he moves along but is not
    // sent to the ground.
    if (IntersectsHorizontally(*c)) c->GoToGround();
  }
}

}  // namespace game
