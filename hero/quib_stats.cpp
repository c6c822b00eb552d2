#include "hero/quib_stats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/base/item_ids.h"
#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "hero/i_quib_stats_host.h"
#include "hero/quib_abilities.h"
#include "presentation/audio/audio_singleton.h"

namespace game {

namespace {

constexpr float INFINITE_GAP = std::numeric_limits<float>::infinity();

/// A refused change of form sounds through the shared sound table, when the scene has one.
void PlayRefusedSound(AudioSingletonEnum id) {
  if (AudioSingleton* sounds = AudioSingleton::instance()) sounds->PlaySound(id, true);
}

/// Typed reads of one record member: a missing member keeps the default silently, one of another type
/// logs "<source>: <level>.<key>: expected <what>, got <json>; using <default>" and keeps the default.
class RecordReader {
public:
  RecordReader(const nlohmann::json& record, const std::string& source, const std::string& level)
      : m_record(record), m_source(source), m_level(level) {}

  void String(const char* key, std::string& out) {
    const nlohmann::json* v = Find(key);
    if (v == nullptr) return;
    if (v->is_string()) out = v->get<std::string>();
    else Wrong(key, "a string", *v, "\"" + out + "\"");
  }
  void Int(const char* key, int& out) {
    const nlohmann::json* v = Find(key);
    if (v == nullptr) return;
    if (v->is_number_integer() || v->is_number_float()) {
      const double d = v->get<double>();
      if (std::floor(d) == d && d >= std::numeric_limits<std::int32_t>::min() &&
          d <= std::numeric_limits<std::int32_t>::max()) {
        out = static_cast<int>(d);
        return;
      }
    }
    Wrong(key, "a whole number", *v, std::to_string(out));
  }
  void Float(const char* key, float& out) {
    const nlohmann::json* v = Find(key);
    if (v == nullptr) return;
    if (v->is_number()) out = v->get<float>();
    else Wrong(key, "a number", *v, engine::FormatFloat(out));
  }
  /// False when the record has no list at all.
  bool Strings(const char* key, std::vector<std::string>& out) {
    const nlohmann::json* v = Find(key);
    if (v == nullptr) return false;
    if (!v->is_array()) {
      Wrong(key, "a list of ability ids", *v, "no abilities");
      return true;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
      const nlohmann::json& id = (*v)[i];
      if (id.is_string()) out.push_back(id.get<std::string>());
      else Wrong((std::string(key) + "[" + std::to_string(i) + "]").c_str(), "an ability id", id, "nothing");
    }
    return true;
  }

private:
  const nlohmann::json* Find(const char* key) const {
    const auto it = m_record.find(key);
    return it == m_record.end() || it->is_null() ? nullptr : &*it;
  }
  void Wrong(const char* key, const char* expected, const nlohmann::json& got, const std::string& fallback) const {
    engine::Log::Error(m_source + ": " + m_level + "." + key + ": expected " + expected + ", got " +
                       engine::JsonSnippet(got) + "; using " + fallback);
  }

  const nlohmann::json& m_record;
  const std::string& m_source;
  const std::string& m_level;
};

std::optional<int> LevelNumber(std::string_view key) {
  int n = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return n;
}

}  // namespace

void QuibStats::Fields(engine::FieldSink& f) { f.Add("m_quibLevelsJson", m_quibLevelsJson); }

void QuibStats::Awake() {
  if (ServiceLocator* locator = ServiceLocator::Get()) {
    m_saveService = locator->GetService<ISaveService>();
    m_inventory = locator->GetService<IInventoryService>();
  }
  level();   // a saved record out of range is corrected (and reported) at once
  maxLevel();
}

// --- the saved record ---

QuibData& QuibStats::Record() {
  if (!m_saveService) {
    if (ServiceLocator* locator = ServiceLocator::Get()) m_saveService = locator->GetService<ISaveService>();
  }
  if (ISaveService* save = m_saveService.Get()) return save->quibData();
  if (!m_reportedNoSave) {
    m_reportedNoSave = true;
    engine::Log::Warning("QuibStats: there is no save service; the hero's level is kept here and not saved",
                         &Object());
  }
  return m_unsavedQuibData;
}

IInventoryService* QuibStats::Inventory() {
  if (!m_inventory) {
    if (ServiceLocator* locator = ServiceLocator::Get()) m_inventory = locator->GetService<IInventoryService>();
  }
  return m_inventory.Get();
}

IQuibStatsHost* QuibStats::Host() const {
  if (IQuibStatsHost* host = m_host.Get()) return host;
  IQuibStatsHost* found = Object().GetComponent<IQuibStatsHost>();
  if (found != nullptr) m_host = engine::Ref<IQuibStatsHost>(found);
  return found;
}

int QuibStats::FormCount() const {
  const IQuibStatsHost* host = Host();
  return host != nullptr ? std::max(1, host->formCount()) : DEFAULT_FORM_COUNT;
}

int QuibStats::Clamped(int value, const char* what) {
  const int forms = FormCount();
  const int clamped = std::clamp(value, 1, forms);
  if (clamped != value) {
    engine::Log::Warning("QuibStats: the hero's " + std::string(what) + " " + std::to_string(value) +
                             " is outside 1.." + std::to_string(forms) + "; using " + std::to_string(clamped),
                         &Object());
  }
  return clamped;
}

int QuibStats::level() {
  QuibData& record = Record();
  record.level = Clamped(record.level, "level");
  return record.level;
}

void QuibStats::SetLevel(int value) { Record().level = Clamped(value, "level"); }

int QuibStats::maxLevel() {
  QuibData& record = Record();
  record.maxLevel = Clamped(record.maxLevel, "maxLevel");
  return record.maxLevel;
}

void QuibStats::SetMaxLevel(int value) { Record().maxLevel = Clamped(value, "maxLevel"); }

// --- the level table ---

void QuibStats::LoadJson() {
  if (!m_quibLevelsJson) return;
  const engine::AssetRef<engine::TextAsset> asset = std::move(m_quibLevelsJson);
  m_quibLevelsJson.Reset();
  ParseTable(*asset);
#ifndef NDEBUG
  LogUnknownAbilities(m_levelData);
#endif
}

void QuibStats::ParseTable(const engine::TextAsset& asset) {
  const std::string source = asset.SourceName();
  const std::optional<nlohmann::json> table = engine::ParseJsonText(asset.Text(), source);
  if (!table) return;   // the parse error names the file, line and column
  if (!table->is_object()) {
    engine::Log::Error(source + ": expected an object of level records, got " + engine::JsonSnippet(*table) +
                       "; every level uses the default record");
    return;
  }
  for (const auto& [level, value] : table->items()) {
    QuibLevelData record;
    if (!value.is_object()) {
      engine::Log::Error(source + ": " + level + ": expected a level record, got " + engine::JsonSnippet(value) +
                         "; using the default record");
      m_levelData.insert_or_assign(level, std::move(record));
      continue;
    }
    RecordReader read(value, source, level);
    read.String("description", record.description);
    if (!read.Strings("abilities", record.abilities)) {
      engine::Log::Error(source + ": " + level + ": the record has no abilities list; the form has no abilities");
    }
    read.Int("attack", record.attack);
    read.Int("health", record.health);
    read.Float("attackSpeed", record.attackSpeed);
    read.Float("speed", record.speed);
    read.Float("critChance", record.critChance);
    read.Int("xpRequired", record.xpRequired);
    m_levelData.insert_or_assign(level, std::move(record));
  }
}

int QuibStats::LogUnknownAbilities(const std::map<std::string, QuibLevelData, std::less<>>& table) {
  int unknown = 0;
  for (const auto& [level, record] : table) {
    for (const std::string& id : record.abilities) {
      if (QuibAbilities::IsKnown(id)) continue;
      ++unknown;
      engine::Log::Error("[" + engine::FormatFloat(engine::Time::time()) + "] Could not find ability " + id +
                         " as described in the json.");
    }
  }
  return unknown;
}

const std::map<std::string, QuibStats::QuibLevelData, std::less<>>& QuibStats::levelData() {
  LoadJson();
  return m_levelData;
}

QuibStats::QuibLevelData& QuibStats::CurrentRecord() {
  LoadJson();
  const int current = level();
  char text[16];
  const auto [end, error] = std::to_chars(text, text + sizeof(text), current);
  (void)error;
  if (const auto it = m_levelData.find(std::string_view(text, std::size_t(end - text))); it != m_levelData.end())
    return it->second;

  QuibLevelData* nearest = nullptr;
  int nearestDistance = std::numeric_limits<int>::max();
  int nearestLevel = 0;
  for (auto& [key, record] : m_levelData) {
    const std::optional<int> n = LevelNumber(key);
    if (!n) continue;
    const int distance = std::abs(*n - current);
    // The lower level wins a tie: a missing form falls back to the weaker one.
    if (distance < nearestDistance || (distance == nearestDistance && *n < nearestLevel)) {
      nearest = &record;
      nearestDistance = distance;
      nearestLevel = *n;
    }
  }
  if (m_reportedMissingLevels.insert(current).second) {
    engine::Log::Warning("QuibStats: the level table has no record for level " + std::to_string(current) +
                             (nearest != nullptr ? "; using level " + std::to_string(nearestLevel) + "'s"
                                                 : "; using the default record"),
                         &Object());
  }
  return nearest != nullptr ? *nearest : m_defaultRecord;
}

const std::string& QuibStats::description() { return CurrentRecord().description; }

float QuibStats::speed() { return CurrentRecord().speed; }

int QuibStats::baseDamage() { return CurrentRecord().attack; }

int QuibStats::maxHealth() {
  const IInventoryService* inventory = Inventory();
  return CurrentRecord().health + (inventory != nullptr ? inventory->GetQuantity(ItemIds::HEART_PIECE) : 0);
}

bool QuibStats::HasAbility(std::string_view abilityId) {
  const std::vector<std::string>& abilities = CurrentRecord().abilities;
  return std::find(abilities.begin(), abilities.end(), abilityId) != abilities.end();
}

void QuibStats::AwardAbility(std::string abilityId) { CurrentRecord().abilities.push_back(std::move(abilityId)); }

// --- life ---

void QuibStats::Init() {
  if (m_initialized) engine::Log::Error(RealTimeText() + " QuibStats is being reinitialized.", &Object());
  LoadJson();
  DispatchLevelChange();
  m_initialized = true;
}

void QuibStats::Exit() {
  if (!m_initialized) {
    engine::Log::Error(RealTimeText() + " QuibStats is being asked to Exit() but it has not yet been m_initialized.",
                       &Object());
  }
  m_initialized = false;
}

void QuibStats::ResetStats() {
  Exit();
  Init();
}

void QuibStats::DispatchLevelChange() {
  LevelChangeEvent.Invoke();
  EventBus::instance().Raise(QuibLevelChangeEvent(level()));
}

// --- changes of form ---

float QuibStats::GetDistanceFromGoundToCeiling() {
  const IQuibStatsHost* host = Host();
  if (host == nullptr) return INFINITE_GAP;
  const engine::Vec3 origin = host->quibPosition();
  const auto mask = static_cast<std::uint32_t>(host->controllerCollisionMask());
  engine::RaycastHit below;
  engine::RaycastHit above;
  if (!engine::Physics::Raycast(origin, {0.0f, -1.0f, 0.0f}, below, engine::UNLIMITED_DISTANCE, mask)) return INFINITE_GAP;
  if (!engine::Physics::Raycast(origin, {0.0f, 1.0f, 0.0f}, above, engine::UNLIMITED_DISTANCE, mask)) return INFINITE_GAP;
  return above.point.y - below.point.y;
}

float QuibStats::FormHeight(int formIndex) const {
  const IQuibStatsHost* host = Host();
  if (host == nullptr || formIndex < 0 || formIndex >= FormCount()) return INFINITE_GAP;   // never fits
  return host->FormControllerHeight(formIndex);
}

void QuibStats::LevelUp() {
  const int current = level();
  if (current >= maxLevel()) return;
  IQuibStatsHost* host = Host();
  if (host == nullptr) {
    engine::Log::Error("QuibStats: no hero on this object to measure; the level stays " + std::to_string(current),
                       &Object());
    return;
  }
  const float gap = GetDistanceFromGoundToCeiling();
  if (gap > FormHeight(current)) {   // the next form is at index `current`
    SetLevel(current + 1);
    host->Ding();
    DispatchLevelChange();
    return;
  }
  PlayRefusedSound(AudioSingletonEnum::Death);
  engine::Log::Warning(RealTimeText() + " Did not level up because Quib cannot fit.", &Object());
}

void QuibStats::LevelDown() {
  const int current = level();
  // Level 1 is the lowest form: there is nothing below it to fall back to.
  if (current <= 1) return;
  IQuibStatsHost* host = Host();
  if (host == nullptr) {
    engine::Log::Error("QuibStats: no hero on this object to measure; the level stays " + std::to_string(current),
                       &Object());
    return;
  }
  const float gap = GetDistanceFromGoundToCeiling();
  if (gap > FormHeight(std::clamp(current - 2, 0, FormCount() - 1))) {
    SetLevel(current - 1);
    host->Devolve();
    DispatchLevelChange();
    return;
  }
  PlayRefusedSound(AudioSingletonEnum::TypewriterBeep);
  engine::Log::Warning(RealTimeText() + " Did not level down because Quib cannot fit.", &Object());
}

}  // namespace game
