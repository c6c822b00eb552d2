#include "presentation/ui/counter.h"

#include <cmath>
#include <string>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/utils/interpolate.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void Counter::Fields(engine::FieldSink& f) { f.Add("m_countingTime", m_countingTime); }

void Counter::SetCurrent(int value) {
  m_current = value;
  m_debugCurrent = value;
  if (UIText* text = m_counterText.Get()) text->SetText(std::to_string(value));
}

void Counter::Count(int start, int final) {
  m_counterText = static_cast<UIText*>(GetComponent<OvUITxt>());
  m_elapsedTime = 0.0f;
  SetCurrent(start);
  m_start = start;
  m_final = final;
  // Without a duration there is nothing to count through: the tally lands at once rather than never.
  if (!(m_countingTime > 0.0f)) SetCurrent(final);
  if (m_current == m_final) Finished.Invoke(m_final);
}

void Counter::Update() {
  if (m_current == m_final) return;
  m_elapsedTime += engine::Time::deltaTime();
  const float v = m_countingTime > 0.0f
                      ? Interpolate::Linear(float(m_start), float(m_final - m_start), m_elapsedTime, m_countingTime)
                      : float(m_final);   // the duration was changed after Count
  SetCurrent(int(std::nearbyint(v)));   // the default rounding mode sends halves to the even integer
  if (m_current == m_final) Finished.Invoke(m_final);
}

}  // namespace game
