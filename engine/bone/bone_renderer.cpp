#include "engine/bone/bone_renderer.h"

#include <cstdint>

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
  for (const BoneDrawItem& drawn : m_items) {
    const Sprite* sprite =
        drawn.kind == BoneDrawItem::Kind::Quad && drawn.attachment != nullptr ? SpriteFor(drawn.attachment->sprite)
                                                                               : nullptr;
    if (sprite == nullptr) {
      context.DrawFlat(drawn.corners, 4, drawn.color, item);   // boxes and kites
      continue;
    }
    if (m_spriteMaterial == nullptr) m_spriteMaterial = Material::Create(Shader::Find("Bone/Default"), "Bone/Default");
    m_spriteMaterial->SetMainTexture(sprite->texture());
    const Rect uv = sprite->uvRect();
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height},
                         {uv.x, uv.y + uv.height}};
    const Color colors[4] = {drawn.color, drawn.color, drawn.color, drawn.color};
    context.DrawMesh(drawn.corners, uvs, colors, 4, QUAD, 6, Mat4::Identity(), *m_spriteMaterial, item);
  }
  if (!m_label.empty()) {
    // Just below the root, clear of the root bone.
    const Vec2 at = context.ToScreen(m_labelPosition) + Vec2{2.0f, -float(BitmapFont::GLYPH_HEIGHT) - 4.0f};
    BitmapFont::Draw(context.List(), at + Vec2{1.0f, -1.0f}, m_label, Color(0, 0, 0, 0.8f), item);
    BitmapFont::Draw(context.List(), at, m_label, Color::White(), item);
  }
}

}  // namespace engine::bone
