#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math/vec3.h"

namespace engine {

/// The project's fixed facts, read once at start from data/project.json: gravity, the physics step,
/// the frame-time clamp, the target frame rate, the headless screen size, the 32 layer names, which
/// layer pairs ignore each other, and the tag list. The Engine owns one; the physics library reads
/// gravity, layers and the collision matrix from it.
///
/// A key that is missing keeps its default (the shipped values). A key with a bad value is logged as an
/// error naming the file and the key, and the default is used; one bad entry in a list is skipped alone.
class ProjectSettings {
public:
  static constexpr int LAYER_COUNT = 32;

  /// The shipped defaults, without reading anything.
  ProjectSettings();

  /// Reads `path`. Returns false when the file is missing or is not valid JSON: an error is logged and
  /// every default is kept. Bad keys inside a readable file are logged and return true.
  bool Load(const std::filesystem::path& path);
  /// The same from text; `sourceName` is the file name used in error messages.
  bool LoadFromText(std::string_view text, std::string_view sourceName);

  Vec3 Gravity() const { return m_gravity; }                  // world units per second squared
  float FixedTimestep() const { return m_fixedTimestep; }     // seconds per physics step
  float MaxDeltaTime() const { return m_maxDeltaTime; }       // seconds: longest frame delta the clock allows
  int TargetFrameRate() const { return m_targetFrameRate; }   // frames per second; -1 for no pacing
  int HeadlessScreenWidth() const { return m_headlessWidth; }    // pixels
  int HeadlessScreenHeight() const { return m_headlessHeight; }  // pixels

  /// The layer's name, or an empty string for an unnamed layer or a number outside 0..31.
  const std::string& LayerName(int layer) const;
  /// The layer with this exact name, or -1 when no layer has it.
  int LayerFromName(std::string_view name) const;

  /// True unless the pair was listed in ignoreCollisions (or changed by SetLayersCollide); symmetric.
  /// Numbers outside 0..31 never collide.
  bool LayersCollide(int a, int b) const;
  /// Bit n is set when `layer` collides with layer n.
  std::uint32_t CollisionMask(int layer) const;
  /// Changes one pair of the matrix at run time (both orders).
  void SetLayersCollide(int a, int b, bool collide);

  /// The tags listed in the file, in file order. "Untagged" is always known, listed or not.
  const std::vector<std::string>& Tags() const { return m_tags; }
  bool IsKnownTag(std::string_view tag) const;
  /// For code that sets or compares a tag: an unknown tag still works, but logs a warning the first
  /// time each one is seen. Returns whether the tag is known.
  bool CheckTag(std::string_view tag) const;

private:
  void Apply(const nlohmann::json& root);
  void ReadLayers(const nlohmann::json& value);
  void ReadIgnoreCollisions(const nlohmann::json& value);
  void ReadTags(const nlohmann::json& value);
  void Error(std::string_view key, std::string_view problem) const;

  Vec3 m_gravity{0.0f, -20.0f, 0.0f};
  float m_fixedTimestep = 0.02f;
  float m_maxDeltaTime = 0.3333f;
  int m_targetFrameRate = 60;
  int m_headlessWidth = 1920;
  int m_headlessHeight = 1080;
  std::array<std::string, LAYER_COUNT> m_layerNames;
  std::array<std::uint32_t, LAYER_COUNT> m_collisionMasks;
  std::vector<std::string> m_tags;
  std::string m_source = "data/project.json";
  mutable std::set<std::string, std::less<>> m_warnedTags;
};

/// CheckTag on the current engine's settings. Every comparison and lookup by a tag name goes through it
/// (SceneObject::CompareTag, the tag searches, events sent to a tag, bone collider triggers), so a
/// misspelt tag in a file is reported once instead of silently matching nothing. Without an engine it
/// says nothing and returns true.
bool CheckTag(std::string_view tag);

}  // namespace engine
