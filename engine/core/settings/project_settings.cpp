/*
 * Holds project-wide settings: gravity, timing, screen size, layer names, the layer collision
 * matrix and the tag list. The constructor fills in the layer names, masks and tags, so the object
 * answers queries before anything is loaded. Load reads a file and passes its text to
 * LoadFromText, which parses it and lets Apply overwrite settings key by key. A bad value is
 * logged and skipped without stopping the rest. Layer queries share one range check, and the
 * collision masks are kept symmetric by SetLayersCollide.
 */
#include "engine/core/settings/project_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/settings/json_text.h"

namespace engine {

using nlohmann::json;
using settings_detail::Describe;

namespace {

// One bit per layer, all set: a layer with this mask collides with every layer.
constexpr std::uint32_t ALL_LAYERS = 0xffffffffu;
// LayerName returns a reference, so its "no such layer" answer needs a string that outlives the
// call.
const std::string NO_NAME;

// Numbers missing from the table, such as 3 and 6, stay unnamed: their entry in m_layerNames is an
// empty string.
struct DefaultLayer { int number; const char* name; };
// The shipped layer table (data/project.json carries the same), used when the file has none.
constexpr DefaultLayer DEFAULT_LAYERS[] = {
    {0, "Default"},  {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "_water"},
    {5, "UI"},       {8, "_ignoreQuib"},   {9, "_friendlyHitBoxes"}, {10, "_terrain"},
    {12, "_doodadsTrigger"}, {16, "_doodadsCollide"}, {17, "_enemyHitBoxes"}, {18, "_loot"},
    {20, "_friendlyCharacterControllers"}, {21, "_enemyAttackColliders"}, {22, "_friendlyAttackColliders"},
    {23, "_enemyCharacterControllers"}, {25, "_lootIgnoreQuib"}, {27, "_lava"}, {28, "_ignoreProjectiles"},
    {29, "HUD"}, {30, "TouchControls"},
};
// The shipped tag list (data/project.json carries the same), so tests without the file know them too.
const char* const DEFAULT_TAGS[] = {"Untagged", "EditorOnly", "Room", "Npc", "SlimeBossSpore", "Quib", "MainCamera",
                                    "attack", "orbitingRing1", "orbitingRing2"};

// Must hold before a layer number is used as an array index or a shift count.
bool InLayerRange(int layer) { return layer >= 0 && layer < ProjectSettings::LAYER_COUNT; }

bool ReadFiniteNumber(const json& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return std::isfinite(out);
}

// Accepts JSON integers that fit an int and leaves `out` alone otherwise. 30 passes, 30.0 is
// refused because it parses as a float, and 4294967296 is refused as too large.
bool ReadInt(const json& v, int& out) {
  if (!v.is_number_integer()) return false;
  // Unsigned values are tested on their own because reading a very large one as std::int64_t would
  // wrap it negative.
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(n);
    return true;
  }
  const auto n = v.get<std::int64_t>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(n);
  return true;
}

std::string FormatVec3(Vec3 v) {
  return "[" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + "]";
}

}  // namespace

ProjectSettings::ProjectSettings() {
  for (const DefaultLayer& l : DEFAULT_LAYERS) m_layerNames[static_cast<std::size_t>(l.number)] = l.name;
  // Every pair collides until ignoreCollisions or SetLayersCollide says otherwise.
  m_collisionMasks.fill(ALL_LAYERS);
  m_tags.assign(std::begin(DEFAULT_TAGS), std::end(DEFAULT_TAGS));
}

void ProjectSettings::Error(std::string_view key, std::string_view problem) const {
  Log::Error(m_source + ": " + std::string(key) + ": " + std::string(problem));
}

// A file that cannot be read changes no setting; the false result only reports it.
bool ProjectSettings::Load(const std::filesystem::path& path) {
  std::string error;
  const std::optional<std::string> text = settings_detail::ReadTextFile(path, error);
  if (!text) {
    Log::Error(path.string() + ": " + error + "; using the default project settings");
    return false;
  }
  return LoadFromText(*text, path.string());
}

bool ProjectSettings::LoadFromText(std::string_view text, std::string_view sourceName) {
  // Set before parsing because Error, and later the warning in CheckTag, put this name in their
  // messages.
  m_source = std::string(sourceName);
  std::string error;
  json root;
  if (!settings_detail::ParseJson(text, root, error)) {
    Log::Error(m_source + ": " + error + "; using the default project settings");
    return false;
  }
  if (!root.is_object()) {
    Log::Error(m_source + ": expected an object at the top, got " + Describe(root) +
               "; using the default project settings");
    return false;
  }
  Apply(root);
  // True means the text was a JSON object; single entries may still have been refused and logged.
  return true;
}

void ProjectSettings::Apply(const json& root) {
  // Keys come in sorted order, not file order, so "ignoreCollisions" would be reached before
  // "layers". A key absent from the file leaves its setting as it was.
  for (const auto& [key, value] : root.items()) {
    if (key == "gravity") {
      double c[3];
      // The size is checked before the elements are indexed, and all three numbers go to `c`
      // first, so a bad third component cannot leave gravity half changed.
      if (!value.is_array() || value.size() != 3 || !ReadFiniteNumber(value[0], c[0]) ||
          !ReadFiniteNumber(value[1], c[1]) || !ReadFiniteNumber(value[2], c[2])) {
        Error(key, "expected [x, y, z] numbers, got " + Describe(value) + "; using " + FormatVec3(m_gravity));
        continue;
      }
      m_gravity = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
    } else if (key == "fixedTimestep" || key == "maxDeltaTime") {
      // Both keys follow the same rule; the reference also lets the message show the value that
      // stays in force.
      float& target = key == "fixedTimestep" ? m_fixedTimestep : m_maxDeltaTime;
      double seconds = 0.0;
      if (!ReadFiniteNumber(value, seconds) || seconds <= 0.0) {
        Error(key, "expected a positive number of seconds, got " + Describe(value) + "; using " +
                       FormatFloat(target));
        continue;
      }
      target = static_cast<float>(seconds);
    } else if (key == "targetFrameRate") {
      int rate = 0;
      // 60 and -1 are accepted, 0 and -5 are refused.
      if (!ReadInt(value, rate) || (rate <= 0 && rate != -1)) {
        Error(key, "expected a positive whole number of frames per second (or -1), got " + Describe(value) +
                       "; using " + std::to_string(m_targetFrameRate));
        continue;
      }
      m_targetFrameRate = rate;
    } else if (key == "headlessScreen") {
      int w = 0, h = 0;
      // Both sizes are read into locals first, so width and height change together or not at all.
      if (!value.is_array() || value.size() != 2 || !ReadInt(value[0], w) || !ReadInt(value[1], h) || w <= 0 ||
          h <= 0) {
        Error(key, "expected [width, height] in whole pixels above 0, got " + Describe(value) + "; using [" +
                       std::to_string(m_headlessWidth) + ", " + std::to_string(m_headlessHeight) + "]");
        continue;
      }
      m_headlessWidth = w;
      m_headlessHeight = h;
    } else if (key == "layers") {
      ReadLayers(value);
    } else if (key == "tags") {
      ReadTags(value);
    } else if (key != "ignoreCollisions") {
      // ignoreCollisions is kept out of this branch because it is a known key, read after the
      // loop.
      Log::Warning(m_source + ": " + key + ": unknown key; ignored");
    }
  }
  // Pairs may name layers, so they are read once the names are known, wherever the key sits in the file.
  if (const auto it = root.find("ignoreCollisions"); it != root.end()) ReadIgnoreCollisions(*it);
}

void ProjectSettings::ReadLayers(const json& value) {
  if (!value.is_object()) {
    Error("layers", "expected an object of layer number to name, got " + Describe(value) +
                        "; using the default layer names");
    return;
  }
  // Built from scratch, so the file's table replaces the current names instead of merging with
  // them: a layer the file leaves out ends up unnamed, and an empty object clears every name.
  std::array<std::string, LAYER_COUNT> names;
  for (const auto& [number, name] : value.items()) {
    const std::string key = "layers." + number;
    int layer = -1;
    // Comparing with std::to_string admits one spelling per number: "7" matches, while "07" does
    // not equal "7" and is refused. Two different keys therefore cannot reach the same layer.
    if (!ParseInt(number, layer) || !InLayerRange(layer) || number != std::to_string(layer)) {
      Error(key, "expected a layer number from 0 to 31; entry skipped");
      continue;
    }
    if (!name.is_string() || name.get<std::string>().empty()) {
      Error(key, "expected a layer name, got " + Describe(name) + "; entry skipped");
      continue;
    }
    const std::string text = name.get<std::string>();
    // Names must be unique for LayerFromName to have one answer. Keys are visited in text order,
    // so if "10" and "2" share a name, layer 10 keeps it and layer 2 is skipped.
    const auto clash = std::find(names.begin(), names.end(), text);
    if (clash != names.end()) {
      Error(key, "the name \"" + text + "\" is already layer " + std::to_string(clash - names.begin()) +
                     "; entry skipped");
      continue;
    }
    names[static_cast<std::size_t>(layer)] = text;
  }
  m_layerNames = names;
}

// Only clears bits; pairs that are not listed keep what the masks already hold.
void ProjectSettings::ReadIgnoreCollisions(const json& value) {
  if (!value.is_array()) {
    Error("ignoreCollisions", "expected a list of [layer, layer] pairs, got " + Describe(value) +
                                  "; every pair of layers collides");
    return;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string key = "ignoreCollisions[" + std::to_string(i) + "]";
    const json& pair = value[i];
    if (!pair.is_array() || pair.size() != 2) {
      Error(key, "expected a pair [layer, layer], got " + Describe(pair) + "; entry skipped");
      continue;
    }
    int layers[2] = {-1, -1};
    bool ok = true;
    // Stops at the first bad side, so a pair yields at most one error.
    for (std::size_t side = 0; side < 2 && ok; ++side) {
      const json& v = pair[side];
      const std::string sideKey = key + "[" + std::to_string(side) + "]";
      if (v.is_string()) {
        // A string is looked up as a name even when it looks like a number: "8" means a layer
        // named 8, while a bare 8 means layer number 8.
        layers[side] = LayerFromName(v.get<std::string>());
        if (layers[side] < 0) {
          Error(sideKey, "no layer is named " + Describe(v) + "; entry skipped");
          ok = false;
        }
      } else if (!ReadInt(v, layers[side]) || !InLayerRange(layers[side])) {
        Error(sideKey, "expected a layer name or a number from 0 to 31, got " + Describe(v) + "; entry skipped");
        ok = false;
      }
    }
    // Reached only when both sides are valid. Both may be the same layer, which stops that layer
    // colliding with itself.
    if (ok) SetLayersCollide(layers[0], layers[1], false);
  }
}

void ProjectSettings::ReadTags(const json& value) {
  if (!value.is_array()) {
    Error("tags", "expected a list of tag names, got " + Describe(value) + "; using the default tags");
    return;
  }
  // The list replaces the current tags as a whole. ["Room", "", "Room"] gives the single tag Room
  // and one error, for the empty entry.
  std::vector<std::string> tags;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const json& tag = value[i];
    if (!tag.is_string() || tag.get<std::string>().empty()) {
      Error("tags[" + std::to_string(i) + "]", "expected a tag name, got " + Describe(tag) + "; entry skipped");
      continue;
    }
    if (std::find(tags.begin(), tags.end(), tag.get<std::string>()) != tags.end()) continue;  // harmless repeat
    tags.push_back(tag.get<std::string>());
  }
  m_tags = std::move(tags);
}

const std::string& ProjectSettings::LayerName(int layer) const {
  return InLayerRange(layer) ? m_layerNames[static_cast<std::size_t>(layer)] : NO_NAME;
}

int ProjectSettings::LayerFromName(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < LAYER_COUNT; ++i)
    if (m_layerNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
  if (!InLayerRange(a) || !InLayerRange(b)) return false;
  // Bit b of layer a's mask; the matrix is symmetric, so swapping a and b gives the same answer.
  return (m_collisionMasks[static_cast<std::size_t>(a)] >> b) & 1u;
}

std::uint32_t ProjectSettings::CollisionMask(int layer) const {
  // An unknown layer gets an empty mask, in line with LayersCollide returning false for it.
  return InLayerRange(layer) ? m_collisionMasks[static_cast<std::size_t>(layer)] : 0u;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
  if (!InLayerRange(a) || !InLayerRange(b)) return;
  // Each pair is stored twice, once in each layer's mask, and both must change together. From full
  // masks, switching off 2 and 5 leaves 0xffffffdf for layer 2 and 0xfffffffb for layer 5.
  auto& ma = m_collisionMasks[static_cast<std::size_t>(a)];
  auto& mb = m_collisionMasks[static_cast<std::size_t>(b)];
  if (collide) {
    ma |= 1u << b;
    mb |= 1u << a;
  } else {
    ma &= ~(1u << b);
    mb &= ~(1u << a);
  }
}

bool ProjectSettings::IsKnownTag(std::string_view tag) const {
  // "Untagged" is known even when the file's tag list leaves it out.
  return tag == "Untagged" || std::find(m_tags.begin(), m_tags.end(), tag) != m_tags.end();
}

bool ProjectSettings::CheckTag(std::string_view tag) const {
  if (IsKnownTag(tag)) return true;
  // Warns once per tag, so a check repeated every frame does not flood the log; the result is
  // still false each time.
  if (m_warnedTags.find(tag) == m_warnedTags.end()) {
    m_warnedTags.emplace(tag);
    Log::Warning("tag \"" + std::string(tag) + "\" is not in the tags of " + m_source +
                 "; it works, but add it there");
  }
  return false;
}

bool CheckTag(std::string_view tag) {
  Engine* engine = Engine::CurrentOrNull();
  // Without a running engine there is no tag list to check against, so any tag passes silently.
  return engine == nullptr || engine->Service<ProjectSettings>().CheckTag(tag);
}

}  // namespace engine
