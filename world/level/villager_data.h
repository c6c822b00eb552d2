#pragma once

#include <string>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "world/level/world_type.h"

namespace engine {
class FieldSink;
}

namespace game {

/// One row of the villager table: who a villager is, where he lives, how he looks and what he says.
class VillagerData {
public:
  void Fields(engine::FieldSink& f);

  const std::string& id() const { return m_id; }
  WorldType world() const { return m_world; }
  int level() const { return m_level; }
  const engine::AssetRef<engine::TemplateAsset>& animationTemplate() const { return m_animationTemplate; }
  bool isUnique() const { return m_isUnique; }
  const std::string& dialogueText() const { return m_dialogueText; }
  const std::string& portraitId() const { return m_portraitId; }

  std::string m_id;                                              // unique key
  WorldType m_world = WorldType::forest;
  int m_level = 0;
  engine::AssetRef<engine::TemplateAsset> m_animationTemplate;   // the villager's animated look
  bool m_isUnique = false;
  std::string m_dialogueText;
  std::string m_portraitId;
};

}  // namespace game
