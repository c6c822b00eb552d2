/*
 * Finds a view's presenter on first use and keeps it; a failed search stores nothing, so the next
 * call searches again.
 */
#include "framework/mvp/mb_view.h"

#include "engine/core/scene/scene_object.h"

namespace game {

Presenter* MBView::GetPresenter() {
  if (Presenter* cached = m_presenter.Get()) return cached;
  engine::SceneObject* host = PresenterIsParent() ? Object().Parent() : &Object();
  if (host == nullptr) return nullptr;
  if (Presenter* found = host->GetComponent<Presenter>()) m_presenter = engine::Ref<Presenter>(found);
  return m_presenter.Get();
}

void MBView::Release() { Object().SetActive(false); }

}  // namespace game
