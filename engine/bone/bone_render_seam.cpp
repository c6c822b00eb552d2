#include "engine/bone/bone_render_seam.h"

#include <cmath>
#include <map>

#include "engine/render/sprite.h"

namespace engine::bone {
namespace {

std::map<std::string, std::weak_ptr<BoneMaterial>, std::less<>>& LoadedMaterials() {
  static std::map<std::string, std::weak_ptr<BoneMaterial>, std::less<>> loaded;
  return loaded;
}

std::string NameOfPath(std::string_view path) {
  // "resources/Materials/Bone/Default.json" -> "Bone/Default"
  std::string_view name = path;
  if (name.starts_with("resources/Materials/")) name.remove_prefix(20);
  if (name.ends_with(".json")) name.remove_suffix(5);
  return std::string(name);
}

}  // namespace

BoneMaterialHandle LoadBoneMaterial(std::string_view path) {
  auto& loaded = LoadedMaterials();
  const auto it = loaded.find(path);
  if (it != loaded.end()) {
    if (BoneMaterialHandle live = it->second.lock()) return live;
  }
  auto material = std::make_shared<BoneMaterial>();
  material->name = NameOfPath(path);
  material->path = std::string(path);
  loaded[std::string(path)] = material;
  return material;
}

BoneMaterialHandle CopyBoneMaterial(const BoneMaterial& material, std::string name) {
  auto copy = std::make_shared<BoneMaterial>(material);
  copy->name = std::move(name);
  copy->path.clear();
  return copy;
}

bool HasSpriteArt(std::string_view sprite) {
  const SpriteRef frame = Sprite::Find(sprite);
  return frame != nullptr && frame->texture() != nullptr;
}

Color ColorFromName(std::string_view name) {
  // FNV-1a of the name picks a hue; saturation and value stay high so shapes read on any background.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ std::uint8_t(c)) * 16777619u;
  const float hue = float(hash % 360u) / 60.0f;
  const float s = 0.65f, v = 0.9f;
  const float c = v * s;
  const float x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
  float r = 0, g = 0, b = 0;
  switch (int(hue)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  const float m = v - c;
  return {r + m, g + m, b + m, 1.0f};
}

}  // namespace engine::bone
