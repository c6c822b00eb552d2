#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math/bounds.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec4.h"
#include "engine/core/resources/asset.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite;
class SpriteSheet;
using SpriteRef = std::shared_ptr<const Sprite>;

/// A rectangle of a texture drawn as one picture: pixel rectangle (bottom-left origin), pivot (normalised,
/// (0.5, 0) is the bottom centre), pixels per world unit and, for sliced UI sprites, a border in pixels.
class Sprite {
public:
  /// A sprite made in code over a whole texture or part of it.
  static SpriteRef Create(TextureRef texture, Rect pixelRect, Vec2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = 32.0f, std::string name = {});
  /// "resources/Sprites/hero.json#run_0": frame run_0 of that sheet; null, with an error naming the
  /// sheet and frame, when either is missing.
  static SpriteRef Find(std::string_view reference);

  const std::string& name() const { return m_name; }
  /// "resources/Sprites/hero.json#run_0", or the name for sprites made in code.
  const std::string& reference() const { return m_reference; }
  const TextureRef& texture() const { return m_texture; }
  const Rect& rect() const { return m_rect; }
  Vec2 pivot() const { return m_pivot; }
  float pixelsPerUnit() const { return m_pixelsPerUnit; }
  /// Left, bottom, right, top, in pixels.
  Vec4 border() const { return m_border; }
  /// The sprite's rectangle in its own space (units), pivot at the origin.
  Bounds localBounds() const;
  /// The texture area in uv.
  Rect uvRect() const;

  Sprite() = default;

private:
  friend class SpriteSheet;
  std::string m_name;
  std::string m_reference;
  TextureRef m_texture;
  Rect m_rect;
  Vec2 m_pivot{0.5f, 0.5f};
  float m_pixelsPerUnit = 32.0f;
  Vec4 m_border{};
};

/// A sheet of named frames over one texture: data/resources/Sprites/NAME.json,
/// {"texture": "resources/Sprites/NAME.png", "pixelsPerUnit": 32,
///  "frames": {"run_0": {"rect": [x, y, w, h], "pivot": [0.5, 0], "border": [l, b, r, t]}}}.
/// Sprite renderers, the frame toolkit, UI atlases and the bone runtime read the same sheets.
class SpriteSheet final : public Asset {
public:
  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();

  /// The sheet at a data path ("resources/Sprites/hero.json"), null with an error when missing.
  static std::shared_ptr<SpriteSheet> LoadFile(std::string_view dataPath);

  const TextureRef& texture() const { return m_texture; }
  float pixelsPerUnit() const { return m_pixelsPerUnit; }
  /// The frame of that name, or null.
  SpriteRef Frame(std::string_view name) const;
  const std::map<std::string, SpriteRef, std::less<>>& Frames() const { return m_frames; }

  /// Reads a sheet's JSON; problems are logged naming `source` and the key. Used by the asset loader.
  static std::shared_ptr<SpriteSheet> Parse(std::string_view text, const std::string& source,
                                            const std::string& path);

private:
  TextureRef m_texture;
  float m_pixelsPerUnit = 32.0f;
  std::map<std::string, SpriteRef, std::less<>> m_frames;
};

}  // namespace engine
