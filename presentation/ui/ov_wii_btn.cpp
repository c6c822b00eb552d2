/*
 * Hit-tests a circle and builds its back-end on first request from the current radius and offset,
 * so later changes to those fields do not reach an existing back-end.
 */
#include "presentation/ui/ov_wii_btn.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

bool WiiBtn::IsInButton(engine::Vec2 p) {
  const engine::Vec2 c = Centre(m_offset);
  return m_radius > (p - c).Length();   // a point exactly on the circle is outside
}

void OvWiiBtn::Fields(engine::FieldSink& f) {
  OvBaseWiiBtn::Fields(f);
  f.Add("m_radius", m_radius);
  f.Add("m_offset", m_offset);
}

WiiBtn& OvWiiBtn::wiiButton() {
  if (!m_wiiButton) m_wiiButton = std::make_unique<WiiBtn>(GetTransform(), CameraForBackend(), m_radius, m_offset);
  return *m_wiiButton;
}

}  // namespace game
