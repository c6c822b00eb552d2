/*
 * Builds two version texts that differ in source and separator: one reads the tracker's JSON
 * resource through a replaceable source, the other takes a build manifest that is already parsed.
 * Both cut the commit to the same length.
 */
#include "menus/title/version_text.h"

#include "engine/core/app/application.h"
#include "engine/core/log/log.h"
#include "engine/platform/json.h"

namespace game {

namespace json = engine::platform::json;

namespace {

constexpr std::size_t COMMIT_LENGTH = 8;

// An empty text counts as blank too, since the search then finds nothing.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

}  // namespace

std::string GetAppVersionAndGitHashString(const std::string& version, const ManifestReader::TextSource& source) {
  const std::string localBuild = version + " - Local Build";
  const std::optional<std::string> text = source ? source(VERSION_TRACKER_RESOURCE) : std::nullopt;
  // A missing or blank resource leaves before the parser runs, so this ordinary case logs nothing
  // here.
  if (!text || IsBlank(*text)) return localBuild;
  const std::string sourceName = "resource '" + std::string(VERSION_TRACKER_RESOURCE) + "'";
  // A manifest the tracker garbled is reported and read as none: the label still needs its version.
  const std::optional<json::Json> doc = json::Parse(*text, sourceName);
  if (!doc) return localBuild;
  if (!doc->is_object()) {
    engine::Log::Error(sourceName + ": the version tracker's manifest is not a JSON object");
    return localBuild;
  }
  VersionTrackerManifest manifest;
  manifest.scmCommitId = json::GetString(*doc, "scmCommitId", "", sourceName);
  // A manifest without a usable commit still proves a tracked build, hence the bare version and
  // not the local-build text.
  if (IsBlank(manifest.scmCommitId)) return version;
  // Resizing happens from 8 characters up, so it can cut but never pad: "0123456789ab" becomes
  // "01234567", while "abc123" stays whole.
  if (manifest.scmCommitId.size() > COMMIT_LENGTH - 1) manifest.scmCommitId.resize(COMMIT_LENGTH);
  return version + " - " + manifest.scmCommitId;
}

std::string GetAppVersionAndGitHashString() {
  return GetAppVersionAndGitHashString(engine::Application::version(), &ManifestReader::ReadResourceText);
}

// For version "1.4.2", build 57 and commit "0123456789ab" this gives "1.4.2-57-01234567"; a
// shorter commit is used whole.
std::string TitleVersionText(const std::string& version, const std::optional<BuildManifest>& manifest) {
  if (!manifest) return version;
  // "{0}-{1}-{2}": version, build number, commit.
  return version + "-" + std::to_string(manifest->buildNumber) + "-" + manifest->scmCommitId.substr(0, COMMIT_LENGTH);
}

}  // namespace game
