#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
class FieldReadContext;
class ResourceCache;

/// What the resource cache needs to know about one asset class: its name for log lines, the file
/// extensions a resource path tries (in order), and how a file becomes the asset.
struct AssetType {
  std::string_view name;                       // "text asset", "template", ...
  std::vector<std::string_view> extensions;    // ".json", ".txt", ...
  /// Reads `file`, whose content-relative path is `path`, into a new asset. Problems are logged by the
  /// loader, naming the file; null means nothing usable was read. The cache sets the asset's path.
  std::shared_ptr<Asset> (*load)(const std::filesystem::path& file, const std::string& path, ResourceCache& cache);
};

/// The whole of `file` (content-relative `path`) as text, for a loader. When it cannot be read (missing,
/// unreadable, a read that failed part way): nothing, after the error "data/<path>: cannot be read".
std::optional<std::string> ReadAssetFile(const std::filesystem::path& file, const std::string& path);

/// Base of everything Resources loads: text assets, templates, data assets, textures, sound clips.
/// Assets are shared: every AssetRef to the same file (by a load path or by a field reference) holds the
/// same object, kept alive while anyone holds it.
class Asset {
public:
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  /// The file relative to the content folder, with its extension: "resources/Audio/Jump.wav".
  const std::string& Path() const { return m_path; }
  /// The file name without folder or extension: "Jump".
  const std::string& Name() const { return m_name; }
  /// The asset class's description (the cache keys entries by it and the path). Each class also offers
  /// it as a static `Kind()`, which Resources::Load<T> uses.
  virtual const AssetType& Type() const = 0;
  /// The file as error lines name it: "data/" + Path().
  std::string SourceName() const { return "data/" + m_path; }

  /// Sets path and name; called by loaders.
  void SetPath(std::string path);

protected:
  Asset() = default;

private:
  std::string m_path;
  std::string m_name;
};

}  // namespace engine
