#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources/asset.h"
#include "engine/render/sprite.h"

namespace engine {

class ResourceCache;

/// How a sprite clip goes on after its last frame.
enum class SpriteClipWrap { Loop, Once, PingPong };

/// A flip-book clip: frames of one sheet shown at `fps` frames a second.
struct SpriteClip {
  std::string name;
  float fps = 0.0f;
  SpriteClipWrap wrap = SpriteClipWrap::Loop;
  std::vector<std::string> frameNames;
  std::vector<SpriteRef> frames;   // resolved at load; null where the sheet lacks the frame (placeholder)

  int frameCount() const { return int(frames.size()); }
  /// Seconds for one pass through the frames.
  float length() const { return fps > 0.0f ? float(frames.size()) / fps : 0.0f; }
};

/// The clips of a sprite animator: data/resources/SpriteClips/NAME.json,
///   {"sheet": "resources/Sprites/NAME.json", "default": "idle",
///    "clips": [{"name": "run", "fps": 12, "wrap": "loop" | "once" | "pingpong", "frames": ["run_0", ...]}]}
/// A clip with no frames or fps <= 0 is dropped at load with an error naming the file and clip; a frame
/// the sheet lacks is an error too and shows the placeholder.
class SpriteClipLibrary final : public Asset {
public:
  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();

  const std::vector<SpriteClip>& clips() const { return m_clips; }
  /// The clip of that name, or null.
  const SpriteClip* Find(std::string_view name) const;
  const std::string& defaultClip() const { return m_default; }
  const std::shared_ptr<SpriteSheet>& sheet() const { return m_sheet; }

  /// Libraries made in code (tests, tools).
  void AddClip(SpriteClip clip) { m_clips.push_back(std::move(clip)); }
  void SetDefaultClip(std::string name) { m_default = std::move(name); }

  /// Reads a library's JSON; `source` names the file in error lines.
  static std::shared_ptr<SpriteClipLibrary> Parse(std::string_view text, const std::string& source,
                                                  ResourceCache* cache = nullptr);

private:
  std::shared_ptr<SpriteSheet> m_sheet;
  std::string m_default;
  std::vector<SpriteClip> m_clips;
};

}  // namespace engine
