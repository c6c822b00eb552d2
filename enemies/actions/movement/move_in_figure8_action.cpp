/*
 * Moves an enemy along a circle or ellipse, or a figure of eight made of two of them stacked.
 * Entering fixes the pivot and start phase; each update advances the phase by game time and sets
 * the position outright from the pivot, so any other movement of the enemy is overwritten.
 */
#include "enemies/actions/movement/move_in_figure8_action.h"

#include <cmath>

#include "core/base/game_time.h"
#include "enemies/core/npc.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"

namespace game {

void MoveInFigure8Action::Fields(engine::FieldSink& f) {
  f.Add("m_Speed", m_Speed);
  f.Add("m_XScale", m_XScale);
  f.Add("m_YScale", m_YScale);
  f.Add("offsetX", offsetX);
  f.Add("offsetY", offsetY);
  f.Add("linkOffsetScalePositiveX", linkOffsetScalePositiveX);
  f.Add("linkOffsetScaleNegativeX", linkOffsetScaleNegativeX);
  f.Add("linkOffsetScalePositiveY", linkOffsetScalePositiveY);
  f.Add("linkOffsetScaleNegativeY", linkOffsetScaleNegativeY);
  f.Add("figure8", figure8);
}

void MoveInFigure8Action::OnEnter() {
  Npc* npc = parent();
  m_Pivot = npc != nullptr ? npc->GetTransform().Position() : engine::Vec3{};
  originalPosition = m_Pivot;
  running = true;
  m_Invert = false;
  // Start phases put the path's start on the pivot for the linked offsets (sin 4.71 = -1 cancels +x).
  m_Phase = linkOffsetScalePositiveX ? 4.71f : linkOffsetScaleNegativeX ? 1.57f : linkOffsetScalePositiveY ? 3.14f : 0.0f;
}

void MoveInFigure8Action::DoUpdate() {
  Npc* npc = parent();
  if (npc == nullptr) return;
  m_PivotOffset = {0.0f, 2.0f * m_YScale, 0.0f};
  m_Phase += m_Speed * GameTime::deltaTime();
  if (figure8) {
    if (m_Phase > m_2PI) {
      // Subtracting the turn instead of zeroing the phase keeps the overshoot, so the motion does
      // not stutter as it changes loops.
      m_Phase -= m_2PI;
      m_Invert = !m_Invert;
    } else if (m_Phase < 0.0f) {
      m_Phase += m_2PI;
    }
  }
  // The second loop is centred 2 * m_YScale higher and mirrored, so the loops touch. With scale 1
  // and no offsets, phase 0 gives 0 + 1 = 1 on the first and 2 - 1 = 1 on the second.
  const engine::Vec3 base = m_Invert ? m_Pivot + m_PivotOffset : m_Pivot;
  const float flip = m_Invert ? -1.0f : 1.0f;
  npc->GetTransform().SetPosition(base + engine::Vec3{std::sin(m_Phase) * m_XScale + offsetX,
                                                      offsetY + m_YScale * std::cos(m_Phase) * flip, 0.0f});
}

}  // namespace game
