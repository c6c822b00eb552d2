#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class FieldSink;
}

namespace game {

/// The stats of one kind of character: one per enemy kind in the enemy stat table (a JSON object mapping
/// an enemy id to a record whose member names are these field names); the hero builds its own.
struct CharacterSheet {
  void Fields(engine::FieldSink& f);

  std::string characterName;
  bool isGoodGuy = false;
  bool spikey = false;         // bare-handed hits on it hurt the hero
  std::int32_t maxHealth = 0;
  float speed = 0.0f;          // walk speed, units per second
  std::int32_t baseDamage = 0;
  std::int32_t Xp = 0;
  std::int32_t nextLevelXP = 0;
  std::string lootTableId;
  bool isInvincible = false;
  float deathDelay = 0.0f;     // seconds before a death completes
};

using CharacterSheetTable = std::unordered_map<std::string, CharacterSheet>;

/// Reads a stat table from JSON text. `source` names the file in every error line. Invalid JSON or a
/// non-object gives an empty table; a member of the wrong type or an int beyond 32 bits is logged with
/// file and key and leaves that member at its default; a record that is not an object is left out.
CharacterSheetTable ReadCharacterSheetTable(std::string_view text, const std::string& source);

}  // namespace game
