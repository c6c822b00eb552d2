/*
 * Shows progress as an arc by mapping a 0 to 1 fraction onto a sprite's fill amount. The fraction
 * is kept apart from the sprite, so pctFull() returns what was set, not the mapped amount. Hiding
 * acts on the parent object, whereas transform() prefers the sprite's.
 */
#include "presentation/ui/ov_widget_radial_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/sprite_widget.h"
#include "framework/utils/framework_errors.h"

namespace game {

WidgetRadialBar::WidgetRadialBar(engine::Transform& barParent, engine::ui::SpriteWidget* sprite, float emptyValue,
                                 float fullValue)
    : m_barParent(&barParent), m_progBar(sprite), m_emptyValue(emptyValue), m_fullValue(fullValue) {}

void WidgetRadialBar::SetPctFull(float value) {
  if (std::isnan(value)) {
    engine::Log::Warning(m_barParent->Object().Name() + ": bar fill that is not a number ignored");
    return;
  }
  // Stored even when the sprite is gone, so pctFull() still follows the writes.
  m_trueValue = std::clamp(value, 0.0f, 1.0f);
  // With empty 0.75 and full 0.25, a value of 0.5 gives 0.75 + 0.5 * -0.5 = 0.5, and a value of 1
  // gives 0.25.
  if (engine::ui::SpriteWidget* s = m_progBar.Get())
    s->SetFillAmount(m_emptyValue + m_trueValue * (m_fullValue - m_emptyValue));
}

engine::Transform& WidgetRadialBar::transform() {
  engine::ui::SpriteWidget* s = m_progBar.Get();
  return s != nullptr ? s->GetTransform() : *m_barParent;
}

bool WidgetRadialBar::isHidden() { return !m_barParent->Object().ActiveSelf(); }
void WidgetRadialBar::Hide(bool tf) { m_barParent->Object().SetActive(!tf); }

engine::Color WidgetRadialBar::tintColor() {
  throw NotImplementedError("tintColor not yet implemented for OvWidgetRadialBar");
}
void WidgetRadialBar::SetTintColor(engine::Color) {
  throw NotImplementedError("tintColor not yet implemented for OvWidgetRadialBar");
}

void OvWidgetRadialBar::Fields(engine::FieldSink& f) {
  f.Add("m_radialBarSprite", m_radialBarSprite);
  f.Add("m_emptyValue", m_emptyValue);
  f.Add("m_fullValue", m_fullValue);
}

UIProgBar& OvWidgetRadialBar::progBar() {
  // The end values are copied now, so later edits to these fields have no effect. The sprite's
  // fill is not touched until the first SetPctFull.
  if (!m_progBar)
    m_progBar = std::make_unique<WidgetRadialBar>(GetTransform(), m_radialBarSprite.Get(), m_emptyValue, m_fullValue);
  return *m_progBar;
}

}  // namespace game
