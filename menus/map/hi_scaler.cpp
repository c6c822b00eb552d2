/*
 * Alternates between a shown and a hidden phase on one timer, playing the tweener backwards or
 * forwards at each change. It starts in the shown phase, so the first tween is the one that hides
 * it.
 */
#include "menus/map/hi_scaler.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "engine/ui/tweener_kinds.h"

namespace game {

void HiScaler::Fields(engine::FieldSink& f) {
  f.Add("m_scaleUpTweener", m_scaleUpTweener);
  f.Add("m_visibleTime", m_visibleTime);
  f.Add("m_hiddenTime", m_hiddenTime);
}

void HiScaler::Update() {
  m_elapsedTime += engine::Time::deltaTime();
  engine::ui::ScaleTweener* tweener = m_scaleUpTweener.Get();
  if (m_visible && m_elapsedTime > m_visibleTime) {
    // Subtracting keeps the overshoot: at 3.02 s with a limit of 3, the hidden phase begins with
    // 0.02 s already counted.
    m_elapsedTime -= m_visibleTime;
    m_visible = false;
    if (tweener != nullptr) {
      // It eases away and bounces back in: one tweener, its curve switched for each way.
      tweener->SetMethod(engine::ui::TweenMethod::EaseIn);
      tweener->PlayReverse();
    }
  } else if (!m_visible && m_elapsedTime > m_hiddenTime) {
    m_elapsedTime -= m_hiddenTime;
    m_visible = true;
    if (tweener != nullptr) {
      tweener->SetMethod(engine::ui::TweenMethod::BounceIn);
      tweener->PlayForward();
    }
  }
}

}  // namespace game
