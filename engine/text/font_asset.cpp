/*
 * Makes font assets that hold nothing but a path. Loading checks that the file exists and leaves
 * its contents unread, so a damaged font still loads here and fails only when FontService opens a
 * face from it.
 */
#include "engine/text/font_asset.h"

#include <system_error>

#include "engine/core/log/log.h"
#include "engine/core/resources/resource_cache.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadFontFile(const std::filesystem::path& file, const std::string& path, ResourceCache&) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Log::Error("data/" + path + ": not a font file");
    return nullptr;
  }
  return FontAsset::FromFile(file);
}

}  // namespace

const AssetType& FontAsset::Kind() {
  static const AssetType type{"font", {".ttf", ".otf"}, &LoadFontFile};
  return type;
}

std::shared_ptr<FontAsset> FontAsset::FromFile(std::filesystem::path file) {
  auto font = std::make_shared<FontAsset>();
  font->m_file = std::move(file);
  return font;
}

}  // namespace engine
