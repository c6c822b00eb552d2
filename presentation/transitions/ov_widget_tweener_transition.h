#pragma once

#include "engine/core/scene/ref.h"
#include "presentation/transitions/ov_transition_base.h"

namespace engine::ui {
class Tweener;
}

namespace game {

/// A transition component that plays a toolkit tweener forward or in reverse: `m_tweener`, or else the
/// tweener on the same object.
class OvWidgetTweenerTransition final : public OvTransitionBase {
public:
  void Fields(engine::FieldSink& f);

  engine::ui::Tweener* tweener() const;
  bool forward() const { return m_forward; }
  void SetForward(bool forward) { m_forward = forward; }

  TransitionPtr transitionDelegate() override;

private:
  engine::Ref<engine::ui::Tweener> m_tweener;   // editor-set; may be none
  bool m_forward = true;
  TransitionPtr m_transition;
};

}  // namespace game
