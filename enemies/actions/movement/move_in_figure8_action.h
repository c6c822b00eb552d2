#pragma once

#include "enemies/core/npc_action.h"
#include "engine/core/math/vec3.h"

namespace game {

/// Moves the enemy root around its entry position on a sine/cosine path: one closed loop, or with
/// `figure8` a second loop raised by two half heights and drawn with the cosine negated, so the two
/// loops meet at the pivot. Never ends. The level carries `offsetX`/`offsetY` as the placement's tool
/// linked them to the scales; the link flags only choose where on the loop the enemy starts.
class MoveInFigure8Action final : public NpcAction {
public:
  static constexpr float m_2PI = 6.2831855f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  float m_Speed = 0.0f;   // radians per second
  float m_XScale = 0.0f;
  float m_YScale = 0.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  bool linkOffsetScalePositiveX = false;
  bool linkOffsetScaleNegativeX = false;
  bool linkOffsetScalePositiveY = false;
  bool linkOffsetScaleNegativeY = false;
  bool figure8 = false;

  float m_Phase = 0.0f;
  engine::Vec3 m_Pivot{};
  engine::Vec3 m_PivotOffset{};
  bool m_Invert = false;
  engine::Vec3 originalPosition{};
  bool running = false;
};

}  // namespace game
