#pragma once

#include <functional>

#include "engine/core/math/bounds.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The box a vent's steam (or bubbles) fills: it grows from the vent's spawn point along one axis at
/// `speed` until a collider on `blockingLayers` stops it, runs out away from the vent while stopped, and
/// tells its owner each time it starts or stops overlapping the hero's controller box (edges count).
/// Lengths count the game clock, so a column stands still while the game is paused.
class BaseSteam : public engine::Component {
public:
  /// Told of every change of whether the column touches the hero.
  using TriggeringCallback = std::function<void(bool)>;

  void Fields(engine::FieldSink& f);
  /// Grow or retreat, then the contact test against the hero (skipped while there is no hero).
  void Update() override;
  /// A disabled column no longer touches anyone, and says so.
  void OnDisable() override;

  /// Points the column along `direction` (its axis is the nearest of the four), fresh at the spawn point;
  /// the callback may be empty.
  virtual void Init(engine::Vec2 direction, TriggeringCallback triggeringCallback);
  /// One growth or retreat step; nothing before Init.
  virtual void Resize() = 0;
  /// Pulls the far end back to `farEndPoint`.
  virtual void ClampFarBounds(engine::Vec2 farEndPoint) = 0;

  engine::Bounds bounds() const { return m_bounds; }
  void SetBounds(const engine::Bounds& value) { m_bounds = value; }
  bool isTriggeringQuib() const { return m_isTriggeringQuib; }
  /// On a change, stores it and tells the callback.
  void SetIsTriggeringQuib(bool value);
  bool isRunning() const { return m_isRunning; }
  /// On a change, stores it; switching on starts from a fresh box at the spawn point.
  void SetIsRunning(bool value);
  bool initialized() const { return m_initialized; }

  int blockingLayers = (1 << 10) | (1 << 16);
  float speed = 10.0f;   // units per second

protected:
  /// A zero-length box at the spawn point, moved onto a blocker just behind it.
  virtual void ResetBounds() = 0;

  engine::Bounds m_bounds{};
  engine::Vec2 m_direction{0.0f, 1.0f};
  bool m_isTriggeringQuib = false;
  bool m_isRunning = false;
  bool m_initialized = false;
  TriggeringCallback m_triggeringCallback;
};

}  // namespace game
