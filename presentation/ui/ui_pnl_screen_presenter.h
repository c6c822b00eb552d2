#pragma once

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/models/mb_loadable_model.h"
#include "framework/mvp/mvp_text.h"
#include "framework/places/loading_indicator.h"
#include "framework/scenes/scene_presenter.h"
#include "presentation/ui/ov_ui_pnl.h"

namespace game {

/// "NONE", "NETWORK", ... for log lines.
const char* ErrorTypeName(ErrorType type);

/// A screen presenter over the UI panel on its own object. Go brings the panel in through the panel
/// manager and, when the model loads itself (an MBLoadableModel) and is not loaded yet, shows the loading
/// indicator and starts the load; the screen goes on (ScreenGoLoaded) once the model is loaded. A failed
/// load hides the indicator, logs and leaves the screen as it is. When the panel reports its dismissal,
/// the view is released.
template <class ModelType, class ViewType>
class UIPnlScreenPresenter : public ScreenPresenter<ModelType, ViewType> {
  using Base = ScreenPresenter<ModelType, ViewType>;

public:
  void Fields(engine::FieldSink& f) {
    Base::Fields(f);
    f.Add("m_panelManager", m_panelManager);
  }

  OvUIPnlMgr* panelManager() const { return m_panelManager.Get(); }
  void SetPanelManager(OvUIPnlMgr* manager) { m_panelManager = manager; }
  /// The panel on this object, found on first use and kept.
  UIPnl* uiPanel() {
    if (!m_panel.IsAlive()) m_panel = engine::Ref<UIPnl>(this->Object().template GetComponent<UIPnl>());
    return m_panel.Get();
  }

  void Reset() override {
    Base::Reset();
    ScreenReset();
  }

  void Go() override {
    if (UIPnl* panel = uiPanel()) {
      panel->DismissCompleted().AddUnique(*this, &UIPnlScreenPresenter::OnScreenDismissTransitionComplete);
    }
    SetupScreen();
    MBLoadableModel* loadable = LoadableModel();
    if (loadable == nullptr || loadable->IsLoaded()) {
      GoLoaded();
      return;
    }
    LoadingIndicator::ShowLoadingIndicator(true);
    loadable->Load();
  }

protected:
  virtual bool panelAnimatesIn() const { return true; }

  /// Brings the panel in, animated or at once.
  virtual void SetupScreen() {
    UIPnl* panel = uiPanel();
    OvUIPnlMgr* manager = m_panelManager.Get();
    if (panel == nullptr || manager == nullptr) {
      engine::Log::Warning(ComponentFullName(*this) + "::SetupScreen: " +
                           (panel == nullptr ? "no panel on this object" : "no panel manager set") +
                           "; the panel is not brought in");
    } else if (panelAnimatesIn()) {
      manager->BringIn(*panel);
    } else {
      manager->BringInImmediate(*panel);
    }
    ScreenGoSetup();
  }

  virtual void OnModelLoadSuccess(MBLoadableModel&) { GoLoaded(); }
  virtual void OnModelLoadFail(MBLoadableModel& model) {
    LoadingIndicator::ShowLoadingIndicator(false);
    engine::Log::Info(engine::FullTypeNameOf(*this) + "::OnModelLoadFail: errortype=" +
                      ErrorTypeName(model.errorType()) + ", error=" + model.ErrorMessage().value_or(""));
  }
  virtual void OnScreenDismissTransitionComplete(UIPnl& panel) {
    panel.DismissCompleted().Remove(*this, &UIPnlScreenPresenter::OnScreenDismissTransitionComplete);
    if (this->HasView()) this->ReleaseView();
  }

  virtual void ScreenReset() {}
  virtual void ScreenGoSetup() {}
  virtual void ScreenGoLoaded() {}
  virtual void ScreenBind() {}
  virtual void ScreenUnbind() {}

  void DoBind() override {
    if (MBLoadableModel* loadable = LoadableModel()) {
      loadable->LoadSucceeded.Add(*this, &UIPnlScreenPresenter::OnModelLoadSuccess);
      loadable->LoadFailed.Add(*this, &UIPnlScreenPresenter::OnModelLoadFail);
      m_boundModel = loadable;
    }
    ScreenBind();
    Base::DoBind();
  }

  void DoUnbind() override {
    if (MBLoadableModel* loadable = m_boundModel.Get()) {
      loadable->LoadSucceeded.Remove(*this, &UIPnlScreenPresenter::OnModelLoadSuccess);
      loadable->LoadFailed.Remove(*this, &UIPnlScreenPresenter::OnModelLoadFail);
    }
    m_boundModel.Reset();
    ScreenUnbind();
    Base::DoUnbind();
  }

private:
  MBLoadableModel* LoadableModel() const { return dynamic_cast<MBLoadableModel*>(this->GetModel()); }

  void GoLoaded() {
    LoadingIndicator::ShowLoadingIndicator(false);
    ScreenGoLoaded();
  }

  engine::Ref<OvUIPnlMgr> m_panelManager;
  engine::Ref<UIPnl> m_panel;
  engine::Ref<MBLoadableModel> m_boundModel;   // the model subscribed to at bind
};

}  // namespace game
