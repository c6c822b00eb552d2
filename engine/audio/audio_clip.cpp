#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "engine/core/log/log.h"

namespace engine {
namespace {

struct ClipRegistry {
  std::map<std::string, std::shared_ptr<const ClipData>, std::less<>> cache;   // by normalised path
  std::vector<std::weak_ptr<const ClipData>> alive;                             // every clip decoded
  std::filesystem::path root = "data/resources";
};

ClipRegistry& Registry() {
  static ClipRegistry registry;
  return registry;
}

void Track(const std::shared_ptr<const ClipData>& clip) {
  auto& alive = Registry().alive;
  std::erase_if(alive, [](const auto& w) { return w.expired(); });
  alive.push_back(clip);
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

/// "resources/Audio/Jump.ogg" and "Audio/Jump" name the same clip: the cache key and the file
/// stem drop the resources folder and the extension.
std::string NormalisePath(std::string_view path) {
  if (path.starts_with("resources/")) path.remove_prefix(10);
  if (EndsWith(path, ".ogg") || EndsWith(path, ".wav")) path.remove_suffix(4);
  return std::string(path);
}

std::string StemOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool ReadAll(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

/// The file behind a normalised path: its .ogg, else its .wav. Resource paths are written by
/// hand in several letter cases, so a miss falls back to a case-blind match in the folder.
std::filesystem::path FindFile(const std::string& normalised) {
  const std::filesystem::path base = Registry().root / normalised;
  for (const char* ext : {".ogg", ".wav"}) {
    std::filesystem::path candidate = base;
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
  };
  const std::filesystem::path folder = base.parent_path();
  const std::string wanted = lower(base.filename().string());
  std::error_code ec;
  for (const char* ext : {".ogg", ".wav"}) {
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::filesystem::path& p = it->path();
      if (lower(p.extension().string()) == ext && lower(p.stem().string()) == wanted) return p;
    }
  }
  return {};
}

}  // namespace

const std::string& AudioClip::name() const {
  static const std::string empty;
  return m_data ? m_data->name : empty;
}

const std::string& AudioClip::path() const {
  static const std::string empty;
  return m_data ? m_data->path : empty;
}

AudioClip AudioClip::LoadFile(const std::filesystem::path& file, std::string_view path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadAll(file, bytes)) {
    Log::Warning("no sound clip at '" + std::string(path) + "' (" + file.string() + ")");
    return {};
  }
  std::string why;
  std::shared_ptr<ClipData> clip =
      DecodeClip(bytes.data(), bytes.size(), file.stem().string(), std::string(path), why);
  if (!clip) {
    Log::Warning("sound clip '" + std::string(path) + "' (" + file.string() + ") does not decode: " + why);
    return {};
  }
  Track(clip);
  return AudioClip(std::move(clip));
}

AudioClip AudioClip::Load(std::string_view resourcePath) {
  const std::string key = NormalisePath(resourcePath);
  ClipRegistry& registry = Registry();
  if (auto it = registry.cache.find(key); it != registry.cache.end()) return AudioClip(it->second);
  const std::filesystem::path file = key.empty() ? std::filesystem::path() : FindFile(key);
  if (file.empty()) {
    Log::Warning("no sound clip at '" + std::string(resourcePath) + "' (looked for " +
                       (registry.root / key).string() + ".ogg and .wav)");
    return {};
  }
  AudioClip clip = LoadFile(file, key);
  if (clip) registry.cache.emplace(key, clip.m_data);
  return clip;
}

AudioClip AudioClip::FromBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
  std::string why;
  std::shared_ptr<ClipData> clip = DecodeClip(bytes.data(), bytes.size(), StemOf(name), std::string(name), why);
  if (!clip) {
    Log::Warning("sound clip '" + std::string(name) + "' received does not decode: " + why);
    return {};
  }
  Track(clip);
  return AudioClip(std::move(clip));
}

std::vector<AudioClip> AudioClip::AllLoaded() {
  std::vector<AudioClip> clips;
  auto& alive = Registry().alive;
  std::erase_if(alive, [](const auto& w) { return w.expired(); });
  for (const auto& weak : alive) {
    if (auto clip = weak.lock()) clips.emplace_back(std::move(clip));
  }
  return clips;
}

bool AudioClip::Unload(std::string_view resourcePath) {
  auto& cache = Registry().cache;
  auto it = cache.find(NormalisePath(resourcePath));
  if (it == cache.end()) return false;
  cache.erase(it);
  return true;
}

void AudioClip::UnloadAll() { Registry().cache.clear(); }

void AudioClip::SetResourceRoot(std::filesystem::path root) { Registry().root = std::move(root); }

const std::filesystem::path& AudioClip::ResourceRoot() { return Registry().root; }

}  // namespace engine
