/*
 * Shows one sheet frame on a sprite renderer. A sprite arrives either by name through SetFrame,
 * which looks it up in m_sheet, or ready-made through ShowSprite; m_frame takes the given name in
 * both cases.
 */
#include "engine/sprite/frame_sprite.h"

#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"

namespace engine {

void FrameSprite::Fields(FieldSink& f) {
  SpriteRenderer::Fields(f);
  f.Add("m_sheet", m_sheet);
  f.Add("m_frame", m_frame);
}

void FrameSprite::Awake() {
  if (sprite() == nullptr && m_sheet != nullptr && !m_frame.empty()) SetFrame(m_frame);
  // A sprite set directly has no frame name yet, so it lends its own.
  if (sprite() != nullptr && m_frame.empty()) m_frame = sprite()->name();
}

void FrameSprite::SetFrame(std::string_view name) {
  m_frame = std::string(name);
  SpriteRef frame = m_sheet != nullptr ? m_sheet->Frame(name) : nullptr;
  if (frame == nullptr)
    WarnOnce(m_sheet == nullptr ? "no sprite sheet for frame \"" + m_frame + "\"; drawing a placeholder"
                                : "sheet " + m_sheet->SourceName() + " has no frame \"" + m_frame + "\"; drawing a placeholder");
  // A null frame is passed on too, so a failed lookup replaces the previous sprite.
  SetSprite(std::move(frame));
}

void FrameSprite::ShowSprite(const SpriteRef& sprite, std::string_view frameName) {
  if (this->sprite() != sprite) SetSprite(sprite);
  if (m_frame != frameName) m_frame.assign(frameName);
}

}  // namespace engine
