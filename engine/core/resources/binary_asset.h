#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/resources/asset.h"

namespace engine {

/// A file kept as its bytes, for a library to decode: textures (engine/render) and sound clips
/// (engine/audio). The decoder keeps what it made in Decoded(), so every holder of the asset shares it.
class BinaryAsset : public Asset {
public:
  explicit BinaryAsset(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

  /// What a decoding library attached; null until then.
  const std::shared_ptr<void>& Decoded() const { return m_decoded; }
  void SetDecoded(std::shared_ptr<void> decoded) { m_decoded = std::move(decoded); }

private:
  std::vector<std::uint8_t> m_bytes;
  std::shared_ptr<void> m_decoded;
};

/// An image file: .png, .jpg, .jpeg, .tga, .bmp.
class TextureAsset final : public BinaryAsset {
public:
  using BinaryAsset::BinaryAsset;
  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();
};

/// A sound file: .wav, .ogg, .mp3.
class SoundClipAsset final : public BinaryAsset {
public:
  using BinaryAsset::BinaryAsset;
  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();
};

}  // namespace engine
