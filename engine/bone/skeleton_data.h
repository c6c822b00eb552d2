#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"

namespace engine::bone {

/// One bone of the setup pose, parent before child.
struct BoneData {
  std::string name;
  int parent = -1;                     // index into SkeletonData::bones; -1 for a root
  Vec2 position{};                     // local, world units
  float rotation = 0.0f;               // local, degrees counter-clockwise
  Vec2 scale = Vec2::One();
  float length = 0.0f;                 // world units from origin to tip along local +x
  Color color = Color::White();        // authored colour (placeholder shapes and the reset colour)
  bool hasColor = false;               // false: shapes take a colour from the name
};

/// A drawn slot: which bone carries it, what it shows first and how it is tinted.
struct SlotData {
  std::string name;
  int bone = 0;
  std::optional<std::string> attachment;  // initial attachment name; nothing shows none
  int attachmentIndex = -1;               // index into SkeletonData::attachments; -1 for none
  Color color = Color::White();
  int material = 0;                       // index into SkeletonData::materials
};

/// What a slot can show: a frame of a sprite sheet, or a flat box (characters without art yet).
struct AttachmentData {
  enum class Type { Sprite, Box };
  std::string name;
  Type type = Type::Box;
  std::string sprite;                  // "resources/Sprites/NAME.json#frame"
  Vec2 offset{};                       // in the bone's space
  float rotation = 0.0f;               // degrees
  std::optional<Vec2> size;            // sprite: world size override; box: its size
  Color color = Color::White();        // box colour
};

/// A trigger volume that follows a bone and reports what it touches, with a tag.
struct ColliderData {
  enum class Shape { Box, Sphere };
  std::string name;
  int bone = 0;
  std::string tag;
  Shape shape = Shape::Box;
  Vec2 size = Vec2::One();
  float radius = 0.5f;
  Vec2 offset{};
  int layer = -1;                      // -1: the rig object's layer
};

/// Keys of one track; keys are sorted by time, each time within the clip.
struct Vec2Key { float time; Vec2 value; };
struct FloatKey { float time; float value; };
struct ColorKey { float time; Color value; };
struct NameKey { float time; std::optional<std::string> value; int index = -1; };  // index into attachments
struct BoolKey { float time; bool value; };

struct BoneTrack {
  int bone = 0;
  std::vector<Vec2Key> position;
  std::vector<FloatKey> rotation;
  std::vector<Vec2Key> scale;
  std::vector<ColorKey> color;
};

struct SlotTrack {
  int slot = 0;
  std::vector<ColorKey> color;
  std::vector<NameKey> attachment;
};

struct ColliderTrack {
  int collider = 0;
  std::vector<BoolKey> enabled;
};

struct TriggerData {
  float time = 0.0f;
  std::string tag;
};

/// One authored clip.
struct ClipData {
  std::string name;
  float length = 0.0f;                 // seconds
  bool loop = false;
  float frameRate = 30.0f;
  std::vector<BoneTrack> bones;
  std::vector<SlotTrack> slots;
  std::vector<ColliderTrack> colliders;
  std::vector<TriggerData> triggers;   // sorted by time
};

/// A whole skeleton file, read once per path and shared read-only by every rig that uses it.
struct SkeletonData {
  std::string source;                  // the file it came from, for log lines
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<AttachmentData> attachments;
  std::vector<ColliderData> colliders;
  std::vector<std::string> materials;  // material paths; never empty (the default first)
  std::vector<ClipData> clips;
  int defaultClip = 0;                 // index into clips; 0 when there are none

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  int FindClip(std::string_view name) const;
  int FindCollider(std::string_view name) const;
  const AttachmentData* FindAttachment(std::string_view name) const;
  int FindAttachmentIndex(std::string_view name) const;
};

/// The material a skeleton draws with when its file names none.
inline constexpr const char* DEFAULT_BONE_MATERIAL = "resources/Materials/Bone/Default.json";

/// Reads a skeleton from JSON text. Problems (an unknown parent or bone, a duplicate name, a key beyond
/// the clip's length, keys out of order, a wrong type) each log one error naming the source and key; the
/// entry is skipped or clamped and the rest loads. Invalid JSON gives an empty skeleton.
std::shared_ptr<const SkeletonData> ParseSkeleton(std::string_view text, std::string_view source);

/// The skeleton at a content path ("resources/Skeletons/hero.json"), loaded once and cached by path.
/// A missing or broken file logs an error and gives an empty skeleton (which still draws nothing
/// but is safe to use), cached too so the error is logged once.
std::shared_ptr<const SkeletonData> LoadSkeleton(std::string_view path);

/// Forgets the cache (tests, and content reloads).
void ClearSkeletonCache();

}  // namespace engine::bone
