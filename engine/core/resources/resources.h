#pragma once

#include <string_view>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/binary_asset.h"
#include "engine/core/resources/data_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/resources/text_asset.h"

namespace engine {

/// Assets by resource path, for the current Engine: paths are relative to data/resources/ and carry no
/// extension ("Panels/" + name, "Audio/Jump", "LoadingScreen"); each asset class tries its extensions in
/// order. A missing path gives an empty handle and a warning naming the path and type.
///
///   engine::AssetRef<engine::TextAsset> table = engine::Resources::Load<engine::TextAsset>("Tables/levels");
///
/// Loads through Resources and asset fields of components share one cache (see ResourceCache).
class Resources {
public:
  template <class T>
  static AssetRef<T> Load(std::string_view path) {
    ResourceCache* cache = Cache();
    return cache != nullptr ? cache->Load<T>(path) : AssetRef<T>();
  }
  static AssetRef<TextAsset> LoadText(std::string_view path) { return Load<TextAsset>(path); }

  /// Drops `asset` from the cache (holders keep it); false when it was not cached.
  static bool Unload(const Asset& asset);
  /// Frees every asset nobody holds; the number freed.
  static int UnloadUnused();
  /// Every loaded asset of class T (by dynamic type), in load order.
  template <class T>
  static std::vector<AssetRef<T>> LoadedOf() {
    ResourceCache* cache = Cache();
    return cache != nullptr ? cache->LoadedOf<T>() : std::vector<AssetRef<T>>();
  }

private:
  /// The current Engine's cache; logs an error when there is none.
  static ResourceCache* Cache();
};

}  // namespace engine
