/*
 * Turns JSON text into character sheets keyed by id. The text is parsed once for error reports and
 * again with a callback that drops repeated ids, then each remaining record is read into a fresh
 * sheet. One read context, made from the source name, serves all of these steps.
 */
#include "core/characters/character_sheet.h"

#include <set>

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
  // The plain parse reports broken text with its line and column; the second one keeps the first record
  // of an id given twice, where the parser alone would silently keep the last.
  if (!engine::ParseJsonText(text, ctx)) return table;
  std::set<std::string> ids;
  // Keys of the root object arrive at depth 1, so only ids are checked and a member name such as
  // speed may recur in each record. Returning false for a key drops its value too.
  const nlohmann::json::parser_callback_t firstOfEachId = [&](int depth, nlohmann::json::parse_event_t event,
                                                              nlohmann::json& parsed) {
    if (event != nlohmann::json::parse_event_t::key || depth != 1) return true;
    const std::string id = parsed.get<std::string>();
    if (ids.insert(id).second) return true;
    engine::FieldReadContext::Scope scope(ctx, id);
    ctx.Fail("the id " + id + " is given twice; the first record is kept");
    return false;
  };
  // The final false turns exceptions off, so a failed parse comes back as a discarded value.
  std::optional<nlohmann::json> json = nlohmann::json::parse(text.begin(), text.end(), firstOfEachId, false);
  if (json->is_discarded()) return table;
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
