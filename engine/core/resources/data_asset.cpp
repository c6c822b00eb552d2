/*
 * Turns a JSON data file into a registered asset object. DataAsset::Kind describes the file type
 * to the resource cache, which calls LoadDataAsset through it. The loader parses the text, finds
 * the named type in the registry, creates an instance and lets that type's field function fill it
 * from a JSON reader.
 */
#include "engine/core/resources/data_asset.h"

#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"

namespace engine {

namespace {

// {"type": "LevelDatabase", "fields": { ... }}. Unknown types and invalid JSON give nothing; field
// problems are logged and leave those fields at their defaults.
std::shared_ptr<Asset> LoadDataAsset(const std::filesystem::path& file, const std::string& path,
                                     ResourceCache& cache) {
  FieldReadContext ctx("data/" + path, cache.Registry(), &cache);
  const std::optional<std::string> text = ReadAssetFile(file, path);
  if (!text) return nullptr;
  std::optional<nlohmann::json> json = ParseJsonText(*text, ctx);
  if (!json) return nullptr;
  if (!json->is_object()) {
    ctx.FailFile("expected an object {\"type\": ..., \"fields\": {...}}, got " + JsonSnippet(*json));
    return nullptr;
  }
  const TypeRegistry* registry = ctx.Registry();
  const auto type = json->find("type");
  const DataAssetType* assetType = nullptr;
  {
    FieldReadContext::Scope scope(ctx, "type");
    if (type == json->end() || !type->is_string()) {
      ctx.Fail("expected the name of a registered data asset type, got " +
               (type == json->end() ? std::string("nothing") : JsonSnippet(*type)));
      return nullptr;
    }
    assetType = registry != nullptr ? registry->FindDataAsset(type->get<std::string>()) : nullptr;
    if (assetType == nullptr) {
      ctx.Fail("unknown data asset type " + JsonSnippet(*type));
      return nullptr;
    }
  }
  // From here on problems are only reported and the asset is still returned: "fields": [] gives an
  // object with its defaults.
  std::shared_ptr<DataAsset> asset = assetType->create();
  for (auto it = json->begin(); it != json->end(); ++it) {
    if (it.key() == "type") continue;
    FieldReadContext::Scope scope(ctx, it.key());
    if (it.key() != "fields") {
      ctx.Warn("unknown member; ignored");
      continue;
    }
    if (!it->is_object()) {
      ctx.Fail("expected an object, got " + JsonSnippet(*it));
      continue;
    }
    // A type registered without a field function accepts the object unread.
    if (assetType->fields == nullptr) continue;
    JsonFieldReader reader(*it, ctx);
    assetType->fields(*asset, reader);
    reader.Finish();
  }
  return asset;
}

}  // namespace

const AssetType& DataAsset::Kind() {
  // The cache compares types by address, so this must stay one static object. Subclasses inherit
  // Kind and share it, so a file has one entry whichever subclass asks.
  static const AssetType type{"data asset", {".json"}, &LoadDataAsset};
  return type;
}

}  // namespace engine
