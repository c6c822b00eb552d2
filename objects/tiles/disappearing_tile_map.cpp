/*
 * Fades a tile map out while the hero is inside its bounds and back in once nobody holds it open.
 * Start prepares the map, and Update turns the hero's position into enter and exit steps before
 * fading. Those steps add or remove this map as an activator, on itself and on its linked maps.
 * Whether a map is hidden follows from its activator list alone, so several maps can hold the same
 * one open.
 */
#include "objects/tiles/disappearing_tile_map.h"

#include <algorithm>

#include "core/base/game_time.h"
#include "core/base/layers/quib_layers.h"
#include "core/base/layers/raycast_group.h"
#include "engine/core/log/log.h"
#include "engine/core/math/scalar.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sprite/tile_map.h"
#include "hero/quib.h"
#include "presentation/audio/audio_singleton.h"
#include "world/rooms/pixel_room.h"

namespace game {

void DisappearingTileMap::Fields(engine::FieldSink& f) {
  f.Add("m_tileMap", m_tileMap);
  f.Add("m_linkedTileMaps", m_linkedTileMaps);
}

void DisappearingTileMap::Awake() {
  m_activators.clear();
  m_linkedTileMaps.erase(std::remove_if(m_linkedTileMaps.begin(), m_linkedTileMaps.end(),
                                        [](const engine::Ref<DisappearingTileMap>& r) { return r.Get() == nullptr; }),
                         m_linkedTileMaps.end());
}

void DisappearingTileMap::Start() {
  engine::TileMap* map = m_tileMap.Get();
  if (map == nullptr) return;
  // Built first: the colliders and renderers to change exist only once the map is built.
  map->Build();
  // With its colliders as triggers the map no longer blocks the hero, who can then walk into the
  // area it covers.
  PhysicsHelper::SetAllChildrenToTrigger(&map->GetTransform());
  map->Object().SetLayerRecursively(QuibLayers::_doodadsTrigger);
  // Measured once, after the build: a map moved later would still test the hero against its old
  // place.
  m_tileMapBounds = TileMapHelper::GetBounds(*map);
  const std::vector<engine::MeshRenderer*> renderers = map->Renderers();
  if (!renderers.empty()) {
    // One copy for the whole map, so every chunk fades together.
    m_tileMapMaterial = renderers.front()->material();
    for (engine::MeshRenderer* r : renderers) r->SetSharedMaterial(m_tileMapMaterial);
  }
  m_ready = true;
}

bool DisappearingTileMap::isHidden() const {
  // A destroyed activator reads as null and so cannot hold the map open.
  return std::none_of(m_activators.begin(), m_activators.end(),
                      [](const engine::Ref<DisappearingTileMap>& r) { return r.Get() != nullptr; });
}

void DisappearingTileMap::Update() {
  if (!m_ready) return;
  // A level scene opened alone has no hero: nothing to reveal to.
  const Quib* quib = Quib::instance();
  if (quib == nullptr) return;
  engine::Vec3 p = quib->GetTransform().Position();
  // Contains also tests depth, so the hero's z is flattened to let x and y decide.
  p.z = 0.0f;
  const bool inside = m_tileMapBounds.Contains(p);
  // The flag lets only a change act: one entry adds one activator and one exit removes it, however
  // many frames the hero stays inside.
  if (m_isActivatingSelf && !inside) {
    OnQuibExit();
  } else if (!m_isActivatingSelf && inside) {
    OnQuibEnter();
  }
  Fade();
}

void DisappearingTileMap::OnQuibEnter() {
  m_isActivatingSelf = true;
  // Must come before AddActivator, after which the map would never count as hidden. It also keeps
  // the sound quiet when a linked map has already opened this one.
  if (isHidden()) {
    if (AudioSingleton* sounds = AudioSingleton::instance()) sounds->PlaySound(AudioSingletonEnum::HiddenAreaReveal);
    const engine::TileMap* map = m_tileMap.Get();
    engine::Log::Info("Hidden area revealed: " + (map != nullptr ? map->Object().Name() : Object().Name()));
  }
  AddActivator(*this);
  // Links work one way and one step deep: a linked map opens with this one but does not pass the
  // activator on to its own links, nor open this map unless it lists it.
  for (const engine::Ref<DisappearingTileMap>& r : m_linkedTileMaps)
    if (DisappearingTileMap* linked = r.Get()) linked->AddActivator(*this);
}

void DisappearingTileMap::OnQuibExit() {
  m_isActivatingSelf = false;
  RemoveActivator(*this);
  for (const engine::Ref<DisappearingTileMap>& r : m_linkedTileMaps)
    if (DisappearingTileMap* linked = r.Get()) linked->RemoveActivator(*this);
}

void DisappearingTileMap::AddActivator(DisappearingTileMap& map) { m_activators.emplace_back(&map); }

void DisappearingTileMap::RemoveActivator(DisappearingTileMap& map) {
  // Removes one entry, the counterpart of one AddActivator; any other activator keeps the map
  // revealed. An unknown map is ignored.
  const auto it = std::find_if(m_activators.begin(), m_activators.end(),
                               [&map](const engine::Ref<DisappearingTileMap>& r) { return r.Get() == &map; });
  if (it != m_activators.end()) m_activators.erase(it);
}

void DisappearingTileMap::Fade() {
  engine::Material* material = m_tileMapMaterial.get();
  if (material == nullptr) return;
  engine::Color c = material->color();
  const bool hidden = isHidden();
  if ((hidden && c.a < 1.0f) || (!hidden && c.a > REVEALED_ALPHA)) {
    // MoveTowards stops at the target, so the alpha does not overshoot, and a change of state
    // halfway reverses the fade from the current value. On the game clock, the fade also stands
    // still during a pause.
    c.a = engine::MoveTowards(c.a, hidden ? 1.0f : REVEALED_ALPHA, FADE_SPEED * GameTime::deltaTime());
    material->SetColor(c);
  }
}

}  // namespace game
