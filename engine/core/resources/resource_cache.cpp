/*
 * Loads content files into a list of entries keyed by asset type and data path, and hands out
 * shared pointers to them. A request is normalised, looked up among the entries, then resolved to
 * a file and passed to LoadEntry, which runs the type's load function and records the result. That
 * function receives the cache, so loads can nest, and the order of entries follows from this.
 * Entries leave by explicit unloading, by a sweep of unused ones or with the cache.
 */
#include "engine/core/resources/resource_cache.h"

#include <algorithm>
#include <system_error>

#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/type_registry.h"

namespace engine {

namespace {

std::string JoinExtensions(const AssetType& type) {
  std::string out;
  for (std::string_view e : type.extensions) {
    if (!out.empty()) out += ", ";
    out += e;
  }
  return out;
}

bool IsRegularFile(const std::filesystem::path& file) {
  // The error_code overload makes an unreadable path count as absent instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

void Asset::SetPath(std::string path) {
  m_path = std::move(path);
  const std::size_t slash = m_path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = m_path.rfind('.');
  // "templates/fx/Dust.json" has start 13 and dot 17, giving "Dust". A dot before start belongs to
  // a folder name, so "a.b/Dust" keeps the whole "Dust".
  m_name = m_path.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
}

ResourceCache::ResourceCache(std::filesystem::path contentRoot) : m_root(std::move(contentRoot)) {
  // The hook is made only here: a cache built before any engine is current does not sweep on scene
  // loads.
  if (Engine* engine = Engine::CurrentOrNull())
    m_sceneLoads = engine->Scenes().singleLoadStarting.Connect([this](bool unloadUnused) {
      if (unloadUnused) UnloadUnused();
    });
}

ResourceCache* ResourceCache::Current() {
  if (s_current != nullptr) return s_current;
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? &engine->Service<ResourceCache>() : nullptr;
}

std::filesystem::path ResourceCache::BuildGeneratedRoot() {
#ifdef QUIB_GENERATED_RESOURCES_DIR
  return std::filesystem::path(QUIB_GENERATED_RESOURCES_DIR);
#else
  return {};
#endif
}

std::filesystem::path ResourceCache::ContentRoot() const {
  if (!m_root.empty()) return m_root;
  // With neither a root nor an engine the result is empty, and paths joined to it are relative to
  // the working directory.
  return Engine::CurrentOrNull() != nullptr ? std::filesystem::path(Application::contentPath())
                                            : std::filesystem::path();
}

ResourceCache::~ResourceCache() {
  if (s_current == this) s_current = nullptr;
  // Later entries may hold earlier ones (a template holding the text assets its fields name): drop them
  // newest first so each asset dies after everything that points at it.
  while (!m_entries.empty()) m_entries.pop_back();
}

const TypeRegistry* ResourceCache::Registry() const {
  return m_registry != nullptr ? m_registry : TypeRegistry::Current();
}

// Splits at '/' and rebuilds from the kept parts: "a/../b//c" gives "b/c". A path that cancels
// out, such as "a/..", also comes back empty, which callers treat as invalid.
std::string ResourceCache::NormalisePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return {};
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return {};   // would leave the content folder
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (std::string_view p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

std::shared_ptr<Asset> ResourceCache::Find(const AssetType& type, std::string_view dataPath) const {
  for (const Entry& e : m_entries)
    if (e.type == &type && e.path == dataPath) return e.asset;
  return nullptr;
}

std::shared_ptr<Asset> ResourceCache::LoadResource(const AssetType& type, std::string_view resourcePath,
                                                   std::string_view label) {
  const std::string path = NormalisePath(resourcePath);
  if (path.empty()) {
    Log::Warning("Resources.Load<" + std::string(label) + ">: '" + std::string(resourcePath) +
                 "' is not a resource path; nothing loaded");
    return nullptr;
  }
  // Every extension is checked in the cache before the disk, so a loaded .jpg still answers after
  // a .png of the same name appears.
  for (std::string_view extension : type.extensions)
    if (std::shared_ptr<Asset> cached = Find(type, "resources/" + path + std::string(extension))) return cached;
  // What the build generates at every build comes first, so a stale copy left in data/ never shadows it;
  // authored content fills in the rest. A generated file is cached under the same data path, so both ways
  // of asking meet in one entry.
  if (!m_generatedRoot.empty()) {
    // All extensions are tried here before data/resources/, so a generated .txt wins over an
    // authored .json. The first file found settles the request: if it fails to load, no other is
    // tried.
    for (std::string_view extension : type.extensions) {
      const std::filesystem::path file = m_generatedRoot / (path + std::string(extension));
      if (IsRegularFile(file)) return LoadEntry(type, "resources/" + path + std::string(extension), file);
    }
  }
  for (std::string_view extension : type.extensions) {
    const std::string dataPath = "resources/" + path + std::string(extension);
    const std::filesystem::path file = ContentRoot() / dataPath;
    if (IsRegularFile(file)) return LoadEntry(type, dataPath, file);
  }
  Log::Warning("Resources.Load<" + std::string(label) + ">: nothing at '" + path + "' in data/resources (tried " +
               JoinExtensions(type) + ")");
  return nullptr;
}

std::shared_ptr<Asset> ResourceCache::LoadDataFile(const AssetType& type, std::string_view dataPath,
                                                   std::string_view label) {
  const std::string path = NormalisePath(dataPath);
  if (path.empty()) {
    Log::Error("Resources: '" + std::string(dataPath) + "' is not a path inside data/; no " + std::string(label) +
               " loaded");
    return nullptr;
  }
  if (std::shared_ptr<Asset> cached = Find(type, path)) return cached;
  if (!IsRegularFile(ContentRoot() / path)) {
    Log::Error("Resources: no file 'data/" + path + "' for a " + std::string(label));
    return nullptr;
  }
  return LoadEntry(type, path, ContentRoot() / path);
}

std::shared_ptr<Asset> ResourceCache::LoadEntry(const AssetType& type, const std::string& dataPath,
                                                const std::filesystem::path& file) {
  // A load function may come back here for nested assets. If A names B and B names A, the list
  // holds A and B when A is asked for again, and that inner request gets null instead of recursing
  // without end.
  if (std::find(m_loading.begin(), m_loading.end(), dataPath) != m_loading.end()) {
    Log::Error("data/" + dataPath + ": contains itself (through nested templates or asset fields); not loaded");
    return nullptr;
  }
  m_loading.push_back(dataPath);
  std::shared_ptr<Asset> asset = type.load(file, dataPath, *this);
  m_loading.pop_back();
  if (asset == nullptr) return nullptr;
  asset->SetPath(dataPath);
  // Added only after the load returns, so assets loaded on the way stand before the one that
  // needed them. Failures are not recorded, and the next request reads the file again.
  m_entries.push_back({&type, dataPath, asset});
  return asset;
}

void ResourceCache::WrongType(const Asset& asset, std::string_view path, std::string_view label) {
  Log::Error("Resources: '" + std::string(path) + "' is a " + SimpleTypeNameOf(asset) + ", not a " +
             std::string(label));
}

bool ResourceCache::Unload(const Asset& asset) {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    if (it->asset.get() == &asset) {
      // This may destroy the asset, so a caller without its own handle must not use the reference
      // afterwards.
      m_entries.erase(it);
      return true;
    }
  return false;
}

int ResourceCache::UnloadUnused() {
  int dropped = 0;
  bool again = true;
  while (again) {
    again = false;
    // Newest first: an unused template frees what its fields held in the same sweep.
    for (std::size_t i = m_entries.size(); i-- > 0;) {
      // A count of 1 is the cache's own pointer. With text X and then template T holding it, T
      // goes first, X falls from 2 to 1 and goes in the same sweep. If the holder stands earlier
      // in the list, the next sweep frees what it held. Assets holding each other are never
      // dropped.
      if (m_entries[i].asset.use_count() != 1) continue;
      // Erasing shifts only entries already visited, so the downward index stays right.
      m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
      ++dropped;
      again = true;
    }
  }
  return dropped;
}

void ResourceCache::UnloadAll() {
  while (!m_entries.empty()) m_entries.pop_back();
}

}  // namespace engine
