#pragma once

#include <string>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A button icon that shows the controller in use: it places its icon when created and, each time it is
/// enabled, sets the icon animator's bool of the current kind. There is no touch glyph: Touch shows the
/// "playstation" one.
class ControllerBasedPlacement final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::AssetRef<engine::TemplateAsset> m_buttonIconTemplate;
  std::string m_xboxParameter = "xbox";
  std::string m_playstationParameter = "playstation";
  std::string m_keyboardParameter = "keyboard";
  std::string m_wiiParameter = "wii";
  engine::Ref<engine::SceneObject> m_instance;   // the placed icon

private:
  void SetParameter(const std::string& name, bool value);
};

}  // namespace game
