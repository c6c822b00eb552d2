/*
 * Handles small jobs on scene objects, text, files and network interfaces, such as building
 * hierarchy paths, placing transforms and trimming text. The functions keep no state between
 * calls, and a refused file path travels up as an empty result from FileToUrl to FileToWWW.
 */
#include "framework/utils/ov_utils.h"

#include <cctype>
#include <vector>

#include "engine/platform/files.h"

namespace game {

std::string OvUtils::FullNameFrom(const engine::Transform& t, const engine::Transform* root) {
  std::vector<const engine::Transform*> chain;
  // Collected from the leaf upwards and read backwards below: for a/b/c with root a, the chain is
  // c, b and the path "b/c".
  for (const engine::Transform* p = &t; p != nullptr && p != root; p = p->Parent()) chain.push_back(p);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->Object().Name();
  }
  return path;
}

void OvUtils::CopyTransform(const engine::Transform& from, engine::Transform& to) {
  to.SetPosition(from.Position());
  to.SetLocalScale(from.LocalScale());
  to.SetRotation(from.Rotation());
}

void OvUtils::PlaceUnder(engine::Transform& child, engine::Transform& parent, engine::Vec3 localScale) {
  // The parent is set first, because the local values that follow are relative to it.
  child.SetParent(&parent, false);
  child.SetLocalPosition(engine::Vec3{0.0f, 0.0f, 0.0f});
  child.SetLocalScale(localScale);
  child.SetLocalRotation(engine::Quat::Identity());
}

void OvUtils::SetLayerRecursively(engine::SceneObject& object, int layer, bool includeInactive) {
  object.SetLayerRecursively(layer, includeInactive);
}

bool OvUtils::NotEmpty(std::string* text) {
  if (text == nullptr) return false;
  // first and last close in on the text to keep: "  ab " ends with 2 and 4, leaving "ab". Blank
  // text ends with both equal. The casts matter because isspace is undefined for negative char
  // values.
  std::size_t first = 0, last = text->size();
  while (first < last && std::isspace(static_cast<unsigned char>((*text)[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>((*text)[last - 1]))) --last;
  *text = text->substr(first, last - first);
  return !text->empty();
}

std::optional<std::string> OvUtils::FileToUrl(std::string_view file) {
  const std::optional<std::filesystem::path> full = engine::platform::Files::FullPath(file);
  if (!full) return std::nullopt;   // logged by Files
  return "file://" + full->string();
}

std::unique_ptr<engine::platform::WebRequest> OvUtils::FileToWWW(std::string_view file) {
  const std::optional<std::string> url = FileToUrl(file);
  if (!url) return nullptr;
  return engine::platform::WebRequest::Get(*url);
}

bool OvUtils::WriteBinary(std::string_view file, std::span<const std::uint8_t> bytes) {
  return engine::platform::Files::WriteAllBytes(file, bytes);
}

std::optional<std::string> OvUtils::GetMacAddress() {
  // rfind with position 0 can match only at the start, so it serves as a prefix test.
  for (const engine::platform::NetworkInterface& i : engine::platform::Network::Interfaces())
    if (!i.hardwareAddress.empty() && i.hardwareAddress.rfind("0000", 0) != 0) return i.hardwareAddress;
  return std::nullopt;
}

}  // namespace game
