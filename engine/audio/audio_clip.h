#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_data.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/binary_asset.h"

namespace engine {

/// A handle to a decoded sound clip. Cheap to copy; an empty handle is "no clip" and reads as
/// false. Clips come from the engine's resource cache ("Audio/Jump", or a field's
/// "resources/Audio/Jump.ogg") and are decoded whole once per file: the decoded samples hang on
/// the cached asset, so every holder shares them, and a handle keeps its asset loaded, so
/// unloading never cuts a playing sound off.
class AudioClip {
public:
  AudioClip() = default;
  AudioClip(std::shared_ptr<const ClipData> data, AssetRef<SoundClipAsset> asset = {})
      : m_data(std::move(data)), m_asset(std::move(asset)) {}

  /// Loads a clip by resource path ("Audio/NAME", relative to data/resources, no extension) or
  /// by content path with its extension ("resources/Audio/NAME.ogg"). A missing or undecodable
  /// file gives an empty handle and one warning naming the path.
  static AudioClip Load(std::string_view path);
  /// The clip of a sound asset, decoding it on first use. Empty (with a warning naming the file)
  /// when it does not decode.
  static AudioClip FromAsset(const AssetRef<SoundClipAsset>& asset);
  /// The same without logging: empty, with `why` set, when it does not decode.
  static AudioClip Decode(const AssetRef<SoundClipAsset>& asset, std::string& why);
  /// Decodes a clip from bytes received at run time (web responses); never cached.
  static AudioClip FromBytes(std::string_view name, std::span<const std::uint8_t> bytes);
  /// Decodes the file at `file` outside the resource cache; `path` is what the clip is known by.
  static AudioClip LoadFile(const std::filesystem::path& file, std::string_view path);
  /// Every clip decoded and still alive: cached, or held by a handle or a voice.
  static std::vector<AudioClip> AllLoaded();
  /// Drops the cache entry of a path given as to Load; true when there was one. Holders keep
  /// their clip.
  static bool Unload(std::string_view path);

  explicit operator bool() const { return m_data != nullptr; }
  bool operator==(const AudioClip& other) const { return m_data == other.m_data; }

  /// Name without folder or extension; empty for an empty handle (as every read below gives 0).
  const std::string& name() const;
  const std::string& path() const;
  float length() const { return m_data ? m_data->length : 0.0f; }
  int frequency() const { return m_data ? m_data->frequency : 0; }
  int channels() const { return m_data ? m_data->channels : 0; }
  int samples() const { return m_data ? m_data->samples : 0; }
  const ClipData* Data() const { return m_data.get(); }
  const std::shared_ptr<const ClipData>& Shared() const { return m_data; }
  /// The cached asset behind the clip; empty for clips made from bytes or files.
  const AssetRef<SoundClipAsset>& Asset() const { return m_asset; }

private:
  std::shared_ptr<const ClipData> m_data;
  AssetRef<SoundClipAsset> m_asset;
};

}  // namespace engine

#include "engine/audio/audio_clip_field.h"
