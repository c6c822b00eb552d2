/*
 * Turns a named text resource into a filled BuildManifest. GetBuildManifest gets text from
 * m_source, which is ReadResourceText unless the caller supplied another, and hands the text it
 * settles on to Parse. Parse is all or nothing: one key of the wrong type discards the whole
 * manifest, while a missing or null key just leaves its default.
 */
#include "framework/manifest/manifest_reader.h"

#include "engine/core/log/log.h"
#include "engine/core/resources/resources.h"
#include "engine/core/resources/text_asset.h"
#include "engine/platform/json.h"

namespace game {

namespace json = engine::platform::json;

namespace {

bool IsBlank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

}  // namespace

ManifestReader::ManifestReader() : m_source(&ManifestReader::ReadResourceText) {}

std::optional<BuildManifest> ManifestReader::GetBuildManifest() const {
  std::optional<std::string> text = m_source(kBuildManifest);
  std::string_view name = kBuildManifest;
  // Only blank text moves on to the packaged name. A first text that is present but malformed goes
  // to Parse and fails there, with no second try.
  if (IsBlank(text)) {
    text = m_source(kPackagedManifest);
    name = kPackagedManifest;
  }
  if (IsBlank(text)) {
    return std::nullopt;
  }
  return Parse(*text, "resource '" + std::string(name) + "'");
}

std::optional<BuildManifest> ManifestReader::Parse(std::string_view text, std::string_view sourceName) {
  const std::optional<json::Json> doc = json::Parse(text, sourceName);
  if (!doc) {
    return std::nullopt;
  }
  if (!doc->is_object()) {
    engine::Log::Error(std::string(sourceName) + ": the build manifest is not a JSON object");
    return std::nullopt;
  }
  bool typesOk = true;
  // Notes a wrong type without stopping, so one pass covers the remaining keys too; typesOk is
  // judged only at the end.
  auto text_of = [&](std::string_view key) {
    const auto it = doc->find(key);
    if (it != doc->end() && !it->is_null() && !it->is_string()) {
      typesOk = false;
    }
    return json::GetString(*doc, key, "", sourceName);
  };
  BuildManifest manifest;
  manifest.scmCommitId = text_of("scmCommitId");
  manifest.scmBranch = text_of("scmBranch");
  manifest.buildStartTime = text_of("buildStartTime");
  manifest.projectId = text_of("projectId");
  manifest.bundleId = text_of("bundleId");
  manifest.engineVersion = text_of("engineVersion");
  manifest.xcodeVersion = text_of("xcodeVersion");
  manifest.buildNumber = json::GetInt32(*doc, "buildNumber", 0, sourceName);
  // The reader falls back on 0 for anything that is no 32-bit integer (text, 3.5, out of range):
  // a 0 read from a present value that is not zero itself is such a fallback.
  const auto number = doc->find("buildNumber");
  // A present 0 passes, while 3.5 is read as 0 and then fails here because it differs from 0.0.
  // get<double> is reached only for numbers.
  if (manifest.buildNumber == 0 && number != doc->end() && !number->is_null() &&
      !(number->is_number() && number->get<double>() == 0.0)) {
    typesOk = false;
  }
  if (!typesOk) {
    return std::nullopt;  // the reader logged the key and its wrong type
  }
  return manifest;
}

std::optional<std::string> ManifestReader::ReadResourceText(std::string_view name) {
  const engine::AssetRef<engine::TextAsset> asset = engine::Resources::LoadText(name);
  if (!asset) {
    return std::nullopt;
  }
  // The text is copied out before the asset that holds it is unloaded.
  std::string text = asset->Text();
  engine::Resources::Unload(*asset);  // read afresh next time
  return text;
}

}  // namespace game
