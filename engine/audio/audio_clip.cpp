/*
 * Turns sound files, cached assets and raw bytes into decoded clips. Clips loaded by resource path
 * go through the resource cache, and their decoded data is stored on the asset so later loads
 * share it; LoadFile and FromBytes decode anew on each call. Either way the new data is tracked by
 * weak pointer, which lets AllLoaded list what is still alive without keeping it alive. Failures
 * are logged and come back as an empty clip, not an exception.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "engine/core/log/log.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/resources/resources.h"

namespace engine {
namespace {

/// Every clip decoded, for AllLoaded; expired entries are dropped as new clips come.
std::vector<std::weak_ptr<const ClipData>>& Alive() {
  static std::vector<std::weak_ptr<const ClipData>> alive;
  return alive;
}

void Track(const std::shared_ptr<const ClipData>& clip) {
  auto& alive = Alive();
  std::erase_if(alive, [](const auto& w) { return w.expired(); });
  alive.push_back(clip);
}

std::string StemOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path);
}

bool HasExtension(std::string_view path) {
  const std::size_t dot = path.find_last_of('.');
  // The last dot must come after the last slash: "a.b/c" has no extension, "a/b.c" has one.
  return dot != std::string_view::npos && path.find('/', dot) == std::string_view::npos;
}

/// The cached asset a path names, loading it when needed. The cache warns about a missing file.
AssetRef<SoundClipAsset> LoadAsset(std::string_view path) {
  ResourceCache* cache = ResourceCache::Current();
  if (cache == nullptr) {
    Log::Warning("no sound clip at '" + std::string(path) + "': no engine is running");
    return {};
  }
  // "resources/Audio/Jump.wav" names an exact file, while "Audio/Jump" goes to Load, as does a
  // "resources/" path without an extension.
  if (path.starts_with("resources/") && HasExtension(path)) return cache->LoadFile<SoundClipAsset>(path);
  return cache->Load<SoundClipAsset>(path);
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

AudioClip AudioClip::Decode(const AssetRef<SoundClipAsset>& asset, std::string& why) {
  if (!asset) return {};
  if (!asset->Decoded()) {
    std::shared_ptr<ClipData> clip =
        DecodeClip(asset->Bytes().data(), asset->Bytes().size(), asset->Name(), asset->Path(), why);
    // Nothing is stored on failure, so the next request for this asset tries to decode again.
    if (!clip) return {};
    // Must come before the next line, which moves the pointer away.
    Track(clip);
    asset->SetDecoded(std::shared_ptr<void>(std::move(clip)));
  }
  // The asset holds its decoded data as a void pointer, so this cast relies on the slot holding
  // the ClipData that SetDecoded was given above.
  return AudioClip(std::static_pointer_cast<const ClipData>(asset->Decoded()), asset);
}

AudioClip AudioClip::FromAsset(const AssetRef<SoundClipAsset>& asset) {
  std::string why;
  AudioClip clip = Decode(asset, why);
  // A null asset gets no warning here, because LoadAsset or the cache has already reported it.
  if (asset && !clip) Log::Warning("sound clip '" + asset->SourceName() + "' does not decode: " + why);
  return clip;
}

AudioClip AudioClip::Load(std::string_view path) { return FromAsset(LoadAsset(path)); }

AudioClip AudioClip::LoadFile(const std::filesystem::path& file, std::string_view path) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("no sound clip at '" + std::string(path) + "' (" + file.string() + ")");
    return {};
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  std::shared_ptr<ClipData> clip = DecodeClip(bytes.data(), bytes.size(), file.stem().string(), std::string(path), why);
  if (!clip) {
    Log::Warning("sound clip '" + std::string(path) + "' (" + file.string() + ") does not decode: " + why);
    return {};
  }
  Track(clip);
  // Built without an asset, unlike the clips from Decode, so Unload cannot find this one through
  // the cache.
  return AudioClip(std::move(clip));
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
  auto& alive = Alive();
  std::erase_if(alive, [](const auto& w) { return w.expired(); });
  for (const auto& weak : alive) {
    // The lock gives each returned clip shared ownership, so the data outlives its other holders
    // while the list is in use.
    if (auto clip = weak.lock()) clips.emplace_back(std::move(clip));
  }
  return clips;
}

bool AudioClip::Unload(std::string_view path) {
  ResourceCache* cache = ResourceCache::Current();
  if (cache == nullptr) return false;
  for (const AssetRef<SoundClipAsset>& asset : cache->LoadedOf<SoundClipAsset>()) {
    const std::string& p = asset->Path();   // "resources/Audio/Jump.wav"
    // Accepts the full path or the short form: for "resources/Audio/Jump.wav" the last dot is at
    // 20, so substr(10, 10) yields "Audio/Jump". The size and extension tests keep that
    // subtraction from going below zero.
    const bool same = p == path || (p.starts_with("resources/") && p.size() > 10 && HasExtension(p) &&
                                    std::string_view(p).substr(10, p.find_last_of('.') - 10) == path);
    // Stops at the first match, so when two files differ only in extension, the short form unloads
    // just one of them.
    if (same) return cache->Unload(*asset);
  }
  return false;
}

}  // namespace engine
