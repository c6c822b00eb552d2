#pragma once

#include "engine/core/data/instantiate.h"
#include "engine/core/math/vec3.h"
#include "framework/mvp/mb_generic_presenter.h"

namespace game {

/// Copies `m_viewTemplate`'s object under `parent` at local position 0 and returns the copy's ViewType.
/// A missing template, or a copy without a ViewType, is logged naming `owner` and the template; the copy
/// is destroyed and no view is returned.
template <class ViewType>
ViewType* CreateViewFromTemplate(const engine::Component& owner, const engine::Ref<ViewType>& viewTemplate,
                                 engine::SceneObject& parent) {
  auto* templateComponent = dynamic_cast<engine::Component*>(viewTemplate.Get());
  if (templateComponent == nullptr) {
    engine::Log::Error(ComponentFullName(owner) + ": no view template set (" + engine::FullTypeName<ViewType>() +
                       "); no view made");
    return nullptr;
  }
  engine::SceneObject* copy = engine::Instantiate(&templateComponent->Object());
  if (copy == nullptr) return nullptr;
  ViewType* view = copy->GetComponent<ViewType>();
  if (view == nullptr) {
    engine::Log::Error(ComponentFullName(owner) + ": the copy of view template '" + templateComponent->Object().Name() +
                       "' has no " + engine::FullTypeName<ViewType>() + "; copy destroyed, no view made");
    engine::DestroyNow(copy);
    return nullptr;
  }
  copy->GetTransform().SetParent(&parent.GetTransform(), true);
  copy->GetTransform().SetLocalPosition(engine::Vec3{0.0f, 0.0f, 0.0f});
  return view;
}

/// A generic presenter that makes a fresh view from a template at every Reset and destroys it at once
/// when it is replaced or the presenter unbinds.
template <class ModelType, class ViewType>
class MBGenericViewCreatorPresenter : public MBGenericPresenter<ModelType, ViewType> {
public:
  ViewType* ViewTemplate() const { return m_viewTemplate.Get(); }
  void SetViewTemplate(ViewType* t) { m_viewTemplate = engine::Ref<ViewType>(t); }
  void Fields(engine::FieldSink& f) { f.Add("m_viewTemplate", m_viewTemplate); }

  /// Replaces the view with a new copy; the view's own Reset is not called.
  void Reset() override {
    DestroyView();
    this->m_view = engine::Ref<ViewType>(CreateView());
  }

protected:
  ViewType* CreateView() override { return CreateViewFromTemplate<ViewType>(*this, m_viewTemplate, this->Object()); }
  virtual void DestroyView() {
    if (auto* c = dynamic_cast<engine::Component*>(this->m_view.Get())) engine::DestroyNow(c->Object());
    this->m_view.Reset();
  }
  void DoUnbind() override {
    DestroyView();
    MBGenericPresenter<ModelType, ViewType>::DoUnbind();
  }

  engine::Ref<ViewType> m_viewTemplate;
};

/// Makes views from a template for others; keeps no reference to what it made.
template <class ViewType>
class MBGenericViewCreator : public engine::Component {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_viewTemplate", m_viewTemplate); }
  ViewType* CreateView() { return CreateViewFromTemplate<ViewType>(*this, m_viewTemplate, Object()); }

protected:
  engine::Ref<ViewType> m_viewTemplate;
};

}  // namespace game
