/*
 * Carries a presenter through its bound period and takes its subpresenters down with it. Bind and
 * Unbind are guarded by m_isBound, so repeated calls do nothing. Each presenter owns one
 * SafeBinding, a handle others can keep to unbind it; Bind points it at the presenter and Unbind
 * clears it.
 */
#include "framework/mvp/mb_presenter.h"

#include "engine/core/scene/scene_object.h"

namespace game {

void MBPresenter::SafeBinding::BindTo(Presenter* presenter) {
  m_presenter = presenter;
  if (auto* component = dynamic_cast<engine::Component*>(presenter)) {
    m_notAComponent = false;
    m_sceneObject = engine::Ref<engine::SceneObject>(component->Object());
    m_component = engine::Ref<engine::Component>(component);
  } else {
    m_notAComponent = true;
    m_sceneObject.Reset();
    m_component.Reset();
  }
}

void MBPresenter::SafeBinding::Invalidate() {
  m_notAComponent = false;
  m_sceneObject.Reset();
  m_component.Reset();
  m_presenter = nullptr;
}

void MBPresenter::SafeBinding::Unbind() {
  Presenter* presenter = Reachable() ? m_presenter : nullptr;
  // Cleared before the call, so a nested Unbind through this binding finds no presenter to reach.
  Invalidate();
  if (presenter != nullptr) presenter->Unbind();
}

bool MBPresenter::SafeBinding::isBound() const { return Reachable() && m_presenter != nullptr && m_presenter->isBound(); }

MBPresenter::~MBPresenter() = default;

void MBPresenter::Bind() {
  if (m_isBound) return;
  DoBind();
  // Called to make sure m_binding exists before it is used.
  binding();
  m_binding->BindTo(this);
  m_isBound = true;
}

void MBPresenter::ResetBindGo() {
  Reset();
  Bind();
  Go();
}

void MBPresenter::Unbind() {
  if (!m_isBound) return;
  // DoUnbind still sees isBound() as true. The flag drops before the subpresenters are unbound, so
  // an Unbind coming back from one of them returns at once.
  DoUnbind();
  m_isBound = false;
  if (m_binding) m_binding->Invalidate();
  UnbindAllSubpresenters();
  ReleaseView();
}

game::Binding& MBPresenter::binding() {
  if (!m_binding) m_binding = std::make_unique<SafeBinding>();
  return *m_binding;
}

void MBPresenter::Hide(bool hide) { Object().SetActive(!hide); }

void MBPresenter::OnDestroy() { Unbind(); }

std::function<bool()> MBPresenter::IsNotDestroyedCheck() const {
  // The lambda holds its own reference instead of this, so it can be called after the presenter is
  // gone. It follows the object only: removing just the component leaves it true.
  engine::Ref<engine::SceneObject> object(Object());
  return [object] { return object.IsAlive(); };
}

void MBPresenter::AddSubpresenterBinding(std::initializer_list<Presenter*> subs) {
  if (subs.size() == 0) return;
  std::vector<SubpresenterBinding>& list = *GetSubpresenterBindings(true);
  for (Presenter* p : subs) {
    if (p == nullptr) continue;
    auto* component = dynamic_cast<engine::Component*>(p);
    // binding() makes the handle on demand, so a subpresenter may be added before it is bound. A
    // presenter that is not a component has no owner to check and must outlive its entry.
    list.push_back(SubpresenterBinding{&p->binding(), engine::Ref<engine::Component>(component), component != nullptr});
  }
}

void MBPresenter::UnbindAllSubpresenters() {
  if (!m_subpresenterBindings) return;
  std::vector<SubpresenterBinding>& list = *m_subpresenterBindings;
  // From the last to the first, each removed before it is unbound: an unbind may change the list.
  while (!list.empty()) {
    const SubpresenterBinding b = list.back();
    list.pop_back();
    // A destroyed component took its binding with it, so the pointer must not be followed once the
    // owner is dead.
    if (b.binding == nullptr || (b.isComponent && !b.owner.IsAlive())) continue;
    b.binding->Unbind();
  }
}

std::vector<MBPresenter::SubpresenterBinding>* MBPresenter::GetSubpresenterBindings(bool create) {
  if (!m_subpresenterBindings && create) m_subpresenterBindings = std::make_unique<std::vector<SubpresenterBinding>>();
  return m_subpresenterBindings.get();
}

}  // namespace game
