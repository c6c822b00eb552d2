#pragma once

#include <string>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"

namespace engine::bone {

struct AttachmentData;

/// One thing a rig draws this frame, in world space.
struct BoneDrawItem {
  enum class Kind {
    Quad,   // a slot's attachment: a sprite frame or a flat box
    Shape,  // a bone with no art: a kite from its origin to its tip
  };
  Kind kind = Kind::Quad;
  Vec3 corners[4];                          // counter-clockwise
  Color color = Color::White();             // final colour: slot x mesh colour, blended toward the bone's
  int material = 0;                         // index into the rig's materials
  const AttachmentData* attachment = nullptr;  // the art of a quad; null for shapes and boxes
  int slot = -1;                            // -1 for shapes drawn for a skeleton without slots
  int bone = -1;
};

/// The renderer on a rig's object: what the rig draws this frame and the bounds of it, kept up to date
/// by the rig every frame, headless too. Disabling it hides the rig (the animation facade's isHidden);
/// its bounds answer on-screen tests. The renderer library draws `items()` in order; where a rig has
/// no art, its bones are coloured shapes and the object's name is shown once at the root.
class BoneRenderer final : public Component {
public:
  const std::vector<BoneDrawItem>& items() const { return m_items; }
  /// World bounds of everything drawn (or of the object's position when nothing is).
  const Bounds& bounds() const { return m_bounds; }
  /// The object's name, drawn at labelPosition when the rig shows bone shapes; empty otherwise.
  const std::string& label() const { return m_label; }
  Vec3 labelPosition() const { return m_labelPosition; }

  /// Used by the rig while it rebuilds the frame's draw data.
  std::vector<BoneDrawItem>& MutableItems() { return m_items; }
  void SetBounds(const Bounds& bounds) { m_bounds = bounds; }
  void SetLabel(const std::string& label, Vec3 position) {
    if (m_label != label) m_label = label;
    m_labelPosition = position;
  }

private:
  std::vector<BoneDrawItem> m_items;
  Bounds m_bounds;
  std::string m_label;
  Vec3 m_labelPosition{};
};

}  // namespace engine::bone
