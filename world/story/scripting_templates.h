#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The templates a level's scripts spawn (the ghost, ...), one list per level scene, looked up by the
/// name of each template's root object.
class ScriptingTemplates final : public engine::Component {
public:
  /// The first of the open scenes' lists to wake (per engine), else the one a scene search finds; null
  /// when the scenes hold none.
  static ScriptingTemplates* instance();

  void Fields(engine::FieldSink& f);
  void Awake() override;

  /// The template whose root is named `name`, or null after a warning. Names are unique in a list.
  const engine::TemplateAsset* GetTemplate(std::string_view name);

  std::vector<engine::AssetRef<engine::TemplateAsset>> m_scriptingTemplates;

private:
  // Built on the first lookup: the scripts ask by name, and the list only changes in the editor. The
  // list itself is kept, since its references keep the templates loaded.
  std::map<std::string, const engine::TemplateAsset*, std::less<>> m_templateDictionary;
  bool m_dictionaryBuilt = false;
};

}  // namespace game
