#pragma once

#include <string>

#include "engine/core/scene/ref.h"
#include "framework/transitions/transition_base.h"

namespace engine::ui {
class Tweener;
}

namespace game {

/// Plays a toolkit tweener forward or in reverse from its beginning and completes when the tweener says
/// it finished. Named after the tweener's object: "<object>-tween-f" forward, "<object>-tween-r" reverse.
class WidgetTweenerTransition final : public TransitionBase {
public:
  WidgetTweenerTransition(engine::ui::Tweener* tweener, bool forward);
  ~WidgetTweenerTransition() override;

  bool forward() const { return m_forward; }
  /// The factor the tweener ends on: 1 forward, 0 in reverse.
  float endSample() const { return m_forward ? 1.0f : 0.0f; }
  engine::ui::Tweener* tweener() const { return m_tweener.Get(); }

protected:
  void DoStartTransition(float time) override;
  void DoComplete() override { StopListening(); }
  void DoCompleteEarly() override;

private:
  void StopListening();

  engine::Ref<engine::ui::Tweener> m_tweener;
  bool m_forward = true;
  std::string m_listenKey;   // our entry in the tweener's finished list
};

}  // namespace game
