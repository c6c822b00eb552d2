/*
 * Looks up an object's transitions by name and reports when its "in" or "out" group has finished.
 * The first lookup builds the table and, in the same step, hooks a handler onto each "in" and
 * "out" member. Preparing, starting and the immediate forms go through Find(), so whichever comes
 * first triggers that build. From then on the panel events follow the members' own completions,
 * whoever started them.
 */
#include "presentation/transitions/ui_pnl_transform.h"

#include "engine/core/scene/scene_object.h"
#include "engine/ui/panel.h"
#include "framework/transitions/join_transition.h"
#include "framework/transitions/panel_transition.h"

namespace game {

UIPnlTransform::UIPnlTransform(engine::Transform& transform) : m_transform(&transform) {}

// The watched transitions belong to the components and may outlive the panel, so its handlers are
// removed from those still alive.
UIPnlTransform::~UIPnlTransform() {
  for (const Watched& w : m_watched)
    if (TransitionPtr t = w.transition.lock()) t->Completed.Remove(w.id);
}

// Affects the table only if set before the first lookup; a table already built is kept.
void UIPnlTransform::SetTransform(engine::Transform& transform) { m_transform = &transform; }

const TransitionGroups& UIPnlTransform::transitionsByName() {
  if (!m_transitionsByName) {
    m_transitionsByName = TransitionUtils::FindAndGroupTransitions(*m_transform);
    Watch(PanelTransition::IN().name(), m_bringInCompleted);
    Watch(PanelTransition::OUT().name(), m_dismissCompleted);
  }
  return *m_transitionsByName;
}

void UIPnlTransform::Watch(const std::string& name, UIPnlEvent& event) {
  const auto found = m_transitionsByName->find(name);
  if (found == m_transitionsByName->end()) return;
  // One handler per component for the panel's life, however often the panel comes and goes.
  std::weak_ptr<UIPnlTransform*> life = m_life;
  for (const TransitionPtr& t : found->second) {
    // The event is captured by reference and is a member of this panel, so it may be touched only
    // after the life token has locked.
    const std::uint64_t id = t->Completed.Add([life, name, &event](Transition&) {
      if (std::shared_ptr<UIPnlTransform*> self = life.lock()) (*self)->OnGroupMemberCompleted(name, event);
    });
    m_watched.push_back(Watched{t, id});
  }
}

void UIPnlTransform::OnGroupMemberCompleted(const std::string& name, UIPnlEvent& event) {
  // The panel's transition of that name has completed once every component of the name has.
  const auto found = m_transitionsByName->find(name);
  if (found == m_transitionsByName->end()) return;
  // With two "in" members, the first to finish finds the other incomplete and returns here; the
  // last one finds both complete and raises the event.
  for (const TransitionPtr& t : found->second)
    if (!t->isTransitionComplete()) return;
  event.Invoke(*this);
}

TransitionPtr UIPnlTransform::Find(const PanelTransition& t) {
  const TransitionGroups& groups = transitionsByName();
  const auto found = groups.find(t.name());
  if (found == groups.end() || found->second.empty()) return nullptr;
  if (found->second.size() == 1) return found->second.front();
  // Each request gets a new join over the same shared members, so two joins of one name are not
  // independent of each other.
  auto join = std::make_shared<JoinTransition>();
  for (const TransitionPtr& member : found->second) join->Add(member);
  return join;
}

TransitionPtr UIPnlTransform::PrepareTransition(const PanelTransition& t, OnTransitionFrameDelegate /*onFrameDel*/) {
  return Find(t);
}

void UIPnlTransform::StartTransition(const PanelTransition& t) {
  if (TransitionPtr found = Find(t)) found->StartTransition(TransitionFrameTime(), true);
}

void UIPnlTransform::BringInImmediate() {
  if (TransitionPtr found = Find(PanelTransition::IN())) {
    // The start has to precede the early completion; the other way round the transition would be
    // left running instead of at its end state.
    found->StartTransition(TransitionFrameTime(), true);
    found->CompleteEarly();
  }
}

void UIPnlTransform::DismissImmediate() {
  if (TransitionPtr found = Find(PanelTransition::OUT())) {
    found->StartTransition(TransitionFrameTime(), true);
    found->CompleteEarly();
  }
}

WidgetPnl::WidgetPnl(engine::ui::Panel& panel) : UIPnlTransform(panel.GetTransform()), m_uiPanel(&panel) {}

void WidgetPnl::SetUiPanel(engine::ui::Panel* panel) {
  m_uiPanel = engine::Ref<engine::ui::Panel>(panel);
  // Null clears the panel reference but keeps the last transform, because transform() dereferences
  // it without a check.
  if (panel != nullptr) SetTransform(panel->GetTransform());
}

}  // namespace game
