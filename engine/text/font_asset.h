#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/resources/asset.h"

namespace engine {

/// A TrueType font file under data/resources/Fonts/ (".ttf", ".otf"), loaded by resource path
/// ("Fonts/Title") or named by a field ("resources/Fonts/Title.ttf"). The FontService opens it at each
/// raster size asked for.
class FontAsset final : public Asset {
public:
  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();

  /// A font asset over a file outside the content folder (the system's default font).
  static std::shared_ptr<FontAsset> FromFile(std::filesystem::path file);

  /// Where the file is on disk.
  const std::filesystem::path& File() const { return m_file; }

private:
  std::filesystem::path m_file;
};

}  // namespace engine
