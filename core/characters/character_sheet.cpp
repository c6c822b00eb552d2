#include "core/characters/character_sheet.h"

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/json_text.h"

namespace game {

void CharacterSheet::Fields(engine::FieldSink& f) {
  f.Add("characterName", characterName);
  f.Add("isGoodGuy", isGoodGuy);
  f.Add("spikey", spikey);
  f.Add("maxHealth", maxHealth);
  f.Add("speed", speed);
  f.Add("baseDamage", baseDamage);
  f.Add("Xp", Xp);
  f.Add("nextLevelXP", nextLevelXP);
  f.Add("lootTableId", lootTableId);
  f.Add("isInvincible", isInvincible);
  f.Add("deathDelay", deathDelay);
}

CharacterSheetTable ReadCharacterSheetTable(std::string_view text, const std::string& source) {
  CharacterSheetTable table;
  engine::FieldReadContext ctx(source);
  std::optional<nlohmann::json> json = engine::ParseJsonText(text, ctx);
  if (!json) return table;
  if (!json->is_object()) {
    ctx.FailFile("the stat table is not a JSON object; no character sheets read");
    return table;
  }
  for (const auto& [id, record] : json->items()) {
    engine::FieldReadContext::Scope scope(ctx, id);
    CharacterSheet sheet;
    if (engine::ReadRecord(record, sheet, ctx)) table.emplace(id, std::move(sheet));
  }
  return table;
}

}  // namespace game
