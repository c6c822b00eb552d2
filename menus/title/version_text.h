#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/manifest/build_manifest.h"
#include "framework/manifest/manifest_reader.h"

namespace game {

/// What the build server's version tracker writes about a build: the commit it was made from.
struct VersionTrackerManifest {
  std::string scmCommitId;
};

/// The text resource the version tracker's manifest is read from. Nothing in our own build writes it, so
/// a local build answers with " - Local Build".
inline constexpr std::string_view VERSION_TRACKER_RESOURCE = "version_tracker";

/// `version` and the tracker's commit: "1.4.2 - " and the commit's first 8 characters; the bare version for
/// a blank commit; version + " - Local Build" when the resource is missing, blank or not valid JSON (which
/// logs one error naming it).
std::string GetAppVersionAndGitHashString(const std::string& version, const ManifestReader::TextSource& source);
/// The same for the application's version and resources.
std::string GetAppVersionAndGitHashString();

/// What the title's version label shows: the version alone without a build manifest, else
/// "version-buildNumber-commit" with at most the commit's first 8 characters.
std::string TitleVersionText(const std::string& version, const std::optional<BuildManifest>& manifest);

}  // namespace game
