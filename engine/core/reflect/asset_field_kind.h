#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_kind.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/util/type_name.h"

// Asset fields: the file's path relative to data/, with its extension ("templates/fx/Dust.json",
// "resources/Audio/Jump.wav", "assets/levels.json"), or null. They load through the same cache as
// Resources::Load. A missing file, or one that is not a T, is an error and leaves the field empty.

namespace engine {

namespace detail {
/// The asset at the path `j` names, of `type`; reports through `ctx` and gives null when it cannot.
std::shared_ptr<Asset> ReadAssetRef(const nlohmann::json& j, const AssetType& type, bool& isNull,
                                    FieldReadContext& ctx);
void ReportWrongAssetType(const Asset& asset, std::string_view wanted, FieldReadContext& ctx);
}  // namespace detail

template <class T>
struct FieldTraits<AssetRef<T>> {
  static bool Read(const nlohmann::json& j, AssetRef<T>& v, FieldReadContext& ctx) {
    bool isNull = false;
    std::shared_ptr<Asset> asset = detail::ReadAssetRef(j, T::Kind(), isNull, ctx);
    if (isNull) {
      v.Reset();
      return true;
    }
    if (asset == nullptr) {
      v.Reset();
      return false;
    }
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
    if (typed == nullptr) {
      detail::ReportWrongAssetType(*asset, SimpleTypeName<T>(), ctx);
      v.Reset();
      return false;
    }
    v = AssetRef<T>(std::move(typed));
    return true;
  }
  static nlohmann::json Write(const AssetRef<T>& v, FieldWriteContext&) {
    return v ? nlohmann::json(v.Path()) : nlohmann::json(nullptr);
  }
  static void Copy(const AssetRef<T>& from, AssetRef<T>& to, FieldCopyContext&) { to = from; }
};

}  // namespace engine
