#pragma once

#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class Doodad;
class DoodadParameters;

/// One level object of a room: the template to place and, on the same object, the parameter components
/// that configure this one instance. Objects that pool are taken from the template pool when the room
/// becomes active (Init) and given back when it is left (Exit); the others are created with the room
/// object and configured at the placement's first frame, and live as long as the room object.
class DoodadPlacement final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  /// Collects the parameters, clears edit-time previews, creates a non-pooled instance (or marks a
  /// placement without a usable template) and puts the placement on the gameplay plane.
  void Awake() override;
  /// Configures a non-pooled instance.
  void Start() override;

  /// Takes a pooled instance from the pool and configures it; nothing for other templates.
  void Init();
  /// Returns a pooled instance to the pool; nothing for other templates.
  void Exit();

  Doodad* doodadInstance() const { return m_doodadInstance.Get(); }
  /// The template's level object; null without a template or when the template has none.
  Doodad* templateDoodad() const;

  engine::AssetRef<engine::TemplateAsset> m_templateToInstantiate;
  std::string m_templateGuid;   // editor bookkeeping only
  std::string m_templatePath;   // editor bookkeeping only

private:
  void CollectParameters();
  void CreateInstance();
  void InitializeInstance();
  void ShowMissingTemplateMarker();
  bool pooled() const;

  engine::Ref<Doodad> m_doodadInstance;
  std::vector<DoodadParameters*> m_allDoodadParameters;   // on this object, in component order
  std::vector<engine::Ref<Doodad>> m_doodadComponentsOnInstance;
  bool m_parametersCollected = false;
};

}  // namespace game
