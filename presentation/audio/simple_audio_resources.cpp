/*
 * Serves audio clips by name out of one map that all three methods share. A request that misses
 * the map loads the clip from the resource folder and stores it beside its path, and the unloading
 * methods later hand that stored path to the engine. A clip that was never cached here is
 * therefore not unloaded here either.
 */
#include "presentation/audio/simple_audio_resources.h"

#include "engine/core/log/log.h"
#include "engine/core/util/ascii_lower.h"

namespace game {
namespace {

constexpr const char* EMPTY_NAME = "Clip name is null or empty";

}  // namespace

engine::AudioClip SimpleAudioResources::GetClip(std::string_view name) {
  if (name.empty()) {
    engine::Log::Warning(EMPTY_NAME);
    return {};
  }
  const std::string key = engine::AsciiLower(name);
  if (auto it = m_clipsByName.find(key); it != m_clipsByName.end()) return it->second.clip;
  std::string path = resourceRoot + "/" + std::string(name);
  engine::AudioClip clip = engine::AudioClip::Load(path);
  // Only a clip that loaded is cached, so a name that failed is tried again at the next request.
  // The key is lower-cased but the path keeps the spelling of the request: "Boom" is stored under
  // "boom" with a path ending in "/Boom".
  if (clip) m_clipsByName.emplace(key, Entry{clip, std::move(path)});
  return clip;
}

bool SimpleAudioResources::UnloadClip(std::string_view name) {
  if (name.empty()) {
    engine::Log::Warning(EMPTY_NAME);
    return false;
  }
  auto it = m_clipsByName.find(engine::AsciiLower(name));
  if (it == m_clipsByName.end()) return false;
  // Copied before the erase, which destroys the entry that owns the string.
  const std::string path = it->second.path;
  m_clipsByName.erase(it);
  engine::AudioClip::Unload(path);
  return true;
}

void SimpleAudioResources::UnloadAll() {
  for (const auto& [key, entry] : m_clipsByName) engine::AudioClip::Unload(entry.path);
  m_clipsByName.clear();
}

}  // namespace game
