#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// On the map's main camera: a one-finger drag pans the map under the finger, and the camera stays
/// within the map's picture. The map presenter enables it only while the avatar stands idle on an icon.
class WorldMapDraggableCamera final : public engine::Component {
public:
  /// The screen a drag across maps to, in map units at speed 1.
  static constexpr float DRAG_WIDTH = 1024.0f;
  static constexpr float DRAG_HEIGHT = 768.0f;

  void Fields(engine::FieldSink& f);
  void Update() override;
  void LateUpdate() override;

  /// Takes the picture's size and the camera's view for the limits (the picture centred on the origin).
  void ComputeLimits();

  float minX() const { return m_minX; }
  float maxX() const { return m_maxX; }
  float minY() const { return m_minY; }
  float maxY() const { return m_maxY; }

  engine::Ref<engine::SpriteRenderer> worldMapSprite;
  float speed = 1.0f;

private:
  float m_mapX = 0.0f;
  float m_mapY = 0.0f;
  float m_minX = 0.0f;
  float m_maxX = 0.0f;
  float m_minY = 0.0f;
  float m_maxY = 0.0f;
  engine::Vec3 m_dragOrigin{};   // kept for the scene data; the drag works from each frame's movement
  bool m_limitsComputed = false;
};

}  // namespace game
