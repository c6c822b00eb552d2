#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Places the prompt object of the controller in use when it is created: the kind's template under the
/// kind's parent, on the parent's layer. Only Touch falls back to the keyboard template.
class InputSourcePlacement final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;

  /// The object placed, or null.
  engine::SceneObject* placed() const { return m_placed.Get(); }

  engine::AssetRef<engine::TemplateAsset> m_xboxTemplate;
  engine::Ref<engine::SceneObject> m_xboxParent;
  engine::AssetRef<engine::TemplateAsset> m_playstationTemplate;
  engine::Ref<engine::SceneObject> m_playstationParent;
  engine::AssetRef<engine::TemplateAsset> m_keyboardTemplate;
  engine::Ref<engine::SceneObject> m_keyboardParent;
  engine::AssetRef<engine::TemplateAsset> m_wiiTemplate;
  engine::Ref<engine::SceneObject> m_wiiParent;
  engine::AssetRef<engine::TemplateAsset> m_touchTemplate;
  engine::Ref<engine::SceneObject> m_touchParent;

private:
  engine::Ref<engine::SceneObject> m_placed;
};

}  // namespace game
