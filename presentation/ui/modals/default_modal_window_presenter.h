#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/log/log.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "framework/services/service_locator.h"
#include "framework/services/service_ref.h"
#include "presentation/ui/modals/modal_window_interfaces.h"

namespace game {

/// The base presenter of a modal window. Go names the view's object, runs the two setup hooks and asks
/// the window manager to open the window with the screen blocked and dimmed; either button closes it.
/// Closing (Close, an unbind, or the presenter's destruction) tells the manager at once, so the screen
/// never stays blocked behind a window that is gone; Dismiss, DoClose and the view's release follow in
/// a routine while the presenter is still alive and active.
///
/// ViewType is a View class that implements ModalWindowView. The manager model is the one set, else
/// the service locator's ModalWindowManagerModel.
template <class ModelType, class ViewType>
class DefaultModalWindowPresenter : public MBGenericViewComponentPresenter<ModelType, ViewType>,
                                    public ModalWindowPresenter {
  static_assert(std::is_base_of_v<ModalWindowView, ViewType>, "a modal window presenter shows a ModalWindowView");
  using Base = MBGenericViewComponentPresenter<ModelType, ViewType>;

public:
  bool isOpen() const override { return m_isOpen; }

  void Open(typename Base::ModelPtr model) {
    this->SetModel(std::move(model));
    Open();
  }
  /// Closes first when open, then resets, binds and goes.
  void Open() override {
    if (m_isOpen) Close();
    this->Reset();
    this->Bind();
    this->Go();
  }
  void Close() override { this->Unbind(); }

  /// The manager model: the one set, else the locator's (kept once found).
  ModalWindowManagerModel* windowMgr() {
    if (ModalWindowManagerModel* mgr = m_modalWindowMgr.Get()) return mgr;
    if (ServiceLocator* locator = ServiceLocator::Get()) m_modalWindowMgr = locator->GetService<ModalWindowManagerModel>();
    return m_modalWindowMgr.Get();
  }
  /// Uses `mgr`, which the caller keeps alive.
  void SetWindowMgr(const std::shared_ptr<ModalWindowManagerModel>& mgr) {
    m_modalWindowMgr = mgr ? ServiceRef<ModalWindowManagerModel>(mgr.get(), std::weak_ptr<const void>(mgr))
                           : ServiceRef<ModalWindowManagerModel>();
  }

  /// Hides (true) or shows (false) the window's object.
  void Hide(bool tf) override {
    if (auto* c = dynamic_cast<engine::Component*>(this->GetView())) c->Object().SetActive(!tf);
  }

  void Reset() override {
    Base::Reset();
    if (ViewType* view = this->GetView()) view->SetWindowPresenter(this);
  }

  void Go() override {
    if (auto* c = dynamic_cast<engine::Component*>(this->GetView())) {
      c->Object().SetName(engine::FullTypeNameOf(*this) + "-view");
    }
    SetupAlertDefault();
    SetupAlert();
    OpenAlert();
  }

  /// Its destruction unbinds it, which closes the window.
  void OnDestroy() override {
    m_destroying = true;
    Base::OnDestroy();
  }

  engine::Routine BringIn() override { co_return; }
  engine::Routine Dismiss() override { co_return; }

  virtual void OnCancelClicked(EventSender, const EventArgs&) { Close(); }
  virtual void OnConfirmClicked(EventSender, const EventArgs&) { Close(); }

protected:
  virtual void OpenAlert() {
    m_isOpen = true;
    ModalWindowManagerModel* mgr = windowMgr();
    if (mgr == nullptr) {
      engine::Log::Warning(ComponentFullName(*this) + ": no modal window manager; the window opens unmanaged");
      return;
    }
    mgr->OpenWindow(this->GetView());
  }
  virtual void DoClose() {}
  virtual void SetupAlertDefault() {}
  virtual void SetupAlert() {}

  void DoBind() override {
    if (ViewType* view = this->GetView()) {
      m_confirm = view->confirmButton();
      m_cancel = view->cancelButton();
      if (UIClickable* confirm = m_confirm.Get()) {
        confirm->GotClicked().Add(*this, &DefaultModalWindowPresenter::OnConfirmClicked);
      }
      if (UIClickable* cancel = m_cancel.Get()) {
        cancel->GotClicked().Add(*this, &DefaultModalWindowPresenter::OnCancelClicked);
      }
    }
    Base::DoBind();
  }

  void DoUnbind() override {
    if (UIClickable* confirm = m_confirm.Get()) {
      confirm->GotClicked().Remove(*this, &DefaultModalWindowPresenter::OnConfirmClicked);
    }
    if (UIClickable* cancel = m_cancel.Get()) {
      cancel->GotClicked().Remove(*this, &DefaultModalWindowPresenter::OnCancelClicked);
    }
    m_confirm.Reset();
    m_cancel.Reset();
    CloseAlert();
    Base::DoUnbind();
  }

private:
  void CloseAlert() {
    if (!m_isOpen) return;
    m_isOpen = false;
    if (ModalWindowManagerModel* mgr = windowMgr()) mgr->CloseWindow(this->m_view.Get());
    // A presenter being destroyed or switched off runs no routine: the manager already knows.
    if (!m_destroying && !this->IsDestroyed() && this->Object().IsActiveInHierarchy()) {
      this->StartRoutine(DoCloseAlert(), "DoCloseAlert");
    }
  }

  engine::Routine DoCloseAlert() {
    co_await Dismiss();
    DoClose();
    this->ReleaseView();
  }

  bool m_isOpen = false;
  bool m_destroying = false;
  ServiceRef<ModalWindowManagerModel> m_modalWindowMgr;
  engine::Ref<UIClickable> m_confirm;
  engine::Ref<UIClickable> m_cancel;
};

}  // namespace game
