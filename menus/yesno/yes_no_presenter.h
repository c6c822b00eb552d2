#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_presenter.h"

namespace engine {
class FieldSink;
}

namespace game {

class IYesNoModel;
class OvUITxt;

/// The yes-or-no question, opened by the menu manager under "YesNoMenu" with an IYesNoModel: it shows the
/// model's header and message, and Ok answers yes, Cancel no. The menu manager pauses the world, not the
/// hero, while it is up; the asking script closes it when its state is left.
///
/// For now it is two labels and the two keys; the panel with its buttons comes with the full menus.
class YesNoPresenter final : public MBPresenter {
public:
  void Fields(engine::FieldSink& f);
  void GoWith(Model* model) override;
  void Go() override;
  void Update() override;

private:
  std::shared_ptr<IYesNoModel> m_model;
  engine::Ref<OvUITxt> m_headerLabel;
  engine::Ref<OvUITxt> m_messageLabel;
  std::int64_t m_openedFrame = -1;   // the press that opened the question does not answer it
};

}  // namespace game
