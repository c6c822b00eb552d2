#include "engine/bone/bone_render_seam.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/bone/skeleton_data.h"
#include "engine/core/log/log.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"

namespace engine::bone {
namespace {

// Stand-ins for missing material files, by path. Weak: the rigs holding one decide how long it lives.
std::map<std::string, std::weak_ptr<Material>, std::less<>>& StandIns() {
  static std::map<std::string, std::weak_ptr<Material>, std::less<>> standIns;
  return standIns;
}

std::string StemOf(std::string_view path) {
  // "resources/Materials/HeroFace.json" -> "HeroFace", as material files name their material
  std::string_view name = path;
  // The folder goes first, so a dot in a folder name does not cut the result.
  if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

bool FileExists(const ResourceCache& cache, std::string_view path) {
  const std::string normalised = ResourceCache::NormalisePath(path);
  if (normalised.empty()) return false;
  // With an error code the check reports failure as false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(cache.ContentRoot() / normalised, ec);
}

}  // namespace

MaterialRef LoadBoneMaterial(std::string_view path) {
  if (ResourceCache* cache = ResourceCache::Current(); cache != nullptr && FileExists(*cache, path)) {
    if (MaterialRef material = Material::LoadFile(path)) return material;
  }
  auto& standIns = StandIns();
  const auto it = standIns.find(path);
  if (it != standIns.end()) {
    if (MaterialRef live = it->second.lock()) return live;
  }
  if (path != DEFAULT_BONE_MATERIAL)
    Log::Error("bone material 'data/" + std::string(path) + "' not found; drawn with the default bone material");
  MaterialRef material = Material::Create(Shader::Find("Bone/Default"), StemOf(path));
  // Clears entries whose material is gone, so the map does not keep growing.
  std::erase_if(standIns, [](const auto& entry) { return entry.second.expired(); });
  standIns[std::string(path)] = material;
  return material;
}

MaterialRef CopyBoneMaterial(const Material& material, std::string name) {
  auto copy = std::make_shared<Material>(material);
  copy->SetName(std::move(name));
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
  // A hash remainder of 90 gives hue 1.5: c = 0.585, x = 0.2925 and m = 0.315, so the colour is
  // about (0.61, 0.9, 0.32).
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
  // Lifts the channels equally so that the largest equals v.
  const float m = v - c;
  return {r + m, g + m, b + m, 1.0f};
}

}  // namespace engine::bone
