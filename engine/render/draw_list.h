#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"

namespace engine {

class Texture;

/// How a command's pixels combine with what is already drawn.
enum class BlendMode : std::uint8_t {
  Alpha,      // source over destination by source alpha (everything the game draws by default)
  Additive,   // source x alpha added to destination
  Opaque,     // source replaces destination
};

/// One vertex of a triangle command, already in screen space: pixels of the drawable area with the origin
/// at the bottom left and y up. uv (0, 0) is the bottom left of the texture.
struct DrawVertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;
};

/// What a command does.
enum class DrawCommandKind : std::uint8_t {
  Viewport,    // sets the viewport and clip rectangle (`rect`, screen pixels) for what follows
  Clear,       // fills the current clip rectangle with `color`
  Triangles,   // indexed triangles: `indexCount` indices from `firstIndex`, into the list's vertices
  Quad,        // an axis-aligned textured quad: `rect` on screen, `uvRect` of the texture, tinted `color`
};

/// Where a drawn item came from, kept beside its command so tests and tools can ask what was drawn and
/// in which order. Texts live in the list's text buffer (see DrawList::Text).
struct DrawItemInfo {
  std::uint32_t objectName = 0, objectNameLength = 0;   // the scene object's name
  std::uint32_t artName = 0, artNameLength = 0;         // texture, sprite or label name; empty for none
  int camera = -1;             // index of the camera in this frame's camera order
  int sortingLayer = 0;        // index of the sorting layer, bottom first
  int sortingOrder = 0;
  float depth = 0.0f;          // distance along the camera's forward axis
  bool placeholder = false;    // drawn in place of missing art
};

/// One step of a frame. Plain data: the back-ends execute a list of these and nothing else.
struct DrawCommand {
  DrawCommandKind kind = DrawCommandKind::Clear;
  BlendMode blend = BlendMode::Alpha;
  bool silhouette = false;          // draw the texture's white silhouette instead of its colours
  bool bilinear = false;            // filter the texture bilinearly (else nearest texel)
  Rect rect;                        // Viewport: the rectangle; Quad: the destination
  Rect uvRect;                      // Quad: the texture area (uv, bottom-left origin)
  Color color = Color::White();     // Clear: the fill; Quad: the tint
  const Texture* texture = nullptr; // null: untextured (white)
  std::uint32_t firstIndex = 0;     // Triangles
  std::uint32_t indexCount = 0;     // Triangles
  int item = -1;                    // index into DrawList::Items(); -1 for viewport and clear commands
};

/// Everything one frame draws, in order: viewports, clears and geometry of every camera. Built by the
/// render stage once per frame and executed by a back-end. Reused between frames: Clear() keeps every
/// buffer's capacity, so a warm list allocates nothing.
class DrawList {
public:
  void Clear();

  /// Starts a camera's part of the frame: viewport and clip rectangle in screen pixels.
  void SetViewport(const Rect& rect);
  void ClearViewport(Color color);

  /// Records where the next geometry comes from; returns the item index for the commands that follow.
  int BeginItem(std::string_view objectName, std::string_view artName, const DrawItemInfo& sort);

  /// Appends vertices; returns the index of the first one, for the indices of AddTriangles.
  std::uint32_t AddVertices(const DrawVertex* vertices, std::size_t count);
  /// Appends a triangle command over `count` indices (relative to `baseVertex`).
  void AddTriangles(const std::uint32_t* indices, std::size_t count, std::uint32_t baseVertex,
                    const Texture* texture, BlendMode blend, int item, bool silhouette = false,
                    bool bilinear = false);
  /// Appends the fast form for an unrotated textured rectangle.
  void AddQuad(const Rect& screen, const Rect& uv, Color tint, const Texture* texture, BlendMode blend,
               int item, bool silhouette = false, bool bilinear = false);

  /// Keeps a texture alive until the list is cleared (textures drawn this frame may be released by
  /// their last holder before the back-end runs).
  void Retain(const std::shared_ptr<const Texture>& texture);

  const std::vector<DrawCommand>& Commands() const { return m_commands; }
  const std::vector<DrawVertex>& Vertices() const { return m_vertices; }
  const std::vector<std::uint32_t>& Indices() const { return m_indices; }
  const std::vector<DrawItemInfo>& Items() const { return m_items; }

  std::string_view ObjectName(const DrawItemInfo& item) const {
    return std::string_view(m_text).substr(item.objectName, item.objectNameLength);
  }
  std::string_view ArtName(const DrawItemInfo& item) const {
    return std::string_view(m_text).substr(item.artName, item.artNameLength);
  }
  /// Object names of the items in draw order (tests).
  std::vector<std::string> ItemNames() const;
  /// The first item drawn for an object of that name, or null.
  const DrawItemInfo* FindItem(std::string_view objectName) const;
  /// The current item's index (the last BeginItem), or -1.
  int CurrentItem() const { return m_items.empty() ? -1 : int(m_items.size()) - 1; }

private:
  std::vector<DrawCommand> m_commands;
  std::vector<DrawVertex> m_vertices;
  std::vector<std::uint32_t> m_indices;
  std::vector<DrawItemInfo> m_items;
  std::vector<std::shared_ptr<const Texture>> m_retained;
  std::string m_text;
};

}  // namespace engine
