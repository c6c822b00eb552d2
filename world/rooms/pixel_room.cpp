/*
 * Runs a room's life: on waking it empties its flags and works out its area, and on start it
 * builds the terrain. Both steps share one tile map lookup, and the area is cached for the point
 * tests. Activation through Init runs the placement manager and drops the cached moving platforms,
 * which are gathered again on the next read. The names of section, zone and universe are read from
 * the parents in the object tree.
 */
#include "world/rooms/pixel_room.h"

#include <limits>

#include "engine/audio/audio_clip_field.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "world/contracts/i_doodad_placement_manager.h"
#include "world/water/room_water.h"

namespace game {

namespace {

std::string NameOf(const engine::SceneObject* o) { return o != nullptr ? o->Name() : std::string(); }

// Climbing past the root gives null, which NameOf turns into an empty name: a parentless room
// called Cellar prints as "//Cellar".
engine::SceneObject* Up(const engine::SceneObject& o, int levels) {
  const engine::SceneObject* at = &o;
  for (int i = 0; i < levels && at != nullptr; ++i) at = at->Parent();
  return const_cast<engine::SceneObject*>(at);
}

}  // namespace

void PixelRoom::Fields(engine::FieldSink& f) {
  f.Add("m_overrideDefaultMusic", m_overrideDefaultMusic);
  f.Add("m_musicToPlay", m_musicToPlay);
  f.Add("m_tilemap", m_tilemap);
  f.Add("m_shakeCamera", m_shakeCamera);
  f.Add("m_disableDefaultBackground", m_disableDefaultBackground);
  f.Add("m_doodadParent", m_doodadParent);
  f.Add("m_water", m_water);
}

void PixelRoom::Awake() {
  m_keyActionKeys.clear();
  ComputeBounds();
}

void PixelRoom::Start() {
  engine::TileMap* map = tilemap();
  if (map == nullptr) return;
  engine::Transform& t = map->GetTransform();
  const engine::Vec3 local = t.LocalPosition();
  t.SetLocalPosition({local.x, local.y, -1.0f});
  // Build comes before the bounds and layer steps, since the renderers and colliders it makes must
  // exist for them to be reached.
  map->Build();
  for (engine::MeshRenderer* renderer : map->Renderers()) {
    if (auto* filter = renderer->Object().GetComponent<engine::MeshFilter>(); filter != nullptr && filter->mesh())
      filter->mesh()->RecalculateBounds();
  }
  const int layer = map->Object().Layer();
  for (engine::Collider* collider : map->Object().GetComponentsInChildren<engine::Collider>(true))
    collider->Object().SetLayer(layer);
  // A body already on the map is kept as it is, kinematic or not.
  if (map->Object().GetComponent<engine::Rigidbody>() == nullptr)
    map->Object().AddComponent<engine::Rigidbody>().SetIsKinematic(true);
}

engine::TileMap* PixelRoom::tilemap() {
  if (engine::TileMap* set = m_tilemap.Get()) return set;
  if (m_tilemapLookedUp) return nullptr;
  // Marked before the search, so a failed lookup is not repeated and its error is logged once.
  m_tilemapLookedUp = true;
  engine::SceneObject* holder = Object().FindChild("Tilemap");
  // Tried only when there is no child "Tilemap", not when that child exists but holds no map.
  if (holder == nullptr) holder = Object().FindChild("TilemapScale");
  if (holder == nullptr) holder = &Object();
  const std::vector<engine::TileMap*> maps = holder->GetComponentsInChildren<engine::TileMap>(true);
  if (maps.size() != 1) {
    // Without exactly one map the room's area is a guess at best: every build says so.
    engine::Log::Error("Room " + ToString() + " has " + std::to_string(maps.size()) +
                           " tile maps; each room needs exactly one" +
                           (maps.empty() ? ", so it has no area and is never entered" : "; the first is used"),
                       &Object());
  }
  if (!maps.empty()) m_tilemap = engine::Ref<engine::TileMap>(maps.front());
  return m_tilemap.Get();
}

engine::Bounds PixelRoom::ComputeBounds() {
  const engine::TileMap* map = tilemap();
  // Contains relies on this flag, so a room that has not woken needs this call before it can hold
  // a point.
  m_hasBounds = map != nullptr;
  if (!m_hasBounds) {
    m_bounds = {};
    return m_bounds;
  }
  const engine::Vec3 p = GetTransform().Position();
  const float w = static_cast<float>(map->width());
  const float h = static_cast<float>(map->height());
  // The room's own position counts here, not the map's. A room at (10, 4) with 20 x 12 tiles spans
  // x 9.5 to 29.5 and y 3.5 to 15.5.
  m_bounds = engine::Bounds::FromMinMax({p.x - 0.5f, p.y - 0.5f, 0.0f}, {p.x - 0.5f + w, p.y - 0.5f + h, 0.0f});
  return m_bounds;
}

bool PixelRoom::Contains(engine::Vec2 point, float padding) const {
  if (!m_hasBounds) return false;
  return IPixelRoom::Contains(point, padding);
}

// The separate flag lets an empty list count as collected, so a room without platforms is not
// searched on each read.
const std::vector<engine::Ref<IMovingPlatform>>& PixelRoom::movingPlatforms() {
  if (!m_movingPlatformsCollected) {
    m_movingPlatformsCollected = true;
    for (IMovingPlatform* platform : Object().GetComponentsInChildren<IMovingPlatform>(true))
      m_movingPlatforms.emplace_back(platform);
  }
  return m_movingPlatforms;
}

std::string PixelRoom::roomName() const { return Object().Name(); }
std::string PixelRoom::sectionName() const { return NameOf(Up(Object(), 1)); }
std::string PixelRoom::zoneName() const { return NameOf(Up(Object(), 2)); }
std::string PixelRoom::universeName() const { return NameOf(Up(Object(), 4)); }
std::string PixelRoom::ToString() const { return zoneName() + "/" + sectionName() + "/" + roomName(); }

IDoodadPlacementManager* PixelRoom::placementManager() const {
  return Object().GetComponent<IDoodadPlacementManager>();
}

void PixelRoom::Init() {
  if (IDoodadPlacementManager* manager = placementManager()) manager->Init();
  // Platforms come and go with the room's objects (a pooled block comes back as another instance), so
  // each activation collects them afresh.
  CollectMovingPlatformsAgain();
}

// Empties the very list that movingPlatforms hands out by reference, so no caller may loop over it
// across this call.
void PixelRoom::CollectMovingPlatformsAgain() {
  m_movingPlatformsCollected = false;
  m_movingPlatforms.clear();
}

void PixelRoom::Exit() {
  if (IDoodadPlacementManager* manager = placementManager()) manager->Exit();
}

engine::Vec2 TileMapHelper::GetCenter(const engine::TileMap& map) {
  const engine::Vec3 p = map.GetTransform().Position();
  // Width and height become floats before the division, so odd sizes keep their half: a map 5
  // tiles wide at x 0 has its centre at x 2.
  return {p.x - 0.5f + static_cast<float>(map.width()) / 2.0f, p.y - 0.5f + static_cast<float>(map.height()) / 2.0f};
}

engine::Bounds TileMapHelper::GetBounds(const engine::TileMap& map) {
  const engine::Vec2 c = GetCenter(map);
  return engine::Bounds({c.x, c.y, 0.0f}, {static_cast<float>(map.width()), static_cast<float>(map.height()),
                                            std::numeric_limits<float>::max()});
}

}  // namespace game
