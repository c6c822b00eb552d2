#pragma once

#include <string>
#include <string_view>

#include "engine/core/resources/asset.h"
#include "engine/render/material.h"

namespace engine {

/// A material file, data/resources/Materials/NAME.json: {"shader": "...", "colors": {}, "floats": {},
/// "vectors": {}, "textures": {"_MainTex": "resources/Textures/x.png"}, "offsets": {}, "scales": {}}.
/// The cache keeps one per file, so every renderer naming the file shares its one Material.
class MaterialAsset final : public Asset {
public:
  MaterialAsset() = default;
  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();

  /// Reads a material's JSON. Problems are logged naming `source` and the key; the material keeps what
  /// could be read (the default shader when the shader is unknown).
  static MaterialRef Parse(std::string_view text, const std::string& source);

  MaterialRef material;
};

}  // namespace engine
