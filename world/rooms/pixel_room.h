#pragma once

#include <string>
#include <vector>

#include "core/contracts/i_room_zone.h"
#include "core/contracts/i_universe.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math/bounds.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/sprite/tile_map.h"

namespace engine {
class FieldSink;
}

namespace game {

class IDoodadPlacementManager;
class RoomWater;

/// One room of a level: an area built on exactly one tile map, with its own music or its zone's, its
/// level objects placed by the placement manager on the same object, and the key flags that live as long
/// as the room object. The world keeps one room active at a time.
///
/// The room's area runs from (x - 0.5, y - 0.5) to (x - 0.5 + w, y - 0.5 + h) for the room at (x, y) and
/// a map of w x h tiles. A room without a tile map has no area: it holds no point and is never chosen.
class PixelRoom final : public engine::Component, public IPixelRoom, public IRoomZone {
public:
  void Fields(engine::FieldSink& f);
  /// Empties the key flags, finds the placement manager and computes the area.
  void Awake() override;
  /// Builds the terrain now: the tile map behind everything (local z -1), its meshes and colliders, the
  /// colliders on the tile map's layer and a kinematic body, so the room is solid in its first step.
  void Start() override;

  /// The room's tile map: the child "Tilemap", else the child "TilemapScale", else the room itself,
  /// inactive ones included; looked up once. Not exactly one logs an error naming the room.
  engine::TileMap* tilemap();
  /// Whether the room has a tile map, and so an area.
  bool HasBounds() { return tilemap() != nullptr; }
  /// Computes the area from where the room stands now (the world searches inactive rooms this way).
  engine::Bounds ComputeBounds();

  engine::Bounds bounds() const override { return m_bounds; }
  bool Contains(engine::Vec2 point, float padding) const override;
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override;
  /// Drops the collected platforms, so the next read collects them afresh: each activation does, and so
  /// does a level object that adds a platform while the room is live (a movable block's tiles).
  void CollectMovingPlatformsAgain();
  std::string ToString() const override;
  engine::Ref<PixelRoom> eventRoom() const override { return engine::Ref<PixelRoom>(const_cast<PixelRoom*>(this)); }

  std::string roomName() const;
  std::string sectionName() const;
  std::string zoneName() const override;
  std::string universeName() const;

  bool shakeCamera() const { return m_shakeCamera; }
  void SetShakeCamera(bool shake) { m_shakeCamera = shake; }
  std::vector<std::string>& keyActionKeys() { return m_keyActionKeys; }
  engine::SceneObject* doodadParent() const { return m_doodadParent.Get(); }
  IDoodadPlacementManager* placementManager() const;

  /// Forward to the room's placement manager (the world calls it directly).
  void Init();
  void Exit();

  bool m_overrideDefaultMusic = false;
  engine::AudioClip m_musicToPlay;               // used instead of the zone's when overriding
  bool m_shakeCamera = false;                    // the camera shakes while this room is active
  bool m_disableDefaultBackground = false;
  engine::Ref<engine::SceneObject> m_doodadParent;   // parent of objects spawned into the room
  engine::Ref<RoomWater> m_water;                    // the room's water, if it has one

private:
  engine::Ref<engine::TileMap> m_tilemap;
  bool m_tilemapLookedUp = false;
  bool m_hasBounds = false;
  engine::Bounds m_bounds{};
  std::vector<std::string> m_keyActionKeys;
  std::vector<engine::Ref<IMovingPlatform>> m_movingPlatforms;
  bool m_movingPlatformsCollected = false;
};

/// Centre and area of a tile map in world units, as rooms and the weighted tile maps compute them.
class TileMapHelper {
public:
  /// (x - 0.5 + width / 2, y - 0.5 + height / 2) for the map at (x, y).
  static engine::Vec2 GetCenter(const engine::TileMap& map);
  /// The box from (x - 0.5, y - 0.5) over width x height, centre z 0 and the largest depth.
  static engine::Bounds GetBounds(const engine::TileMap& map);
};

}  // namespace game
