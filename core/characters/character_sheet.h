#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/reflect/field_kinds.h"

namespace engine {
class FieldSink;

/// An optional string field: absent or null reads as none, a string as itself. Loot table ids use it,
/// because no table and the empty id are different things to the loot rolls.
template <>
struct FieldTraits<std::optional<std::string>> {
  static bool Read(const nlohmann::json& j, std::optional<std::string>& v, FieldReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    std::string text;
    if (!detail::ReadString(j, text, ctx)) return false;
    v = std::move(text);
    return true;
  }
  static nlohmann::json Write(const std::optional<std::string>& v, FieldWriteContext&) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
  }
  static void Copy(const std::optional<std::string>& from, std::optional<std::string>& to, FieldCopyContext&) {
    to = from;
  }
};

}  // namespace engine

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
  std::optional<std::string> lootTableId;   // none: the kind has no loot table
  bool isInvincible = false;
  float deathDelay = 0.0f;     // seconds before a death completes
};

using CharacterSheetTable = std::unordered_map<std::string, CharacterSheet>;

/// Reads a stat table from JSON text. `source` names the file in every error line. Invalid JSON or a
/// non-object gives an empty table; a member of the wrong type or an int beyond 32 bits is logged with
/// file and key and leaves that member at its default; a record that is not an object is left out; an id
/// given twice is logged and its first record kept.
CharacterSheetTable ReadCharacterSheetTable(std::string_view text, const std::string& source);

}  // namespace game
