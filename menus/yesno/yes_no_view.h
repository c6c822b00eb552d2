#pragma once

#include "engine/core/scene/ref.h"
#include "presentation/ui/panel_view_base.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIBtn;
class OvUITxt;

/// The yes-or-no panel: the question's header and message, and its two buttons.
class YesNoView final : public PanelViewBase {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<OvUITxt> m_headerLabel;
  engine::Ref<OvUITxt> m_messageLabel;
  engine::Ref<OvUIBtn> m_yesButton;
  engine::Ref<OvUIBtn> m_noButton;
};

}  // namespace game
