/*
 * Turns the JSON value of an authored field into a shared material, texture or sprite. PathOf
 * sorts the value first: null empties the field and succeeds, a string goes on to its own lookup,
 * and anything else fails before the field is touched. A lookup that finds nothing reports through
 * ctx, leaves the field empty and returns false.
 */
#include "engine/render/render_field_kinds.h"

#include "engine/core/resources/binary_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/render/material_asset.h"

namespace engine::detail {
namespace {

// Null, or a data path string; false (reported) for anything else.
bool PathOf(const nlohmann::json& j, std::string& path, bool& isNull, FieldReadContext& ctx) {
  isNull = j.is_null();
  if (isNull) return true;
  if (!j.is_string()) {
    ctx.Fail("expected a file path or null");
    return false;
  }
  path = j.get<std::string>();
  return true;
}

}  // namespace

bool ReadMaterialRef(const nlohmann::json& j, MaterialRef& v, FieldReadContext& ctx) {
  std::string path;
  bool isNull = false;
  if (!PathOf(j, path, isNull, ctx)) return false;
  if (isNull) { v.reset(); return true; }
  ResourceCache* cache = ctx.Assets();
  // Without a cache the asset stays null, and the cast gives null for an asset of another type;
  // both end in the same error below.
  std::shared_ptr<Asset> asset = cache != nullptr ? cache->LoadDataFile(MaterialAsset::Kind(), path, "material") : nullptr;
  auto material = std::dynamic_pointer_cast<MaterialAsset>(asset);
  if (material == nullptr) {
    ctx.Fail("material \"" + path + "\" not found; none used");
    v.reset();
    return false;
  }
  v = material->material;
  return true;
}

bool ReadTextureRef(const nlohmann::json& j, TextureRef& v, FieldReadContext& ctx) {
  std::string path;
  bool isNull = false;
  if (!PathOf(j, path, isNull, ctx)) return false;
  if (isNull) { v.reset(); return true; }
  // Assigned before the check, so a failed load also drops the reference the field held before.
  v = Texture::LoadFile(path);
  if (v == nullptr) {
    ctx.Fail("texture \"" + path + "\" not found; none used");
    return false;
  }
  return true;
}

bool ReadSpriteRef(const nlohmann::json& j, SpriteRef& v, FieldReadContext& ctx) {
  std::string path;
  bool isNull = false;
  if (!PathOf(j, path, isNull, ctx)) return false;
  if (isNull) { v.reset(); return true; }
  v = Sprite::Find(path);
  if (v == nullptr) {
    ctx.Fail("sprite \"" + path + "\" not found; the renderer shows its placeholder");
    return false;
  }
  return true;
}

}  // namespace engine::detail
