#pragma once

#include "framework/mvp/mb_generic_presenter.h"
#include "framework/mvp/view.h"

namespace game {

/// A generic presenter whose view is the object of a placement component on its own object; releasing
/// the view deletes it through the placement.
template <class ModelType, class ViewType, class ViewPlacementType>
class MBGenericViewPlacementPresenter : public MBGenericPresenter<ModelType, ViewType> {
protected:
  ViewPlacementType* viewPlacement() {
    if (!m_viewPlacement.IsAlive()) {
      m_viewPlacement = engine::Ref<ViewPlacementType>(this->Object().template GetComponent<ViewPlacementType>());
    }
    return m_viewPlacement.Get();
  }
  ViewType* CreateView() override {
    ViewPlacementType* placement = viewPlacement();
    return placement != nullptr ? placement->ManagedObject() : nullptr;
  }
  void ReleaseView() override {
    this->m_view.Reset();
    if (ViewPlacementType* placement = viewPlacement()) placement->Delete();
  }
  void DoUnbind() override {
    ReleaseView();
    MBGenericPresenter<ModelType, ViewType>::DoUnbind();
  }

private:
  engine::Ref<ViewPlacementType> m_viewPlacement;
};

}  // namespace game
