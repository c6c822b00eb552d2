#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/manifest/build_manifest.h"

namespace game {

/// Reads the build manifest: the text resource "build_manifest" (written by our own build), or when
/// that is missing or blank, "build_manifest_packaged" (one a packaging step may ship instead).
/// Nothing is cached, so each call sees the files as they are now.
class ManifestReader {
public:
  static constexpr std::string_view kBuildManifest = "build_manifest";
  static constexpr std::string_view kPackagedManifest = "build_manifest_packaged";

  /// Gives the text of a resource by name, or nothing when there is none.
  using TextSource = std::function<std::optional<std::string>(std::string_view name)>;

  /// Reads through the engine's resources.
  ManifestReader();
  explicit ManifestReader(TextSource source) : m_source(std::move(source)) {}

  /// The first usable manifest, or nothing when both resources are missing or blank, or when the
  /// chosen text is not valid JSON or has a key of the wrong type (one error line naming the key).
  std::optional<BuildManifest> GetBuildManifest() const;

  /// Parses one manifest text; `sourceName` names it in error lines.
  static std::optional<BuildManifest> Parse(std::string_view text, std::string_view sourceName);

  /// Reads the text resource `name` afresh (Resources finds the one the build generated when the
  /// content folder has none).
  static std::optional<std::string> ReadResourceText(std::string_view name);

private:
  TextSource m_source;
};

}  // namespace game
