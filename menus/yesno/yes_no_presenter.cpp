#include "menus/yesno/yes_no_presenter.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "presentation/ui/ov_ui_txt.h"
#include "world/contracts/i_yes_no_model.h"

namespace game {

void YesNoPresenter::Fields(engine::FieldSink& f) {
  f.Add("m_headerLabel", m_headerLabel);
  f.Add("m_messageLabel", m_messageLabel);
}

void YesNoPresenter::GoWith(Model* model) {
  m_model = ModelAs<IYesNoModel>(model);
  if (m_model == nullptr) engine::Log::Warning("YesNoMenu opened without a yes-or-no model: it answers nothing");
  ResetBindGo();
}

void YesNoPresenter::Go() {
  SetEnabled(true);
  m_openedFrame = engine::Time::frameCount();
  if (m_model == nullptr) return;
  if (OvUITxt* header = m_headerLabel.Get()) header->SetText(m_model->headerText());
  if (OvUITxt* message = m_messageLabel.Get()) message->SetText(m_model->messageText());
}

void YesNoPresenter::Update() {
  if (!isBound() || m_model == nullptr) return;
  if (engine::Time::frameCount() == m_openedFrame) return;
  if (ButtonInput::GetButtonDown(ButtonCode::Ok)) m_model->SetResponse(true);
  else if (ButtonInput::GetButtonDown(ButtonCode::Cancel)) m_model->SetResponse(false);
}

}  // namespace game
