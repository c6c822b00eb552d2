/*
 * Turns a JSON value into a loaded asset, trying the cache first and the disk second. Each failure
 * is reported through ctx and returns null, so isNull is what tells a deliberate JSON null from an
 * error. The header's FieldTraits then casts the result to the wanted class and calls
 * ReportWrongAssetType when that fails.
 */
#include "engine/core/reflect/asset_field_kind.h"

#include <filesystem>
#include <system_error>

#include "engine/core/reflect/json_text.h"
#include "engine/core/resources/resource_cache.h"

namespace engine::detail {

std::shared_ptr<Asset> ReadAssetRef(const nlohmann::json& j, const AssetType& type, bool& isNull,
                                    FieldReadContext& ctx) {
  isNull = j.is_null();
  if (isNull) return nullptr;
  // A value that is not a string becomes an empty path, so it shares the error below.
  const std::string path = j.is_string() ? ResourceCache::NormalisePath(j.get_ref<const std::string&>()) : "";
  if (path.empty()) {
    ctx.Fail("expected an asset path inside data/ (or null), got " + JsonSnippet(j));
    return nullptr;
  }
  ResourceCache* cache = ctx.Assets();
  if (cache == nullptr) {
    ctx.Fail("unresolved reference: no resource cache to load \"" + path + "\" from");
    return nullptr;
  }
  if (std::shared_ptr<Asset> cached = cache->Find(type, path)) return cached;
  std::error_code ec;
  // The error_code overload makes a failed file query return false instead of throwing.
  if (!std::filesystem::is_regular_file(cache->ContentRoot() / path, ec)) {
    ctx.Fail("unresolved reference: no asset file \"" + path + "\"");
    return nullptr;
  }
  std::shared_ptr<Asset> asset = cache->LoadDataFile(type, path, type.name);
  if (asset == nullptr) ctx.Fail("unresolved reference: \"" + path + "\" could not be loaded");
  return asset;
}

void ReportWrongAssetType(const Asset& asset, std::string_view wanted, FieldReadContext& ctx) {
  ctx.Fail("\"" + asset.Path() + "\" is a " + SimpleTypeNameOf(asset) + ", not a " + std::string(wanted));
}

}  // namespace engine::detail
