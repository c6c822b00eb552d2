/*
 * Records a frame as an ordered list of commands, keeping vertices, indices, item details and
 * names in shared buffers. Commands and items refer to these by offset, which stays valid when a
 * buffer reallocates as it grows but means nothing after a clear. For triangles, a caller begins
 * an item, adds vertices, then passes the returned item index and base vertex along with its
 * indices.
 */
#include "engine/render/draw_list.h"

#include "engine/render/texture.h"

namespace engine {

void DrawList::Clear() {
  m_commands.clear();
  m_vertices.clear();
  m_indices.clear();
  m_items.clear();
  // Commands hold raw texture pointers, so these references are released only together with the
  // commands.
  m_retained.clear();
  m_text.clear();
}

void DrawList::SetViewport(const Rect& rect) {
  DrawCommand c;
  c.kind = DrawCommandKind::Viewport;
  c.rect = rect;
  m_commands.push_back(c);
}

void DrawList::ClearViewport(Color color) {
  DrawCommand c;
  c.kind = DrawCommandKind::Clear;
  c.blend = BlendMode::Opaque;
  c.color = color;
  m_commands.push_back(c);
}

int DrawList::BeginItem(std::string_view objectName, std::string_view artName, const DrawItemInfo& sort) {
  DrawItemInfo info = sort;
  // Names are packed end to end: in an empty list, "Tree" and "oak" get offset 0, length 4 and
  // offset 4, length 3. Any name offsets the caller put in `sort` are overwritten.
  info.objectName = std::uint32_t(m_text.size());
  info.objectNameLength = std::uint32_t(objectName.size());
  m_text.append(objectName);
  info.artName = std::uint32_t(m_text.size());
  info.artNameLength = std::uint32_t(artName.size());
  m_text.append(artName);
  m_items.push_back(info);
  return int(m_items.size()) - 1;
}

std::uint32_t DrawList::AddVertices(const DrawVertex* vertices, std::size_t count) {
  const auto first = std::uint32_t(m_vertices.size());
  m_vertices.insert(m_vertices.end(), vertices, vertices + count);
  return first;
}

void DrawList::AddTriangles(const std::uint32_t* indices, std::size_t count, std::uint32_t baseVertex,
                            const Texture* texture, BlendMode blend, int item, bool silhouette, bool bilinear) {
  // Fewer than three indices make no triangle, so no command is recorded.
  if (count < 3) return;
  DrawCommand c;
  c.kind = DrawCommandKind::Triangles;
  c.blend = blend;
  c.texture = texture;
  c.silhouette = silhouette;
  c.bilinear = bilinear;
  c.item = item;
  c.firstIndex = std::uint32_t(m_indices.size());
  c.indexCount = std::uint32_t(count);
  // Makes indices absolute within the list: base 8 turns 0, 1, 2 into 8, 9, 10.
  for (std::size_t i = 0; i < count; ++i) m_indices.push_back(baseVertex + indices[i]);
  m_commands.push_back(c);
}

void DrawList::AddQuad(const Rect& screen, const Rect& uv, Color tint, const Texture* texture, BlendMode blend,
                       int item, bool silhouette, bool bilinear) {
  DrawCommand c;
  c.kind = DrawCommandKind::Quad;
  c.blend = blend;
  c.rect = screen;
  c.uvRect = uv;
  c.color = tint;
  c.texture = texture;
  c.silhouette = silhouette;
  c.bilinear = bilinear;
  c.item = item;
  m_commands.push_back(c);
}

void DrawList::Retain(const std::shared_ptr<const Texture>& texture) {
  if (texture == nullptr) return;
  // Compares with the last entry only, which is cheap and catches runs; A, B, A stores A twice,
  // which merely holds an extra reference.
  if (!m_retained.empty() && m_retained.back() == texture) return;
  m_retained.push_back(texture);
}

std::vector<std::string> DrawList::ItemNames() const {
  std::vector<std::string> names;
  names.reserve(m_items.size());
  for (const DrawItemInfo& item : m_items) names.emplace_back(ObjectName(item));
  return names;
}

const DrawItemInfo* DrawList::FindItem(std::string_view objectName) const {
  // The result points into the item vector, so a later BeginItem or Clear can invalidate it.
  for (const DrawItemInfo& item : m_items)
    if (ObjectName(item) == objectName) return &item;
  return nullptr;
}

}  // namespace engine
