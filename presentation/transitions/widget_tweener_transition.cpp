/*
 * Drives a tweener and completes when its finished list calls back. The listener is added at each
 * start and removed on completion, early completion and destruction, under a key belonging to this
 * transition.
 */
#include "presentation/transitions/widget_tweener_transition.h"

#include <cstdint>

#include "engine/ui/tweener.h"

namespace game {

WidgetTweenerTransition::WidgetTweenerTransition(engine::ui::Tweener* tweener, bool forward)
    : m_tweener(tweener), m_forward(forward),
      m_listenKey("WidgetTweenerTransition@" + std::to_string(reinterpret_cast<std::uintptr_t>(this))) {
  const std::string objectName = tweener != nullptr ? tweener->Name() : std::string();
  SetTransitionName(objectName + "-tween-" + (forward ? "f" : "r"));
}

WidgetTweenerTransition::~WidgetTweenerTransition() { StopListening(); }

void WidgetTweenerTransition::DoStartTransition(float /*time*/) {
  engine::ui::Tweener* tweener = m_tweener.Get();
  if (tweener == nullptr) return;   // nothing will say it finished; completed from outside
  // Held weakly so that the tweener's list does not keep the transition alive; this needs the
  // transition to be owned by a shared_ptr.
  std::weak_ptr<Transition> self = weak_from_this();
  tweener->onFinished.Add(nullptr, m_listenKey, [self] {
    if (std::shared_ptr<Transition> t = self.lock()) {
      if (t->isTransitionRunning()) t->Complete();
    }
  });
  tweener->SetEnabled(true);
  tweener->Play(m_forward);
  tweener->ResetToBeginning();
}

void WidgetTweenerTransition::DoCompleteEarly() {
  // Listening stops before the final sample, so a finish reported during it cannot call Complete()
  // on top of the early completion.
  StopListening();
  engine::ui::Tweener* tweener = m_tweener.Get();
  if (tweener == nullptr) return;
  tweener->Sample(endSample(), true);
  tweener->SetEnabled(false);
}

void WidgetTweenerTransition::StopListening() {
  if (engine::ui::Tweener* tweener = m_tweener.Get()) tweener->onFinished.Remove(nullptr, m_listenKey);
}

}  // namespace game
