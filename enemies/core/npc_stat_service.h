#pragma once

#include <string>

#include "core/characters/character_sheet.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/component.h"
#include "framework/services/generic_mb_service_registration.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

/// The enemy stat table: one CharacterSheet per enemy id (the enemy's template name), read from a JSON
/// text asset whose members are the ids. It sits on a boot-scene service object and lives for the whole
/// run; every enemy asks it for its record when it is initialised.
class NpcStatService final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// Parses the table and lets the asset go.
  void Start() override { LoadTable(); }

  /// The shared record of `npcId` (every enemy of that id gets the same object), or null with an error.
  /// A lookup before the first frame (a scene opened on its own, a test) parses the table first.
  CharacterSheet* GetCharacterSheet(const std::string& npcId);

  engine::AssetRef<engine::TextAsset> m_defaultNpcStats;

private:
  void LoadTable();

  CharacterSheetTable m_npcDictionary;
};

/// Offers the stat table to the service locator; its group comes from the scene.
class NpcStatServiceRegistration final : public GenericMBServiceRegistration<NpcStatService> {};

}  // namespace game
