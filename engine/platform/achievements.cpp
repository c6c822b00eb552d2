/*
 * Keeps the highest percentage per achievement id in a map and mirrors that map to a JSON file.
 * Activate fills the map from the file; ReportProgress changes it and rewrites the whole file
 * through Save. An outcome travels twice: at once as the return value, and later through the
 * callback that Queue stores and Pump runs. No lock guards the lists, so calls belong on one
 * thread.
 */
#include "engine/platform/achievements.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/platform/platform_stage.h"

namespace engine::platform {

Achievements& Achievements::Instance() {
  static Achievements service;
  return service;
}

bool Achievements::RequireActive(const char* operation) const {
  if (m_active) return true;
  Log::Error(std::string("Achievements: ") + operation + " was called before Activate; refused");
  return false;
}

// Refused calls come through here too, so their callback still runs, with false. An empty callback
// is skipped because calling an empty std::function throws.
void Achievements::Queue(Callback callback, bool success) {
  EnsurePlatformStage();
  if (callback) m_pending.emplace_back(std::move(callback), success);
}

bool Achievements::Activate() {
  if (m_active) return true;
  m_active = true;
  m_progress.clear();
  // Each early return from here on leaves the service active with an empty map: a store that is
  // missing or cannot be parsed counts as no progress.
  if (!Files::Exists(STORE_FILE)) return true;
  const std::optional<std::string> text = Files::ReadAllText(STORE_FILE);
  if (!text) return true;
  const std::optional<json::Json> root = json::Parse(*text, STORE_FILE);
  if (!root) return true;
  const json::Json* progress = json::GetObject(*root, "progress", STORE_FILE);
  if (progress == nullptr) return true;
  for (auto it = progress->begin(); it != progress->end(); ++it) {
    const float percent = json::GetFloat(*progress, it.key(), -1.0f, STORE_FILE);
    // An entry that reads as negative is skipped, which includes the -1 passed as the fallback; a
    // stored 130 is taken as 100.
    if (percent >= 0.0f) m_progress[it.key()] = std::min(double(percent), 100.0);
  }
  return true;
}

bool Achievements::AuthenticateLocalUser(Callback callback) {
  if (!RequireActive("AuthenticateLocalUser")) {
    Queue(std::move(callback), false);
    return false;
  }
  m_localUser = LocalUser{"Player", "local", false, true};
  Queue(std::move(callback), true);
  return true;
}

bool Achievements::ReportProgress(std::string_view id, double percent, Callback callback) {
  if (!RequireActive("ReportProgress")) {
    Queue(std::move(callback), false);
    return false;
  }
  // This comes before the clamp, which cannot bring NaN into range.
  if (!std::isfinite(percent)) {
    Log::Error("Achievements: ReportProgress of '" + std::string(id) + "' with a non-finite percent; refused");
    Queue(std::move(callback), false);
    return false;
  }
  percent = std::clamp(percent, 0.0, 100.0);
  bool ok = true;
  // With 40 stored, a report of 25 writes nothing and still answers true; 60 is stored and
  // written, and a failed write puts 40 back.
  const auto it = m_progress.find(id);
  if (it == m_progress.end()) {
    m_progress.emplace(std::string(id), percent);
    ok = Save();
    if (!ok) m_progress.erase(std::string(id));  // memory stays as the file has it
  } else if (percent > it->second) {
    const double before = it->second;
    it->second = percent;
    ok = Save();
    if (!ok) it->second = before;
  }
  Queue(std::move(callback), ok);
  return ok;
}

bool Achievements::ShowAchievementsUI() {
  if (!RequireActive("ShowAchievementsUI")) return false;
  for (const auto& [id, percent] : m_progress) {
    Log::Info("Achievements: " + id + " " + FormatDouble(percent) + "%");
  }
  return true;
}

bool Achievements::LoadFriends(Callback callback) {
  if (!RequireActive("LoadFriends")) {
    Queue(std::move(callback), false);
    return false;
  }
  m_friends.clear();
  Queue(std::move(callback), true);
  return true;
}

std::optional<double> Achievements::Progress(std::string_view id) const {
  const auto it = m_progress.find(id);
  if (it == m_progress.end()) return std::nullopt;
  return it->second;
}

void Achievements::Pump() {
  if (m_pending.empty()) return;
  // The swap leaves m_pending free for callbacks that queue more; without it they would grow the
  // vector being iterated.
  m_delivering.swap(m_pending);
  for (auto& [callback, success] : m_delivering) callback(success);
  m_delivering.clear();
}

void Achievements::ResetForTests() {
  m_active = false;
  m_localUser = {};
  m_friends.clear();
  m_progress.clear();
  m_pending.clear();
}

bool Achievements::Save() const {
  json::Json progress = json::Json::object();
  for (const auto& [id, percent] : m_progress) progress[id] = percent;
  json::Json root = json::Json::object();
  root["progress"] = std::move(progress);
  return Files::WriteAllText(STORE_FILE, json::Write(root, STORE_FILE));
}

}  // namespace engine::platform
