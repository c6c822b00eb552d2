#pragma once

#include <string>
#include <vector>

#include "core/doodads/doodad.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "objects/paths/waypoint.h"

namespace engine {
class FieldSink;
class TileMap;
}  // namespace engine

namespace game {

class IdEvent;
class MovingPlatform;
class QuibLevelChangeEvent;

/// A tile-map block that rides its own route in a set cycle time, once, back and forth or round a loop,
/// resting at each point, started and switched by ids, and slowed a little under the heavier forms. Its
/// tile colliders are moving platforms, told every step how far the block moved.
class MovableBlock : public Doodad, public IModifySpeed {
public:
  void Fields(engine::FieldSink& f);
  void OnDestroy() override;
  void FixedUpdate() override;

  /// Called by the block's manager.
  void OnInit();
  using Doodad::OnInit;
  virtual void InitTileMap();
  void CalculateSpeed();
  void NextWaypoint();
  void HandleIdEvent(const IdEvent& e);
  void HandleCharactersOnPlatformChanged();
  void HandleQuibLevelChanged(const QuibLevelChangeEvent& e);

  float speedModifier() const override { return m_speedModifier; }
  float totalDistance() const { return m_totalDistance; }
  float idealSpeed() const { return m_idealSpeed; }
  int targetWaypointIndex() const { return m_targetWaypointIndex; }
  engine::Vec2 targetPosition() const;
  bool backwards() const { return m_backwards; }
  const std::vector<engine::Vec2>& waypoints() const { return m_waypoints; }
  const std::vector<engine::Ref<MovingPlatform>>& allMovingParts() const { return m_allMovingParts; }

  engine::Ref<engine::TileMap> m_tilemap;
  std::vector<engine::Ref<engine::SceneObject>> m_wayPoints;
  float m_secondsForOneCycle = 0.0f;
  float m_delaySeconds = 0.0f;
  bool m_pingPong = false;
  bool m_loop = false;
  bool m_moveOnStart = true;
  std::string m_moveOnEventId;
  float m_waypointStopTime = 0.0f;
  bool m_slowOnHeavyQuib = false;
  bool m_allowNotches = false;
  bool m_onOffBlock = false;
  std::string m_offEventId;

  /// Stops this short or shorter are no stops: the block goes straight on.
  static constexpr float MIN_STOP = 0.05f;

protected:
  bool m_blockInitialized = false;

private:
  void Unsubscribe();

  float m_totalDistance = 0.0f;
  float m_idealSpeed = 0.0f;
  int m_targetWaypointIndex = 0;
  std::vector<engine::Vec2> m_waypoints;
  bool m_backwards = false;
  float m_elapsedWaypointStopTime = -1.0f;
  std::vector<engine::Ref<MovingPlatform>> m_allMovingParts;
  float m_speedModifier = 1.0f;
  bool m_listening = false;
};

/// A block whose tiles do not collide.
class MovableBlockNoTilemapCollider final : public MovableBlock {
public:
  void InitTileMap() override;
};

/// Sets up the blocks of a room at its first frame.
class MovableBlockManager final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override { Initialize(); }
  void Initialize();
  void ForceBuild();

  std::vector<engine::Ref<MovableBlock>> m_childBlocks;
};

}  // namespace game
