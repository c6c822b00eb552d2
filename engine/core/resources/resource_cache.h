#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/resources/asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/signal.h"

namespace engine {

class TypeRegistry;

/// Every asset loaded from the content folder, one entry per file and asset class. Resource paths
/// (Resources::Load, relative to data/resources/, no extension) and field references (relative to data/,
/// with the extension) meet in the same entries, so a clip loaded by both ways is loaded once.
/// Resource paths are looked for first in the generated root, the folder where the build writes files it
/// makes at every build (the build manifest), never committed; then in data/resources/.
/// One per Engine; Resources reaches the current one.
class ResourceCache {
public:
  /// `contentRoot` is the data/ folder; empty means Application::contentPath() at each load. A cache made
  /// while an Engine is current frees unused assets before each of its non-additive scene loads (unless
  /// the load asks not to).
  explicit ResourceCache(std::filesystem::path contentRoot = {});
  ~ResourceCache();
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  std::filesystem::path ContentRoot() const;
  void SetContentRoot(std::filesystem::path root) { m_root = std::move(root); }

  /// The folder searched after data/resources/ for resource paths: the one the build set, unless
  /// replaced; empty means none.
  const std::filesystem::path& GeneratedRoot() const { return m_generatedRoot; }
  void SetGeneratedRoot(std::filesystem::path root) { m_generatedRoot = std::move(root); }
  /// The generated root the build compiled in (empty when it set none).
  static std::filesystem::path BuildGeneratedRoot();

  /// The registry data assets and templates are built with; null means TypeRegistry::Current().
  void SetRegistry(const TypeRegistry* registry) { m_registry = registry; }
  const TypeRegistry* Registry() const;

  /// Loads "<generated root>/<resourcePath><ext>" for the first of T's extensions that exists
  /// (case-sensitive), else "resources/<resourcePath><ext>" likewise. Null, with a warning naming the path and type,
  /// when none does or the file cannot be read as a T.
  template <class T>
  AssetRef<T> Load(std::string_view resourcePath) {
    return AssetRef<T>(Cast<T>(LoadResource(T::Kind(), resourcePath, TypeLabel<T>()), resourcePath));
  }
  /// Loads the file at `dataPath` (relative to data/, with its extension: "templates/fx/Dust.json").
  /// Null, with an error, when it is missing or not a T.
  template <class T>
  AssetRef<T> LoadFile(std::string_view dataPath) {
    return AssetRef<T>(Cast<T>(LoadDataFile(T::Kind(), dataPath, TypeLabel<T>()), dataPath));
  }

  /// The untyped forms. `label` names the wanted type in log lines.
  std::shared_ptr<Asset> LoadResource(const AssetType& type, std::string_view resourcePath, std::string_view label);
  std::shared_ptr<Asset> LoadDataFile(const AssetType& type, std::string_view dataPath, std::string_view label);
  /// The cached entry for a file, without loading; null when it is not loaded.
  std::shared_ptr<Asset> Find(const AssetType& type, std::string_view dataPath) const;

  /// Drops the cache entry of `asset`; holders keep their copy, and the next load reads the file again.
  /// False when it was not cached.
  bool Unload(const Asset& asset);
  /// Drops every entry nobody else holds (repeating while that frees more, since assets hold assets).
  /// Returns how many were dropped.
  int UnloadUnused();
  /// Drops every entry.
  void UnloadAll();

  /// Every loaded asset of class T (by dynamic type), in load order.
  template <class T>
  std::vector<AssetRef<T>> LoadedOf() const {
    std::vector<AssetRef<T>> out;
    for (const Entry& e : m_entries)
      if (auto t = std::dynamic_pointer_cast<T>(e.asset)) out.emplace_back(std::move(t));
    return out;
  }
  std::size_t Count() const { return m_entries.size(); }

  /// Normalises a content-relative path ("a/./b" gives "a/b"); empty when it is absolute, empty, or
  /// climbs out of the content folder.
  static std::string NormalisePath(std::string_view path);

  /// The cache set with SetCurrent, else the current Engine's (made on first use); null without either.
  static ResourceCache* Current();
  static void SetCurrent(ResourceCache* cache) { s_current = cache; }

private:
  struct Entry {
    const AssetType* type;
    std::string path;
    std::shared_ptr<Asset> asset;
  };

  template <class T>
  static std::string_view TypeLabel();
  template <class T>
  static std::shared_ptr<T> Cast(std::shared_ptr<Asset> asset, std::string_view path) {
    if (asset == nullptr) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (typed == nullptr) WrongType(*asset, path, TypeLabel<T>());
    return typed;
  }
  static void WrongType(const Asset& asset, std::string_view path, std::string_view label);
  /// Loads `file`, known in the cache as `dataPath`.
  std::shared_ptr<Asset> LoadEntry(const AssetType& type, const std::string& dataPath,
                                   const std::filesystem::path& file);

  std::filesystem::path m_root;
  std::filesystem::path m_generatedRoot = BuildGeneratedRoot();
  const TypeRegistry* m_registry = nullptr;
  std::vector<Entry> m_entries;   // load order; small enough for a linear scan
  std::vector<std::string> m_loading;   // files being loaded now, to refuse a template that nests itself
  ScopedConnection m_sceneLoads;
  static inline ResourceCache* s_current = nullptr;
};

}  // namespace engine

#include "engine/core/util/type_name.h"

template <class T>
std::string_view engine::ResourceCache::TypeLabel() {
  return SimpleTypeName<T>();
}
