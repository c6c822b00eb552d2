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

namespace engine {

/// A handle to a decoded sound clip. Cheap to copy; an empty handle is "no clip" and reads as
/// false. Clips are loaded by resource path ("Audio/Jump"), decoded whole and cached per path;
/// every voice that plays a clip holds it, so unloading never cuts a sound off.
class AudioClip {
public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const ClipData> data) : m_data(std::move(data)) {}

  /// Loads "Audio/NAME" (or "resources/Audio/NAME.ogg", as asset references write it) from the
  /// resource folder: NAME.ogg, else NAME.wav. Cached per path. A missing or undecodable file
  /// gives an empty handle and one warning naming the path.
  static AudioClip Load(std::string_view resourcePath);
  /// Decodes a clip from bytes received at run time (web responses); never cached.
  static AudioClip FromBytes(std::string_view name, std::span<const std::uint8_t> bytes);
  /// Decodes the file at `file`; `path` is what the clip is known by. Not cached.
  static AudioClip LoadFile(const std::filesystem::path& file, std::string_view path);
  /// Every clip alive now: cached, or still held by a handle or a voice.
  static std::vector<AudioClip> AllLoaded();
  /// Drops the cache entry of a path; true when there was one. Holders keep their clip.
  static bool Unload(std::string_view resourcePath);
  /// Drops every cache entry.
  static void UnloadAll();
  /// The folder resource paths are read from (data/resources by default).
  static void SetResourceRoot(std::filesystem::path root);
  static const std::filesystem::path& ResourceRoot();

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

private:
  std::shared_ptr<const ClipData> m_data;
};

}  // namespace engine
