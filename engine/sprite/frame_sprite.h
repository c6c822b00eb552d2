#pragma once

#include <string>
#include <string_view>

#include "engine/core/resources/asset_ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

class FieldSink;

/// A sprite renderer that shows one named frame of a sprite sheet: what the sprite animator drives and
/// what sprite widgets of the frame toolkit wrap. `color` (alpha included), `bounds`, `flipX` and
/// `flipY` are the sprite renderer's. Files give either the renderer's own "m_sprite"
/// ("resources/Sprites/hero.json#run_0") or "m_sheet" with "m_frame".
class FrameSprite final : public SpriteRenderer {
public:
  void Fields(FieldSink& f);
  void Awake() override;

  const AssetRef<SpriteSheet>& sheet() const { return m_sheet; }
  void SetSheet(AssetRef<SpriteSheet> sheet) { m_sheet = std::move(sheet); }
  /// The frame shown: its name in the sheet (or the sprite's name when set directly).
  const std::string& frame() const { return m_frame; }
  /// Shows frame `name` of the sheet; a name the sheet lacks logs one warning per name and shows the
  /// placeholder.
  void SetFrame(std::string_view name);
  /// Shows `sprite` (the animator's frames, resolved once at load).
  void ShowSprite(const SpriteRef& sprite, std::string_view frameName);

private:
  AssetRef<SpriteSheet> m_sheet;
  std::string m_frame;
};

}  // namespace engine
