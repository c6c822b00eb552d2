#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class LoaderPlacement;
class OvUIBtn;
class OvUITxt;

/// A tool-tip that shows exactly while its button is held down, once the scene has set it up
/// (`m_initialized`). The texts and the icon are the scene's to fill; nothing here writes them.
class ToolTipIcon final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;

  engine::Ref<OvUIBtn> m_button;
  engine::Ref<engine::SceneObject> m_toolTipParent;
  engine::Ref<OvUITxt> m_descriptionText;
  engine::Ref<OvUITxt> m_nameText;
  engine::Ref<OvUITxt> m_iconDescription;
  engine::Ref<LoaderPlacement> m_iconButton;
  bool m_initialized = false;
};

}  // namespace game
