#pragma once

#include <string>

#include "engine/core/data/template_asset.h"
#include "engine/core/math/vec2.h"
#include "engine/core/resources/asset_ref.h"
#include "world/level/world_type.h"

namespace engine {
class FieldSink;
}

namespace game {

/// One row of the level table: a level's key, its world and number, where the hero starts and which
/// scene the gameplay scene loads for it. The title is also the level id the save stores.
class LevelData {
public:
  void Fields(engine::FieldSink& f);

  const std::string& title() const { return m_title; }
  WorldType world() const { return m_world; }
  int level() const { return m_level; }
  engine::Vec2 startPosition() const { return m_startPosition; }
  const engine::AssetRef<engine::TemplateAsset>& universeTemplate() const { return m_universeTemplate; }
  /// The localised text of the name id, or of the title when the name id is empty.
  std::string name() const;
  /// The town's levels belong to the village world.
  bool isTown() const { return m_world == WorldType::village; }

  /// The table's order: negative when this row comes before `other`. A null `other` comes first (1);
  /// debug rows come after every other world; then by world number, then by level number.
  int CompareTo(const LevelData* other) const;

  std::string m_title;               // unique key and the save's level id
  std::string m_nameId;              // localisation key of the display name; may be empty
  WorldType m_world = WorldType::debug;
  int m_level = 0;                   // the level's number within its world
  engine::Vec2 m_startPosition{};    // the hero's spawn in the level scene, world units
  bool startFacingLeft = false;
  std::string m_preloadedSceneName;  // the level scene loaded additively
  engine::AssetRef<engine::TemplateAsset> m_universeTemplate;   // kept with the row; nothing reads it
};

}  // namespace game
