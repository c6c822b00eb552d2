#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// A frame of a sprite sheet (an atlas: data/resources/Sprites/NAME.json) drawn as a widget: simple
/// (stretched over the rectangle), sliced by the frame's border (corners keep their size), or filled
/// (`fillAmount` of it shown, horizontally, vertically, or radially clockwise from the top).
///
/// An unknown frame name draws the renderer's placeholder with the name, warned once per name.
/// `fillAmount` is clamped to 0..1; a non-finite write is ignored with one warning.
class SpriteWidget final : public Widget {
public:
  void Fields(FieldSink& f);

  const std::string& atlas() const { return m_atlas; }
  void SetAtlas(std::string atlas);
  const std::string& spriteName() const { return m_spriteName; }
  void SetSpriteName(std::string name);
  SpriteType type() const { return m_type; }
  void SetType(SpriteType type) { m_type = type; }
  FillDirection fillDirection() const { return m_fillDirection; }
  void SetFillDirection(FillDirection d) { m_fillDirection = d; }
  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount);
  bool invert() const { return m_invert; }
  void SetInvert(bool invert) { m_invert = invert; }
  bool flip() const { return m_flip; }
  void SetFlip(bool flip) { m_flip = flip; }

  /// The frame drawn, or null (no atlas or unknown name).
  SpriteRef sprite() const;

  void Draw(WidgetDrawContext& context) override;

private:
  void DrawSliced(WidgetDrawContext& context, const Sprite& sprite);
  void DrawFilled(WidgetDrawContext& context, const Sprite& sprite);

  std::string m_atlas;             // sheet name under Sprites/
  std::string m_spriteName;
  SpriteType m_type = SpriteType::Simple;
  FillDirection m_fillDirection = FillDirection::Horizontal;
  float m_fillAmount = 1.0f;
  bool m_invert = false;
  bool m_flip = false;

  mutable std::shared_ptr<SpriteSheet> m_sheet;   // loaded on first draw
  mutable bool m_sheetTried = false;
  mutable SpriteRef m_sprite;                     // the frame found for m_spriteName
  mutable bool m_spriteFound = false;             // m_sprite is up to date with the name and atlas
  mutable std::set<std::string, std::less<>> m_warnedNames;
  bool m_warnedFill = false;
};

}  // namespace engine::ui
