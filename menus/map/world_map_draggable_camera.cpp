/*
 * Pans the map camera by one-finger movement and keeps it inside the map picture. Update computes
 * the limits on its first run and moves the transform by the finger's share of the screen;
 * LateUpdate then clamps the resulting position, so Update needs no bounds check. The limits are
 * stored, so a later change of orthographic size or screen shape needs another ComputeLimits call
 * to take effect.
 */
#include "menus/map/world_map_draggable_camera.h"

#include <algorithm>

#include "engine/core/app/screen.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void WorldMapDraggableCamera::Fields(engine::FieldSink& f) {
  f.Add("worldMapSprite", worldMapSprite);
  f.Add("speed", speed);
}

void WorldMapDraggableCamera::ComputeLimits() {
  m_limitsComputed = true;
  if (engine::SpriteRenderer* sprite = worldMapSprite.Get()) {
    const engine::Vec3 size = sprite->bounds().Size();
    m_mapX = size.x;
    m_mapY = size.y;
  }
  engine::Camera* camera = engine::Camera::main().Get();
  const float s = camera != nullptr ? camera->orthographicSize() : 0.0f;
  const int h = engine::Screen::height();
  const float a = h > 0 ? float(engine::Screen::width()) / float(h) : 1.0f;
  // The orthographic size is half the view's height, and size times aspect is half its width. For
  // a picture 2000 wide, size 300 and aspect 1.5, the half-width is 450 and x may run from -550 to
  // 550.
  m_minX = s * a - m_mapX / 2.0f;
  m_maxX = m_mapX / 2.0f - s * a;
  m_minY = s - m_mapY / 2.0f;
  m_maxY = m_mapY / 2.0f - s;
}

void WorldMapDraggableCamera::Update() {
  if (!m_limitsComputed) ComputeLimits();
  // Two fingers are a gesture of their own, not a drag.
  if (engine::Input::touchCount() != 1) return;
  const engine::Touch& touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Moved || (touch.deltaPosition.x == 0.0f && touch.deltaPosition.y == 0.0f))
    return;
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  if (w <= 0 || h <= 0) return;
  engine::Transform& t = GetTransform();
  // The minus sign moves the camera against the finger so the map follows it: a drag to the right
  // over a quarter of the screen at speed 1 moves the camera 256 units left.
  t.SetPosition(t.Position() + engine::Vec3{touch.deltaPosition.x / float(w) * -DRAG_WIDTH * speed,
                                            touch.deltaPosition.y / float(h) * -DRAG_HEIGHT * speed, 0.0f});
}

void WorldMapDraggableCamera::LateUpdate() {
  engine::Transform& t = GetTransform();
  const engine::Vec3 at = t.Position();
  // A picture smaller than the view leaves max below min: the view then stays on the picture's centre.
  const float x = m_minX <= m_maxX ? std::clamp(at.x, m_minX, m_maxX) : 0.0f;
  const float y = m_minY <= m_maxY ? std::clamp(at.y, m_minY, m_maxY) : 0.0f;
  if (x != at.x || y != at.y) t.SetPosition({x, y, at.z});
}

}  // namespace game
