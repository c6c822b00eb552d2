// Reading an asset's file, and the loaders of the plain asset classes: text, texture and sound files.
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/log/log.h"
#include "engine/core/resources/binary_asset.h"
#include "engine/core/resources/text_asset.h"

namespace engine {

std::optional<std::string> ReadAssetFile(const std::filesystem::path& file, const std::string& path) {
  std::ifstream in(file, std::ios::binary);
  std::string text;
  bool failed = !in;
  // A read that fails (a folder, an I/O error) throws from the file buffer instead of marking the stream.
  try {
    if (!failed) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed || in.bad()) {
    Log::Error("data/" + path + ": cannot be read");
    return std::nullopt;
  }
  return text;
}

namespace {

template <class T>
std::shared_ptr<Asset> LoadBinary(const std::filesystem::path& file, const std::string& path, ResourceCache&) {
  const std::optional<std::string> bytes = ReadAssetFile(file, path);
  if (!bytes) return nullptr;
  return std::make_shared<T>(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
}

std::shared_ptr<Asset> LoadText(const std::filesystem::path& file, const std::string& path, ResourceCache&) {
  std::optional<std::string> text = ReadAssetFile(file, path);
  if (!text) return nullptr;
  return std::make_shared<TextAsset>(std::move(*text));
}

}  // namespace

const AssetType& TextAsset::Kind() {
  static const AssetType type{"text asset", {".json", ".txt", ".bytes", ".csv", ".xml"}, &LoadText};
  return type;
}

const AssetType& TextureAsset::Kind() {
  static const AssetType type{"texture", {".png", ".jpg", ".jpeg", ".tga", ".bmp"}, &LoadBinary<TextureAsset>};
  return type;
}

const AssetType& SoundClipAsset::Kind() {
  static const AssetType type{"sound clip", {".wav", ".ogg", ".mp3"}, &LoadBinary<SoundClipAsset>};
  return type;
}

}  // namespace engine
