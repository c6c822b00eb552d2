#pragma once

#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "objects/spawners/shooter_doodad.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A shooter that emits copies of any template at its own pose. A pooling level object is taken from the
/// template pool and initialised with the spawner's parameter components; anything else is copied
/// plainly, unparented and left uninitialised.
class SceneObjectSpawnerDoodad final : public ShooterDoodad {
public:
  void Fields(engine::FieldSink& f);
  /// Takes the template's level object and its pooling flag.
  void Awake() override;
  void Spawn() override;

  engine::AssetRef<engine::TemplateAsset> m_template;

private:
  std::vector<engine::Ref<DoodadParameters>> m_doodadParameters;   // built at the first pooled spawn
  bool m_parametersBuilt = false;
  engine::Ref<Doodad> m_doodadTemplate;
  bool m_doodadSupportsPooling = false;
};

}  // namespace game
