/*
 * Remembers for each object id whether it has been used and when it was last used. RecordUse
 * writes an entry, and the two queries read it. The whole history can also be turned into JSON
 * text and back, separately from GetSaveData and LoadData, which carry no data.
 */
#include "economy/save/saved_doodad_history_data.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/platform/json.h"

namespace game {

namespace json = engine::platform::json;

std::string SavedDoodadHistoryData::ToJson() const {
  json::Json out = json::Json::object();
  for (const auto& [id, data] : m_doodadHistory) {
    // LoadJson requires both member names exactly as written here, so they have to change
    // together.
    out[id] = {{"hasBeenUsedAtLeastOnce", data.hasBeenUsedAtLeastOnce}, {"timeLastUsed", data.timeLastUsed}};
  }
  return json::Write(out, "doodad history");
}

void SavedDoodadHistoryData::LoadJson(std::string_view text) {
  constexpr const char* SOURCE = "doodad history";
  const std::optional<json::Json> parsed = json::Parse(text, SOURCE);
  if (!parsed) return;   // the parse error names the line and column
  if (!parsed->is_object()) {
    engine::Log::Error(std::string(SOURCE) + ": expected an object of level-object ids; the history is kept");
    return;
  }
  // Entries are gathered aside and swapped in at the end, so one bad entry leaves the current
  // history as it was. A successful load replaces the history; it does not merge.
  History read;
  for (const auto& [id, value] : parsed->items()) {
    const auto used = value.is_object() ? value.find("hasBeenUsedAtLeastOnce") : value.end();
    const auto time = value.is_object() ? value.find("timeLastUsed") : value.end();
    // The object test comes first, so the iterators are not dereferenced for other values. Types
    // are strict: 1 is not accepted for true, nor 12.0 for the integer 12.
    if (!value.is_object() || used == value.end() || !used->is_boolean() || time == value.end() ||
        !time->is_number_integer()) {
      engine::Log::Error(std::string(SOURCE) + ": " + id +
                         ": expected {\"hasBeenUsedAtLeastOnce\": bool, \"timeLastUsed\": integer}; the history is kept");
      return;
    }
    read.Set(id, DoodadData{used->get<bool>(), time->get<std::int64_t>()});
  }
  m_doodadHistory = std::move(read);
}

void SavedDoodadHistoryData::RecordUse(const std::string& id) {
  // A repeated use overwrites the earlier time, so just the latest one is kept.
  m_doodadHistory.Set(id, DoodadData{true, engine::Time::NowTicks()});
}

bool SavedDoodadHistoryData::HasBeenUsed(const std::string& id) const {
  const DoodadData* data = m_doodadHistory.Find(id);
  return data != nullptr && data->hasBeenUsedAtLeastOnce;
}

std::optional<std::int64_t> SavedDoodadHistoryData::GetLastUseTime(const std::string& id) const {
  // An entry loaded with the flag false counts as unused, even though it holds a time. Passing
  // this test also means the Find below cannot return null.
  if (!HasBeenUsed(id)) return std::nullopt;
  return m_doodadHistory.Find(id)->timeLastUsed;
}

nlohmann::json SavedDoodadHistoryData::GetSaveData() const {
  engine::Log::Warning(RealTimeText() + " Saves for SavedDoodadHistoryData is not implemented!");
  // The null converts to a JSON null, not an empty object.
  return nullptr;
}

void SavedDoodadHistoryData::LoadData(const nlohmann::json& given) const {
  engine::Log::Info(RealTimeText() + " Load not implemented for SavedDoodadHistoryData data. We got object " +
                    given.type_name());
}

}  // namespace game
