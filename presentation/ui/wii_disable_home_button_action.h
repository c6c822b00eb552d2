#pragma once

#include <string>

#include "engine/fsm/action.h"

namespace game {

/// Allowed or blocked the console's Home button from a state machine; here it only finishes at once.
class WiiDisableHomeButtonAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_disableHomeButton", m_disableHomeButton); }
  void OnEnter() override { Finish(); }

  const std::string m_description = "Unchecked, will allow the Home button on the Wii U. Checked, will disable it.";
  engine::fsm::FsmBool m_disableHomeButton;   // not acted on in this build
};

}  // namespace game
