/*
 * Turns skeleton JSON into a SkeletonData and keeps one shared, read-only copy per path. Sections
 * are parsed in a fixed order, because names become indexes into lists filled earlier: slots and
 * colliders need the bones, attachments and materials then settle the slots' indexes, and clip
 * tracks look up all the named parts. A small reader class does the type checks and error logging.
 * Its helpers leave their output untouched when a value is missing or wrong, so the struct
 * defaults survive bad input. A mutex guards the cache map but is not held while a file is read
 * and parsed.
 */
#include "engine/bone/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/bone/skeleton_source.h"
#include "engine/platform/json.h"

namespace engine::bone {
namespace {

using Json = platform::json::Json;

/// Reads one skeleton file, logging each problem once with the file and the key path.
class SkeletonReader {
public:
  explicit SkeletonReader(std::string_view source) : m_source(source) {}

  void Error(const std::string& key, const std::string& message) const {
    Log::Error(m_source + ": " + key + ": " + message);
  }

  // Writes `out` only on success. The optional readers rely on this: after a wrong type the
  // caller's field still holds its default.
  bool Number(const Json& value, const std::string& key, float& out) const {
    if (!value.is_number()) {
      Error(key, "expected a number, got " + Short(value));
      return false;
    }
    out = value.get<float>();
    return true;
  }
  // A missing member and an explicit null mean the same here: the default stays and nothing is
  // logged. A value of the wrong type is logged and the default stays too.
  void OptionalNumber(const Json& object, const char* member, const std::string& key, float& out) const {
    const auto it = object.find(member);
    if (it != object.end() && !it->is_null()) Number(*it, key + "." + member, out);
  }
  // Takes exactly two numbers; [1] or [1, 2, 3] is an error and `out` keeps its old value.
  bool Vector(const Json& value, const std::string& key, Vec2& out) const {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
      Error(key, "expected [x, y], got " + Short(value));
      return false;
    }
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
  }
  void OptionalVector(const Json& object, const char* member, const std::string& key, Vec2& out) const {
    const auto it = object.find(member);
    if (it != object.end() && !it->is_null()) Vector(*it, key + "." + member, out);
  }
  // Alpha may be left out: [1, 0.5, 0] is read with alpha 1. Any other count than three or four,
  // or an element that is not a number, is refused as a whole.
  bool ColorValue(const Json& value, const std::string& key, Color& out) const {
    const bool ok = value.is_array() && (value.size() == 3 || value.size() == 4) &&
                    std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    if (!ok) {
      Error(key, "expected [r, g, b, a], got " + Short(value));
      return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
           value.size() == 4 ? value[3].get<float>() : 1.0f};
    return true;
  }
  // True only when a colour was really read, which is what ReadBones stores in hasColor. Null,
  // missing and malformed colours all give false.
  bool OptionalColor(const Json& object, const char* member, const std::string& key, Color& out) const {
    const auto it = object.find(member);
    return it != object.end() && !it->is_null() && ColorValue(*it, key + "." + member, out);
  }
  // `required` changes only what happens when the member is missing or null: it adds an error. A
  // value that is not a string is logged either way.
  bool String(const Json& object, const char* member, const std::string& key, std::string& out,
              bool required) const {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) {
      if (required) Error(key + "." + member, "missing");
      return false;
    }
    if (!it->is_string()) {
      Error(key + "." + member, "expected a string, got " + Short(*it));
      return false;
    }
    out = it->get<std::string>();
    return true;
  }
  // The result tells a value that was read from a default that was kept, so a caller can
  // range-check only what the file gave. A number written with a fraction part, such as 2.0, is
  // not an integer here.
  bool Integer(const Json& object, const char* member, const std::string& key, int& out) const {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_number_integer()) {
      Error(key + "." + member, "expected an integer, got " + Short(*it));
      return false;
    }
    out = it->get<int>();
    return true;
  }
  void OptionalBool(const Json& object, const char* member, const std::string& key, bool& out) const {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_boolean()) {
      Error(key + "." + member, "expected true or false, got " + Short(*it));
      return;
    }
    out = it->get<bool>();
  }
  // Returns a pointer into the parsed document, so it is valid only while that document lives.
  // Null covers both a missing member and a wrong type; the wrong type has already been logged, so
  // callers just return.
  const Json* List(const Json& object, const char* member, const std::string& key) const {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array()) {
      // Top-level members are read with an empty key; without this case their errors would start
      // with a stray dot, ".bones" instead of "bones".
      Error(key.empty() ? member : key + "." + member, "expected a list, got " + Short(*it));
      return nullptr;
    }
    return &*it;
  }
  const Json* Object(const Json& object, const char* member, const std::string& key) const {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_object()) {
      Error(key.empty() ? member : key + "." + member, "expected an object, got " + Short(*it));
      return nullptr;
    }
    return &*it;
  }

  // Shortens a value for an error line to at most 40 characters: 37 of the text and three dots.
  // The replace handler keeps dump from throwing on invalid UTF-8, so reporting a bad value cannot
  // itself fail that way.
  static std::string Short(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
  }

  /// Reads keys [[t, v...], ...]: each with `width` values after the time, through `read`. A key past
  /// the clip's end is clamped to it; a key earlier than the one before is skipped.
  template <class Key, class ReadValue>
  std::vector<Key> Keys(const Json& list, const std::string& key, float length, std::size_t width,
                        ReadValue read) const {
    std::vector<Key> keys;
    if (!list.is_array()) {
      Error(key, "expected a list of keys, got " + Short(list));
      return keys;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& entry = list[i];
      const std::string where = key + "[" + std::to_string(i) + "]";
      // The exact size check is what lets the `read` callbacks index entry[1] to entry[width]
      // without checking again. With width 2 a key must be [t, x, y], three elements.
      if (!entry.is_array() || entry.size() != width + 1 || !entry[0].is_number()) {
        Error(where, "expected [time, " + std::to_string(width) + " value(s)], got " + Short(entry));
        continue;
      }
      float time = entry[0].get<float>();
      // The finite test comes first because NaN would fail both range comparisons and slip through
      // as a valid time.
      if (!std::isfinite(time) || time < 0.0f) {
        Error(where, "time " + Short(entry[0]) + " is before the clip's start; clamped to 0");
        time = 0.0f;
      } else if (time > length) {
        Error(where, "time " + FormatFloat(time) + " is beyond the clip's length " + FormatFloat(length) +
                         "; clamped");
        time = length;
      }
      // Compares the clamped time with the last key that was kept, not the last one in the file.
      // Equal times pass, so with length 1 keys at 1.5 and 2 both become 1 and both stay, in file
      // order.
      if (!keys.empty() && time < keys.back().time) {
        Error(where, "time " + FormatFloat(time) + " is earlier than the key before it; key skipped");
        continue;
      }
      Key k{time, {}};
      // The callback logs its own error. A refused key is not stored, so it has no part in the
      // order check of the next one.
      if (!read(entry, where, k.value)) continue;
      keys.push_back(std::move(k));
    }
    return keys;
  }

  const std::string& source() const { return m_source; }

private:
  std::string m_source;
};

// Callers test a name before they push the entry, so it is compared with accepted entries only.
// The first of two duplicates wins, and a name whose entry was skipped can still be used by a
// later one.
template <class T>
bool Unique(const std::vector<T>& items, const std::string& name) {
  return std::none_of(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
}

float LatestKey(const Json& clip) {
  // The clip's length when the file leaves it out: its last key.
  float latest = 0.0f;
  // Walks nested tracks without knowing their kinds. It is a std::function because the lambda has
  // to call itself.
  const std::function<void(const Json&)> walk = [&](const Json& value) {
    // Tells a key from a list of keys. [0.5, 1, 2] starts with a number, so it is a key and 0.5 is
    // its time; [[0, 1], [0.5, 2]] starts with an array, so the walk goes into its children. A
    // null second element, as in an attachment key, still counts as a key.
    if (value.is_array() && !value.empty() && value[0].is_number() && value.size() >= 2 && !value[1].is_array()) {
      latest = std::max(latest, value[0].get<float>());
      return;
    }
    if (value.is_array() || value.is_object()) {
      for (const Json& child : value) walk(child);
    }
  };
  for (const char* member : {"bones", "slots", "colliders"}) {
    const auto it = clip.find(member);
    if (it != clip.end()) walk(*it);
  }
  // Triggers are objects with a "time" member, which the walk would not recognise as keys, so they
  // are read on their own.
  const auto triggers = clip.find("triggers");
  if (triggers != clip.end() && triggers->is_array()) {
    for (const Json& t : *triggers) {
      if (t.is_object() && t.contains("time") && t["time"].is_number()) latest = std::max(latest, t["time"].get<float>());
    }
  }
  return latest;
}

// Fills the bones in file order. A parent is looked up only among the bones already accepted, so a
// parent's index is always smaller than its child's, and code can go through the list once from
// the front. Skipping a bone therefore also skips every bone that names it as parent, down the
// whole chain.
void ReadBones(const SkeletonReader& r, const Json& root, SkeletonData& skeleton) {
  const Json* bones = r.List(root, "bones", "");
  if (bones == nullptr) return;
  for (std::size_t i = 0; i < bones->size(); ++i) {
    const Json& entry = (*bones)[i];
    const std::string key = "bones[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      r.Error(key, "expected an object, got " + SkeletonReader::Short(entry));
      continue;
    }
    BoneData bone;
    if (!r.String(entry, "name", key, bone.name, true)) continue;
    if (!Unique(skeleton.bones, bone.name)) {
      r.Error(key + ".name", "duplicate bone '" + bone.name + "'; skipped");
      continue;
    }
    std::string parent;
    // When no parent name can be read, bone.parent stays -1 and the bone is a root. A name that is
    // given but unknown drops the bone instead of turning it into a root.
    if (r.String(entry, "parent", key, parent, false)) {
      bone.parent = skeleton.FindBone(parent);
      if (bone.parent < 0) {
        r.Error(key + ".parent", "unknown bone '" + parent + "' (parents come before their children); bone '" +
                                     bone.name + "' skipped");
        continue;
      }
    }
    r.OptionalVector(entry, "position", key, bone.position);
    r.OptionalNumber(entry, "rotation", key, bone.rotation);
    r.OptionalVector(entry, "scale", key, bone.scale);
    r.OptionalNumber(entry, "length", key, bone.length);
    // Checked after the read so that a length left out keeps its default of 0 and only an authored
    // negative value is reported.
    if (bone.length < 0.0f) {
      r.Error(key + ".length", "negative length; 0 used");
      bone.length = 0.0f;
    }
    bone.hasColor = r.OptionalColor(entry, "color", key, bone.color);
    skeleton.bones.push_back(std::move(bone));
  }
}

// Resolves the "bone" member for slots and colliders. Both ways to get -1, no usable name and an
// unknown name, are logged here, so callers skip the entry without a message of their own.
int BoneIndex(const SkeletonReader& r, const Json& entry, const std::string& key, const SkeletonData& skeleton) {
  std::string name;
  if (!r.String(entry, "bone", key, name, true)) return -1;
  const int index = skeleton.FindBone(name);
  if (index < 0) r.Error(key + ".bone", "unknown bone '" + name + "'; entry skipped");
  return index;
}

void ReadSlots(const SkeletonReader& r, const Json& root, SkeletonData& skeleton) {
  const Json* slots = r.List(root, "slots", "");
  if (slots == nullptr) return;
  for (std::size_t i = 0; i < slots->size(); ++i) {
    const Json& entry = (*slots)[i];
    const std::string key = "slots[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      r.Error(key, "expected an object, got " + SkeletonReader::Short(entry));
      continue;
    }
    SlotData slot;
    if (!r.String(entry, "name", key, slot.name, true)) continue;
    if (!Unique(skeleton.slots, slot.name)) {
      r.Error(key + ".name", "duplicate slot '" + slot.name + "'; skipped");
      continue;
    }
    slot.bone = BoneIndex(r, entry, key, skeleton);
    if (slot.bone < 0) continue;
    std::string attachment;
    // Only the name is kept for now, as the attachments have not been read yet; ReadAttachments
    // fills in attachmentIndex.
    if (r.String(entry, "attachment", key, attachment, false)) slot.attachment = attachment;
    r.OptionalColor(entry, "color", key, slot.color);
    // The index is stored unchecked, because the material list is read later. ReadMaterials brings
    // it into range.
    r.Integer(entry, "material", key, slot.material);
    skeleton.slots.push_back(std::move(slot));
  }
}

// Reads the attachments, which are an object keyed by name rather than a list, and then links the
// slots to them. It must run after ReadSlots, or there would be no slots to link.
void ReadAttachments(const SkeletonReader& r, const Json& root, SkeletonData& skeleton) {
  const Json* attachments = r.Object(root, "attachments", "");
  if (attachments == nullptr) return;
  for (auto it = attachments->begin(); it != attachments->end(); ++it) {
    const std::string key = "attachments." + it.key();
    const Json& entry = it.value();
    if (!entry.is_object()) {
      r.Error(key, "expected an object, got " + SkeletonReader::Short(entry));
      continue;
    }
    AttachmentData attachment;
    attachment.name = it.key();
    std::string type;
    // On failure `type` stays empty and the error is already logged; the last branch below tests
    // for that so the same entry is not reported twice.
    r.String(entry, "type", key, type, true);
    if (type == "sprite") {
      attachment.type = AttachmentData::Type::Sprite;
      if (!r.String(entry, "sprite", key, attachment.sprite, true)) continue;
    } else if (type == "box") {
      attachment.type = AttachmentData::Type::Box;
      // A box needs a size to be drawn from, so it starts at one by one. A sprite's size stays
      // unset unless the file overrides it.
      attachment.size = Vec2::One();
      r.OptionalColor(entry, "color", key, attachment.color);
    } else {
      if (!type.empty()) r.Error(key + ".type", "unknown attachment type '" + type + "' (sprite or box); skipped");
      continue;
    }
    r.OptionalVector(entry, "offset", key, attachment.offset);
    r.OptionalNumber(entry, "rotation", key, attachment.rotation);
    // Reads into a local first, so a malformed size leaves the box's default, or the sprite's
    // unset size, as it was.
    if (entry.contains("size") && !entry["size"].is_null()) {
      Vec2 size;
      if (r.Vector(entry["size"], key + ".size", size)) attachment.size = size;
    }
    skeleton.attachments.push_back(std::move(attachment));
  }
  // Runs once the list is complete, so the indexes stay valid. An unknown name keeps its text but
  // has index -1.
  for (std::size_t i = 0; i < skeleton.slots.size(); ++i) {
    SlotData& slot = skeleton.slots[i];
    if (slot.attachment) slot.attachmentIndex = skeleton.FindAttachmentIndex(*slot.attachment);
    if (slot.attachment && slot.attachmentIndex < 0) {
      r.Error("slots[" + std::to_string(i) + "].attachment",
              "unknown attachment '" + *slot.attachment + "'; the slot shows its bone's shape");
    }
  }
}

void ReadColliders(const SkeletonReader& r, const Json& root, SkeletonData& skeleton) {
  const Json* colliders = r.List(root, "colliders", "");
  if (colliders == nullptr) return;
  for (std::size_t i = 0; i < colliders->size(); ++i) {
    const Json& entry = (*colliders)[i];
    const std::string key = "colliders[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      r.Error(key, "expected an object, got " + SkeletonReader::Short(entry));
      continue;
    }
    ColliderData collider;
    if (!r.String(entry, "name", key, collider.name, true)) continue;
    if (!Unique(skeleton.colliders, collider.name)) {
      r.Error(key + ".name", "duplicate collider '" + collider.name + "'; skipped");
      continue;
    }
    // Must follow ReadBones: the name is resolved here once, and the collider holds only the
    // index.
    collider.bone = BoneIndex(r, entry, key, skeleton);
    if (collider.bone < 0) continue;
    r.String(entry, "tag", key, collider.tag, false);
    // A collider without a shape is a box. Only the member that fits the shape is read, so a
    // "radius" on a box is ignored.
    std::string shape = "box";
    r.String(entry, "shape", key, shape, false);
    if (shape == "box") {
      collider.shape = ColliderData::Shape::Box;
      r.OptionalVector(entry, "size", key, collider.size);
    } else if (shape == "sphere") {
      collider.shape = ColliderData::Shape::Sphere;
      r.OptionalNumber(entry, "radius", key, collider.radius);
    } else {
      r.Error(key + ".shape", "unknown shape '" + shape + "' (box or sphere); skipped");
      continue;
    }
    r.OptionalVector(entry, "offset", key, collider.offset);
    // The range test runs only if a layer was read. Without that order the default of -1, which
    // stands for the rig's layer, would be reported as out of range.
    if (r.Integer(entry, "layer", key, collider.layer) && (collider.layer < 0 || collider.layer > 31)) {
      r.Error(key + ".layer", "layer " + std::to_string(collider.layer) + " is not 0..31; the rig's layer is used");
      collider.layer = -1;
    }
    skeleton.colliders.push_back(std::move(collider));
  }
}

// Reads the material list, then checks every slot's index against it, so it has to run after
// ReadSlots.
void ReadMaterials(const SkeletonReader& r, const Json& root, SkeletonData& skeleton) {
  if (const Json* materials = r.List(root, "materials", "")) {
    for (std::size_t i = 0; i < materials->size(); ++i) {
      const Json& entry = (*materials)[i];
      if (!entry.is_string()) {
        r.Error("materials[" + std::to_string(i) + "]", "expected a material path, got " + SkeletonReader::Short(entry));
        skeleton.materials.emplace_back(DEFAULT_BONE_MATERIAL);  // keep the indexes the slots use
        continue;
      }
      skeleton.materials.push_back(entry.get<std::string>());
    }
  }
  // Has to come before the check below, which falls back to index 0 and so needs at least one
  // material. With two materials the valid indexes are 0 and 1; a slot asking for 2 is logged and
  // gets 0.
  if (skeleton.materials.empty()) skeleton.materials.emplace_back(DEFAULT_BONE_MATERIAL);
  for (std::size_t i = 0; i < skeleton.slots.size(); ++i) {
    SlotData& slot = skeleton.slots[i];
    if (slot.material < 0 || slot.material >= int(skeleton.materials.size())) {
      r.Error("slots[" + std::to_string(i) + "].material",
              "material index " + std::to_string(slot.material) + " is out of range; 0 used");
      slot.material = 0;
    }
  }
}

// Reads one clip's tracks and triggers, resolving each track's name to an index in the skeleton.
// The clip's length must be final before the call, since key and trigger times are clamped to it.
// The lambdas turn one key into a value for SkeletonReader::Keys, which has already checked the
// key's element count and time.
void ReadClipTracks(const SkeletonReader& r, const Json& clipJson, const std::string& key, SkeletonData& skeleton,
                    ClipData& clip) {
  // Checks the elements from `from` on. The value readers pass 1, because element 0 is the time.
  const auto numbers = [&](const Json& entry, const std::string& where, std::size_t from) {
    for (std::size_t k = from; k < entry.size(); ++k) {
      if (!entry[k].is_number()) {
        r.Error(where, "expected numbers, got " + SkeletonReader::Short(entry));
        return false;
      }
    }
    return true;
  };
  const auto vec2 = [&](const Json& e, const std::string& w, Vec2& out) {
    if (!numbers(e, w, 1)) return false;
    out = {e[1].get<float>(), e[2].get<float>()};
    return true;
  };
  const auto scalar = [&](const Json& e, const std::string& w, float& out) {
    if (!numbers(e, w, 1)) return false;
    out = e[1].get<float>();
    return true;
  };
  // Colour keys need all four components. Unlike a setup colour, [t, r, g, b] is refused by the
  // width of 4 passed to Keys.
  const auto color = [&](const Json& e, const std::string& w, Color& out) {
    if (!numbers(e, w, 1)) return false;
    out = {e[1].get<float>(), e[2].get<float>(), e[3].get<float>(), e[4].get<float>()};
    return true;
  };

  if (const Json* bones = r.Object(clipJson, "bones", key)) {
    for (auto it = bones->begin(); it != bones->end(); ++it) {
      const std::string where = key + ".bones." + it.key();
      BoneTrack track;
      track.bone = skeleton.FindBone(it.key());
      if (track.bone < 0) {
        r.Error(where, "unknown bone '" + it.key() + "'; track skipped");
        continue;
      }
      if (!it->is_object()) {
        r.Error(where, "expected an object, got " + SkeletonReader::Short(*it));
        continue;
      }
      const float length = clip.length;
      // The width passed here must match the highest element its lambda reads, 2 for vec2 and 1
      // for scalar. A larger lambda index would read past the key.
      if (it->contains("position")) track.position = r.Keys<Vec2Key>((*it)["position"], where + ".position", length, 2, vec2);
      if (it->contains("rotation")) track.rotation = r.Keys<FloatKey>((*it)["rotation"], where + ".rotation", length, 1, scalar);
      if (it->contains("scale")) track.scale = r.Keys<Vec2Key>((*it)["scale"], where + ".scale", length, 2, vec2);
      if (it->contains("color")) track.color = r.Keys<ColorKey>((*it)["color"], where + ".color", length, 4, color);
      clip.bones.push_back(std::move(track));
    }
  }
  if (const Json* slots = r.Object(clipJson, "slots", key)) {
    for (auto it = slots->begin(); it != slots->end(); ++it) {
      const std::string where = key + ".slots." + it.key();
      SlotTrack track;
      // Needs the slots already read; the track keeps the index, so the skeleton's slot order must
      // not change afterwards.
      track.slot = skeleton.FindSlot(it.key());
      if (track.slot < 0) {
        r.Error(where, "unknown slot '" + it.key() + "'; track skipped");
        continue;
      }
      if (!it->is_object()) {
        r.Error(where, "expected an object, got " + SkeletonReader::Short(*it));
        continue;
      }
      if (it->contains("color")) track.color = r.Keys<ColorKey>((*it)["color"], where + ".color", clip.length, 4, color);
      if (it->contains("attachment")) {
        track.attachment = r.Keys<NameKey>(
            (*it)["attachment"], where + ".attachment", clip.length, 1,
            [&](const Json& e, const std::string& w, std::optional<std::string>& out) {
              // Null is a valid value: it leaves `out` empty, which means that the slot shows
              // nothing from this key on, and is different from a bad value, which drops the key.
              if (e[1].is_null()) return true;
              if (!e[1].is_string()) {
                r.Error(w, "expected an attachment name or null, got " + SkeletonReader::Short(e[1]));
                return false;
              }
              out = e[1].get<std::string>();
              return true;
            });
        // Resolves the names in a second pass, once the keys are accepted. Null keys keep index -1
        // on purpose; an unknown name also ends at -1, but its key stays and is logged.
        for (NameKey& k : track.attachment) {
          if (!k.value) continue;
          k.index = skeleton.FindAttachmentIndex(*k.value);
          if (k.index < 0) {
            r.Error(where + ".attachment", "unknown attachment '" + *k.value + "'; the slot shows nothing there");
          }
        }
      }
      clip.slots.push_back(std::move(track));
    }
  }
  if (const Json* colliders = r.Object(clipJson, "colliders", key)) {
    for (auto it = colliders->begin(); it != colliders->end(); ++it) {
      const std::string where = key + ".colliders." + it.key();
      ColliderTrack track;
      track.collider = skeleton.FindCollider(it.key());
      if (track.collider < 0) {
        r.Error(where, "unknown collider '" + it.key() + "'; track skipped");
        continue;
      }
      if (!it->is_object()) {
        r.Error(where, "expected an object, got " + SkeletonReader::Short(*it));
        continue;
      }
      if (it->contains("enabled")) {
        // Width 1 is the single boolean after the time, so [0.25, true] is a key and [0.25, 1] is
        // refused by the callback.
        track.enabled = r.Keys<BoolKey>((*it)["enabled"], where + ".enabled", clip.length, 1,
                                        [&](const Json& e, const std::string& w, bool& out) {
                                          if (!e[1].is_boolean()) {
                                            r.Error(w, "expected true or false, got " + SkeletonReader::Short(e[1]));
                                            return false;
                                          }
                                          out = e[1].get<bool>();
                                          return true;
                                        });
      }
      clip.colliders.push_back(std::move(track));
    }
  }
  if (const Json* triggers = r.List(clipJson, "triggers", key)) {
    for (std::size_t i = 0; i < triggers->size(); ++i) {
      const Json& entry = (*triggers)[i];
      const std::string where = key + ".triggers[" + std::to_string(i) + "]";
      if (!entry.is_object()) {
        r.Error(where, "expected an object, got " + SkeletonReader::Short(entry));
        continue;
      }
      TriggerData trigger;
      if (!entry.contains("time") || !r.Number(entry["time"], where + ".time", trigger.time)) continue;
      // A trigger outside the clip is moved to the nearer end rather than dropped: with length 2,
      // a time of 2.5 becomes 2 and -1 becomes 0.
      if (trigger.time < 0.0f || trigger.time > clip.length) {
        r.Error(where + ".time", "time " + FormatFloat(trigger.time) + " is outside the clip's length " +
                                     FormatFloat(clip.length) + "; clamped");
        trigger.time = std::clamp(trigger.time, 0.0f, clip.length);
      }
      r.String(entry, "tag", where, trigger.tag, false);
      clip.triggers.push_back(std::move(trigger));
    }
    // Triggers may be authored in any order, unlike keys, where an earlier time is skipped. The
    // stable sort keeps the file's order for triggers at the same time.
    std::stable_sort(clip.triggers.begin(), clip.triggers.end(),
                     [](const TriggerData& a, const TriggerData& b) { return a.time < b.time; });
  }
}

// Comes last of the sections, as its tracks refer to bones, slots, attachments and colliders by
// name. The settings of a clip are read before its tracks, which depend on the length.
void ReadClips(const SkeletonReader& r, const Json& root, SkeletonData& skeleton) {
  const Json* clips = r.List(root, "clips", "");
  if (clips == nullptr) return;
  for (std::size_t i = 0; i < clips->size(); ++i) {
    const Json& entry = (*clips)[i];
    const std::string key = "clips[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      r.Error(key, "expected an object, got " + SkeletonReader::Short(entry));
      continue;
    }
    ClipData clip;
    if (!r.String(entry, "name", key, clip.name, true)) continue;
    if (!Unique(skeleton.clips, clip.name)) {
      r.Error(key + ".name", "duplicate clip '" + clip.name + "'; skipped");
      continue;
    }
    // The latest key is the default that an authored "length" then replaces. With keys up to 0.4,
    // a trigger at 0.9 and no length, the clip is 0.9 long and nothing is clamped; an authored 0.5
    // would move that trigger to 0.5.
    clip.length = LatestKey(entry);
    r.OptionalNumber(entry, "length", key, clip.length);
    if (!std::isfinite(clip.length) || clip.length < 0.0f) {
      r.Error(key + ".length", "the length must be 0 or more; 0 used");
      clip.length = 0.0f;
    }
    r.OptionalBool(entry, "loop", key, clip.loop);
    r.OptionalNumber(entry, "frameRate", key, clip.frameRate);
    // Written as a negated test so that NaN is caught as well as 0 and negative rates.
    if (!(clip.frameRate > 0.0f)) {
      r.Error(key + ".frameRate", "the frame rate must be above 0; 30 used");
      clip.frameRate = 30.0f;
    }
    ReadClipTracks(r, entry, key, skeleton, clip);
    skeleton.clips.push_back(std::move(clip));
  }
}

/// The index of the first entry named `name`, or -1.
template <class T>
int IndexByName(const std::vector<T>& entries, std::string_view name) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == name) return int(i);
  return -1;
}

}  // namespace

// The lookups are linear scans that give -1 for an unknown name. The parser calls them on
// half-filled lists too, where they see only what has been accepted so far.
int SkeletonData::FindBone(std::string_view name) const { return IndexByName(bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexByName(slots, name); }
int SkeletonData::FindClip(std::string_view name) const { return IndexByName(clips, name); }
int SkeletonData::FindCollider(std::string_view name) const { return IndexByName(colliders, name); }
int SkeletonData::FindAttachmentIndex(std::string_view name) const { return IndexByName(attachments, name); }
// The pointer goes into the attachments vector, so it is valid only while this skeleton lives and
// the vector is not changed. Null means an unknown name.
const AttachmentData* SkeletonData::FindAttachment(std::string_view name) const {
  const int index = IndexByName(attachments, name);
  return index >= 0 ? &attachments[std::size_t(index)] : nullptr;
}

// Never returns null. Text that does not parse, or whose root is not an object, skips all sections
// and gives a skeleton holding only its source and the default material.
std::shared_ptr<const SkeletonData> ParseSkeleton(std::string_view text, std::string_view source) {
  auto skeleton = std::make_shared<SkeletonData>();
  skeleton->source = std::string(source);
  const std::optional<Json> root = platform::json::Parse(text, source);
  const SkeletonReader reader(source);
  if (root && !root->is_object()) reader.Error("(root)", "expected an object");
  if (root && root->is_object()) {
    // The order of these calls matters: each one looks up names or checks indexes in what the
    // earlier ones stored.
    ReadBones(reader, *root, *skeleton);
    ReadSlots(reader, *root, *skeleton);
    ReadAttachments(reader, *root, *skeleton);
    ReadColliders(reader, *root, *skeleton);
    ReadMaterials(reader, *root, *skeleton);
    ReadClips(reader, *root, *skeleton);
    std::string defaultClip;
    if (reader.String(*root, "defaultClip", "", defaultClip, false)) {
      const int index = skeleton->FindClip(defaultClip);
      // An unknown name leaves defaultClip at 0, the first clip.
      if (index < 0) {
        reader.Error("defaultClip", "unknown clip '" + defaultClip + "'; the first clip is the default");
      } else {
        skeleton->defaultClip = index;
      }
    }
  }
  // Covers the case where the root was unusable and ReadMaterials never ran, so that the material
  // list is never empty.
  if (skeleton->materials.empty()) skeleton->materials.emplace_back(DEFAULT_BONE_MATERIAL);
  return skeleton;
}

namespace {
// Guards g_cache; hold it for each access to the map.
std::mutex g_cacheMutex;
// The transparent comparator lets find take a string_view without building a std::string for each
// lookup.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> g_cache;
}  // namespace

std::shared_ptr<const SkeletonData> LoadSkeleton(std::string_view path) {
  {
    // The inner scope releases the lock before the file is read, so a slow load does not block
    // lookups of other paths.
    std::lock_guard lock(g_cacheMutex);
    const auto it = g_cache.find(path);
    if (it != g_cache.end()) return it->second;
  }
  std::shared_ptr<const SkeletonData> skeleton;
  if (const std::optional<std::string> text = ReadSkeletonText(path)) {
    skeleton = ParseSkeleton(*text, path);
  } else {
    // A file that cannot be read still gets a skeleton with the default material. It is cached
    // like a good one, so the next call neither retries nor logs again until the cache is cleared.
    auto empty = std::make_shared<SkeletonData>();
    empty->source = std::string(path);
    empty->materials.emplace_back(DEFAULT_BONE_MATERIAL);
    skeleton = std::move(empty);
  }
  std::lock_guard lock(g_cacheMutex);
  // Two threads can miss the same path and both load it. emplace does not replace an existing
  // entry, so the first one stored wins and both callers get that same skeleton.
  return g_cache.emplace(std::string(path), std::move(skeleton)).first->second;
}

// Drops only the cache's own references. Holders of a returned pointer keep their skeleton alive,
// while the next LoadSkeleton call reads the file again.
void ClearSkeletonCache() {
  std::lock_guard lock(g_cacheMutex);
  g_cache.clear();
}

}  // namespace engine::bone
