#pragma once

#include <map>
#include <string>

#include "presentation/audio/audio_resources.h"

namespace game {

/// Loads clips from a resource folder by name and caches them by lower-cased name, so one clip asked
/// for in two letter cases is loaded once.
class SimpleAudioResources final : public AudioResources {
public:
  explicit SimpleAudioResources(std::string resourceRoot) : resourceRoot(std::move(resourceRoot)) {}

  engine::AudioClip GetClip(std::string_view name) override;
  bool UnloadClip(std::string_view name) override;
  void UnloadAll() override;

  const std::string resourceRoot;

private:
  struct Entry {
    engine::AudioClip clip;
    std::string path;   // the resource path it was loaded by, to unload it by
  };
  std::map<std::string, Entry, std::less<>> m_clipsByName;   // lower-cased name
};

}  // namespace game
