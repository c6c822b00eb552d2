#pragma once

#include "engine/core/resources/asset.h"
#include "engine/core/scene/ref.h"

namespace engine {

class SceneObject;

/// A template file, data/templates/**/NAME.json ({"object": { ... }} with one root), loaded once into a
/// prototype: a sleeping object tree held outside every scene, never woken, never found by scene-wide
/// searches. Instantiate and nested instances in scene files copy the prototype. Load one with
/// Resources::Load<TemplateAsset>("Panels/Menu") or as an AssetRef<TemplateAsset> field.
class TemplateAsset final : public Asset {
public:
  explicit TemplateAsset(Ref<SceneObject> root, bool persistent) : m_root(root), m_persistent(persistent) {}
  /// Destroys the prototype.
  ~TemplateAsset() override;

  /// The prototype's root; null once its Engine is gone.
  SceneObject* Root() const { return m_root.Get(); }
  /// The file marks its root persistent: copies are kept across scene loads.
  bool IsPersistent() const { return m_persistent; }

  const AssetType& Type() const override { return Kind(); }
  /// Tries .json.
  static const AssetType& Kind();

private:
  Ref<SceneObject> m_root;
  bool m_persistent;
};

}  // namespace engine
