/*
 * Collects the grid's child transforms, sorts them if asked, and derives each local position from
 * the child's index. LateUpdate runs this when the flag asks for it, and a direct call to
 * Reposition does it at once; both end by raising onReposition.
 */
#include "engine/ui/grid.h"

#include <algorithm>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"

namespace engine::ui {

void Grid::Fields(FieldSink& f) {
  f.Add("arrangement", m_arrangement);
  f.Add("cellWidth", m_cellWidth);
  f.Add("cellHeight", m_cellHeight);
  f.Add("maxPerLine", m_maxPerLine);
  f.Add("sorting", m_sorting);
  f.Add("hideInactive", m_hideInactive);
  f.Add("pivot", m_pivot);
  f.Add("repositionNow", m_repositionNow);
  f.Add("onReposition", onReposition);
}

void Grid::LateUpdate() {
  if (!m_repositionNow) return;
  // Cleared before the layout runs, so a callback that sets the flag again gets another pass in
  // the next LateUpdate.
  m_repositionNow = false;
  Reposition();
}

void Grid::Reposition() {
  Transform& t = GetTransform();
  m_children.clear();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    Transform& child = t.Child(i);
    if (m_hideInactive && !child.Object().ActiveSelf()) continue;
    m_children.push_back(&child);
  }
  if (m_sorting == GridSorting::Alphabetic)
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const Transform* a, const Transform* b) { return a->Object().Name() < b->Object().Name(); });

  const int count = int(m_children.size());
  const int perLine = m_maxPerLine > 0 ? m_maxPerLine : std::max(count, 1);
  const bool horizontal = m_arrangement == GridArrangement::Horizontal;
  // Cells in x and y spanned by the block, for the pivot.
  const int along = std::min(count, perLine);
  // Rounds up: 7 children at 3 per line give (7 + 2) / 3 = 3 lines.
  const int lines = count == 0 ? 0 : (count + perLine - 1) / perLine;
  const int columns = horizontal ? along : lines;
  const int rows = horizontal ? lines : along;
  const Vec2 pivot = PivotOffset(m_pivot);
  // The shift counts the steps between first and last cell, not the cells. Three columns of width
  // 200 with pivot.x 0.5 sit at -200, 0 and 200.
  const float offsetX = -float(std::max(columns - 1, 0)) * m_cellWidth * pivot.x;
  const float offsetY = float(std::max(rows - 1, 0)) * m_cellHeight * (1.0f - pivot.y);

  for (int i = 0; i < count; ++i) {
    const int inLine = i % perLine;
    const int line = i / perLine;
    const int x = horizontal ? inLine : line;
    const int y = horizontal ? line : inLine;
    Transform& child = *m_children[std::size_t(i)];
    // Only x and y belong to the grid; a child keeps its own z.
    const float z = child.LocalPosition().z;
    child.SetLocalPosition({offsetX + float(x) * m_cellWidth, offsetY - float(y) * m_cellHeight, z});
  }
  onReposition.Execute();
}

}  // namespace engine::ui
