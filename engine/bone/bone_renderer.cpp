#include "engine/bone/bone_renderer.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/bone/skeleton_data.h"
#include "engine/core/math/mat4.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/render_context.h"
#include "engine/render/shader.h"

namespace engine::bone {

const Sprite* BoneRenderer::SpriteFor(const std::string& reference) {
  auto it = m_sprites.find(reference);
  if (it == m_sprites.end()) {
    SpriteRef sprite = Sprite::Find(reference);   // logs the missing sheet or frame once, here
    if (sprite != nullptr && sprite->texture() == nullptr) sprite = nullptr;
    it = m_sprites.emplace(reference, std::move(sprite)).first;
  }
  return it->second.get();
}

void BoneRenderer::Render(RenderContext& context) {
  const int item = context.BeginItem(*this, m_label.empty() ? "bone" : "", !m_label.empty());
  static const std::uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
  static const Vec2 NO_UV[4] = {};
  const std::vector<MaterialRef>& slots = sharedMaterials();
  for (const BoneDrawItem& drawn : m_items) {
    // Everything goes through its slot's material, so its tint alpha and whiteness show on art and on
    // the placeholder shapes alike.
    const Material* material = nullptr;
    if (!slots.empty()) material = slots[std::min(std::size_t(std::max(drawn.material, 0)), slots.size() - 1)].get();
    if (material == nullptr) {
      context.DrawFlat(drawn.corners, 4, drawn.color, item);
      continue;
    }
    const Sprite* sprite =
        drawn.kind == BoneDrawItem::Kind::Quad && drawn.attachment != nullptr ? SpriteFor(drawn.attachment->sprite)
                                                                               : nullptr;
    const Color colors[4] = {drawn.color, drawn.color, drawn.color, drawn.color};
    if (sprite == nullptr) {   // boxes and kites
      context.DrawMesh(drawn.corners, NO_UV, colors, 4, QUAD, 6, Mat4::Identity(), *material, item);
      continue;
    }
    // The quad's corners are world points; the sheet's frame is drawn over them in place of the
    // material's own texture.
    Mat4 toWorld;
    const Vec3 origin = drawn.corners[0];
    const Vec3 across = drawn.corners[1] - origin, up = drawn.corners[3] - origin;
    for (int row = 0; row < 3; ++row) {
      toWorld(row, 0) = across[row];
      toWorld(row, 1) = up[row];
      toWorld(row, 3) = origin[row];
    }
    const TextureRef& texture = sprite->texture();
    context.DrawRect({0.0f, 0.0f}, {1.0f, 1.0f}, sprite->uvRect(), drawn.color, toWorld, *material, item, &texture);
  }
  if (!m_label.empty()) {
    // Just below the root, clear of the root bone.
    const Vec2 at = context.ToScreen(m_labelPosition) + Vec2{2.0f, -float(BitmapFont::GLYPH_HEIGHT) - 4.0f};
    BitmapFont::Draw(context.List(), at + Vec2{1.0f, -1.0f}, m_label, Color(0, 0, 0, 0.8f), item);
    BitmapFont::Draw(context.List(), at, m_label, Color::White(), item);
  }
}

}  // namespace engine::bone
