#pragma once

#include <string>
#include <type_traits>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/mvp/mb_presenter.h"
#include "framework/mvp/model.h"
#include "framework/mvp/mvp_text.h"
#include "framework/mvp/view.h"

namespace game {

/// A presenter of a model of class ModelType shown by a view of class ViewType (a component or an
/// interface components implement). The view is made on the first read of View() or at Reset, never by
/// Bind or Go; an unbind forgets it.
template <class ModelType, class ViewType>
class MBGenericPresenter : public MBPresenter {
public:
  using ModelPtr = ModelHandle<ModelType>;

  virtual ModelType* GetModel() const { return ModelPointer<ModelType>(m_model); }
  virtual void SetModel(ModelPtr model) { m_model = std::move(model); }

  /// The view, made through CreateView when missing (still null when none can be made).
  ViewType* GetView() {
    if (ViewType* v = m_view.Get()) return v;
    Init();
    return m_view.Get();
  }
  void SetView(ViewType* view) { m_view = engine::Ref<ViewType>(view); }
  bool HasView() const { return m_view.IsAlive(); }
  bool hasView() const { return HasView(); }
  bool hasModel() const { return GetModel() != nullptr; }
  template <class VT>
  VT* ViewAs() {
    return dynamic_cast<VT*>(GetView());
  }

  void Reset() override {
    Init();
    if (ViewType* v = m_view.Get()) v->Reset();
  }
  /// A model of another class arrives as none.
  void GoWith(Model* model) override { GoWith(ModelAs<ModelType>(model)); }
  virtual void GoWith(ModelPtr model) {
    Reset();
    SetModel(std::move(model));
    Bind();
    Go();
  }
  /// Activates an existing inactive view object; never makes a view.
  void Go() override {
    if (ViewType* v = m_view.Get()) {
      if (auto* c = dynamic_cast<engine::Component*>(v); c != nullptr && !c->Object().ActiveSelf()) {
        c->Object().SetActive(true);
      }
    }
  }

protected:
  void ReleaseView() override { m_view.Reset(); }
  void DoUnbind() override {}
  virtual ViewType* CreateView() = 0;

  engine::Ref<ViewType> m_view;
  ModelPtr m_model{};

private:
  void Init() {
    if (m_view.IsAlive()) return;
    m_view = engine::Ref<ViewType>(CreateView());
    if (!m_view.IsAlive()) {
      engine::Log::Warning("[" + EngineTimeText() + "][" + Object().Name() + "] " + engine::FullTypeNameOf(*this) +
                           "::Init failed to create view!");
    }
  }
};

}  // namespace game
