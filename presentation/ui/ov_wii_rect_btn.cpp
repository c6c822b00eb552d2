/*
 * Hit-tests an upright rectangle; its back-end copies size and offset when first requested.
 */
#include "presentation/ui/ov_wii_rect_btn.h"

#include "engine/core/reflect/field_sink.h"

namespace game {

bool WiiRectBtn::IsInButton(engine::Vec2 p) {
  const engine::Vec2 c = Centre(m_offset);
  const float halfW = m_size.x / 2.0f;
  const float halfH = m_size.y / 2.0f;
  // With centre (10, 5) and size (4, 2), x from 8 to 12 and y from 4 to 6 hit.
  return c.x - halfW <= p.x && p.x <= c.x + halfW && c.y - halfH <= p.y && p.y <= c.y + halfH;
}

void OvWiiRectBtn::Fields(engine::FieldSink& f) {
  OvBaseWiiBtn::Fields(f);
  f.Add("m_size", m_size);
  f.Add("m_offset", m_offset);
}

WiiRectBtn& OvWiiRectBtn::wiiButton() {
  if (!m_wiiButton) m_wiiButton = std::make_unique<WiiRectBtn>(GetTransform(), CameraForBackend(), m_size, m_offset);
  return *m_wiiButton;
}

}  // namespace game
