#pragma once

#include "framework/mvp/mb_generic_presenter.h"
#include "framework/mvp/presenter.h"
#include "framework/utils/ov_utils.h"

namespace game {

/// A generic presenter whose view is placed by a ViewPlacement on its object, or else is a ViewType
/// component already on its object (or on an active descendant, with ViewIsChildComponent). On finding the
/// view it can force one layer on the other (forceLayerTo).
template <class ModelType, class ViewType>
class MBGenericViewComponentPresenter : public MBGenericPresenter<ModelType, ViewType> {
public:
  LayerSource forceLayerTo() const { return static_cast<LayerSource>(m_forceLayerTo); }
  void SetForceLayerTo(LayerSource source) { m_forceLayerTo = static_cast<int>(source); }

  void Fields(engine::FieldSink& f) { f.Add("m_forceLayerTo", m_forceLayerTo); }

protected:
  virtual bool ViewIsChildComponent() const { return false; }

  ViewType* CreateView() override {
    engine::SceneObject& self = this->Object();
    if (!m_viewPlacement.IsAlive()) m_viewPlacement = engine::Ref<ViewPlacement>(self.GetComponent<ViewPlacement>());
    ViewType* view = nullptr;
    if (ViewPlacement* placement = m_viewPlacement.Get()) {
      view = dynamic_cast<ViewType*>(placement->view());
    } else if (ViewIsChildComponent()) {
      view = self.GetComponentInChildren<ViewType>(false);
    } else {
      view = self.GetComponent<ViewType>();
    }
    if (view == nullptr) {
      engine::Log::Warning("[" + EngineTimeText() + "][" + OvUtils::FullName(*this) + "] " +
                           engine::FullTypeNameOf(*this) +
                           "::CreateView unable to create a view of any type. Is view placement component missing?");
    }
    switch (forceLayerTo()) {
      case LayerSource::PARENT:
        if (engine::SceneObject* parent = self.Parent()) self.SetLayerRecursively(parent->Layer(), true);
        break;
      case LayerSource::SELF:
        if (auto* c = dynamic_cast<engine::Component*>(view)) c->Object().SetLayerRecursively(self.Layer(), true);
        break;
      case LayerSource::NONE:
        break;
    }
    return view;
  }

  void ReleaseView() override {
    this->m_view.Reset();
    if (ViewPlacement* placement = m_viewPlacement.Get()) placement->Delete();
  }

private:
  int m_forceLayerTo = 0;   // a LayerSource
  engine::Ref<ViewPlacement> m_viewPlacement;
};

}  // namespace game
