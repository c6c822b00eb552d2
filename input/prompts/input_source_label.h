#pragma once

#include <string>

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A prompt text that matches the controller in use: at its first frame it picks the localisation key of
/// ButtonInput's kind and shows its text through the object's OvUITxt.
class InputSourceLabel final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  /// The key for the current kind; the keyboard's, with one warning, when that kind has none.
  std::string ChosenKey() const;

  std::string m_xboxText;
  std::string m_playstationText;
  std::string m_keyboardText;
  std::string m_wiiText;
  std::string m_touchText;
};

}  // namespace game
