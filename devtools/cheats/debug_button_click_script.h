#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIBtn;
class OvUITxt;
class Quib;

/// A row of developer buttons: one prints the texture and sound memory, two step the hero's form down
/// and up, and the text beside them says what happened. Outside a development build it switches its
/// object off at its first frame.
class DebugButtonClickScript final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnDestroy() override { Unbind(); }

  void Bind();
  void Unbind();
  void OnCheatClicked();
  void OnLevelDownClicked();
  void OnLevelUpClicked();

  /// The hero, found on first use and kept.
  Quib* quib();

  engine::Ref<OvUIBtn> m_cheatButton;
  engine::Ref<OvUIBtn> m_levelDownButton;
  engine::Ref<OvUIBtn> m_levelUpButton;
  engine::Ref<OvUITxt> m_textToUpdate;

private:
  void ShowLevel();

  engine::Ref<Quib> m_quib;
};

}  // namespace game
