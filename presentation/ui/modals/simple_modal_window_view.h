/*
 * Presents four separately placed widgets and a presenter as one modal window. The widgets arrive
 * through the reflected fields or SetWidgets, the presenter through SetWindowPresenter, and the
 * getters pass on whatever the references hold at that moment.
 */
#pragma once

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"
#include "presentation/ui/modals/modal_window_interfaces.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

/// A modal window view of four widgets: confirm and cancel buttons, a header and a message. Its
/// presenter sits on its parent object.
class SimpleModalWindowView final : public MBView, public ModalWindowView {
public:
  // Lists the widgets only; the presenter is not a reflected field and has to be handed over
  // through SetWindowPresenter.
  void Fields(engine::FieldSink& f) {
    f.Add("m_confirmButton", m_confirmButton);
    f.Add("m_cancelButton", m_cancelButton);
    f.Add("m_headerLabel", m_headerLabel);
    f.Add("m_messageLabel", m_messageLabel);
  }

  engine::Transform& transform() override { return GetTransform(); }
  // Taken from the scene object, so it stays the same however the widgets or the presenter are
  // replaced.
  std::int32_t instanceId() const override { return Object().InstanceId(); }
  UIClickable* confirmButton() override { return m_confirmButton.Get(); }
  UIClickable* cancelButton() override { return m_cancelButton.Get(); }
  UIText* headerText() override { return m_headerLabel.Get(); }
  UIText* messageText() override { return m_messageLabel.Get(); }
  /// The buttons as texts, for their labels.
  UIText* confirmText() { return m_confirmButton.Get(); }
  // The same widget as cancelButton, seen through its text interface, so a label change shows on
  // the button itself.
  UIText* cancelText() { return m_cancelButton.Get(); }
  ModalWindowPresenter* windowPresenter() override { return m_windowPresenter.Get(); }
  void SetWindowPresenter(ModalWindowPresenter* presenter) override { m_windowPresenter = presenter; }

  // Replaces all four references at once; a null argument clears that widget.
  void SetWidgets(OvUIBtn* confirm, OvUIBtn* cancel, OvUITxt* header, OvUITxt* message) {
    m_confirmButton = confirm;
    m_cancelButton = cancel;
    m_headerLabel = header;
    m_messageLabel = message;
  }

protected:
  bool PresenterIsParent() const override { return true; }

private:
  engine::Ref<OvUIBtn> m_confirmButton;
  engine::Ref<OvUIBtn> m_cancelButton;
  engine::Ref<OvUITxt> m_headerLabel;
  engine::Ref<OvUITxt> m_messageLabel;
  engine::Ref<ModalWindowPresenter> m_windowPresenter;
};

}  // namespace game
