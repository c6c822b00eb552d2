/*
 * Shows progress through a toolkit slider. OvWidgetProgBar builds the WidgetProgBar on first
 * request, and fill and tint then go straight to the slider and its widgets, with no copy held
 * here. Without a slider, reads give 0 and white, and writes of the fill are dropped.
 */
#include "presentation/ui/ov_widget_prog_bar.h"

#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget.h"
#include "presentation/ui/backing_component.h"

namespace game {

WidgetProgBar::WidgetProgBar(engine::ui::Slider* slider, engine::ui::Widget* background, engine::Transform& owner)
    : m_progBar(slider), m_backgroundWidget(background), m_owner(&owner) {
  if (slider != nullptr) slider->SetNumberOfSteps(100);
}

float WidgetProgBar::pctFull() {
  engine::ui::Slider* s = m_progBar.Get();
  return s != nullptr ? s->value() : 0.0f;
}

void WidgetProgBar::SetPctFull(float value) {
  // Refused before it reaches the slider, so the bar keeps its last fill.
  if (std::isnan(value)) {
    engine::Log::Warning(m_owner->Object().Name() + ": bar fill that is not a number ignored");
    return;
  }
  // No range limit is applied here; the value goes to the slider as given.
  if (engine::ui::Slider* s = m_progBar.Get()) s->SetValue(value);
}

engine::Transform& WidgetProgBar::transform() { return BackingTransform(m_progBar, *m_owner); }

bool WidgetProgBar::isHidden() { return IsBackingHidden(m_progBar); }

void WidgetProgBar::Hide(bool tf) { HideBacking(m_progBar, tf); }

engine::ui::Widget* WidgetProgBar::foregroundWidget() const {
  engine::ui::Slider* s = m_progBar.Get();
  return s != nullptr ? s->foregroundWidget() : nullptr;
}

void WidgetProgBar::SetForegroundWidget(engine::ui::Widget* widget) {
  if (engine::ui::Slider* s = m_progBar.Get()) s->SetForegroundWidget(widget);
}

engine::Color WidgetProgBar::tintColor() {
  engine::ui::Widget* fg = foregroundWidget();
  return fg != nullptr ? fg->color() : engine::Color::White();
}

// Either widget may be missing and is then skipped. Reading the tint back looks at the fill widget
// alone.
void WidgetProgBar::SetTintColor(engine::Color color) {
  if (engine::ui::Widget* fg = foregroundWidget()) fg->SetColor(color);
  if (engine::ui::Widget* bg = m_backgroundWidget.Get()) bg->SetColor(color);
}

void OvWidgetProgBar::Fields(engine::FieldSink& f) { f.Add("m_backgroundWidget", m_backgroundWidget); }

UIProgBar& OvWidgetProgBar::progBar() {
  // The background reference is read only now. Later changes to this component's field do not
  // reach the bar; SetBackgroundWidget on the bar does.
  if (!m_progBar)
    m_progBar = std::make_unique<WidgetProgBar>(GetComponent<engine::ui::Slider>(), m_backgroundWidget.Get(), GetTransform());
  return *m_progBar;
}

}  // namespace game
