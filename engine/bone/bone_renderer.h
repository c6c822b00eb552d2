#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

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
/// its bounds answer on-screen tests and culling. Its shared materials are the rig's, by slot material
/// index. It draws `items()` in order, culled and sorted like any renderer, each through its material
/// (tint, "_TintColor" alpha, "_ColorPercent" whiteness): sprite quads with their sheet's texture, boxes
/// flat; where a rig has no art, its bones are coloured kites and the object's name is shown once at
/// the root.
class BoneRenderer final : public Renderer {
public:
  const std::vector<BoneDrawItem>& items() const { return m_items; }
  /// World bounds of everything drawn (or of the object's position when nothing is).
  Bounds bounds() const override { return m_bounds; }
  /// The rig gives world bounds; there is no box in the renderer's own space.
  bool LocalBounds(Bounds&) const override { return false; }
  void Render(RenderContext& context) override;

  /// The sprite a slot's "resources/Sprites/NAME.json#frame" names, or null when the sheet or the frame
  /// is missing (then the slot shows its bone's kite). Looked up once per reference per renderer.
  const Sprite* SpriteFor(const std::string& reference);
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
  std::map<std::string, SpriteRef, std::less<>> m_sprites;   // by reference; null when missing
  Bounds m_bounds;
  std::string m_label;
  Vec3 m_labelPosition{};
};

}  // namespace engine::bone
