#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/ui/callback_list.h"
#include "engine/ui/ui_enums.h"

namespace engine {
class FieldSink;
class Transform;
}  // namespace engine

namespace engine::ui {

/// Lays its children out in cells of `cellWidth` x `cellHeight`: along x (horizontal) or down y
/// (vertical), `maxPerLine` to a line (0: one line), in hierarchy order or alphabetically by name,
/// skipping inactive children when `hideInactive`. `pivot` places the block of cells around the grid's
/// own position (top left: the first cell sits on it).
class Grid final : public Component {
public:
  void Fields(FieldSink& f);
  void LateUpdate() override;

  GridArrangement arrangement() const { return m_arrangement; }
  void SetArrangement(GridArrangement a) { m_arrangement = a; }
  float cellWidth() const { return m_cellWidth; }
  void SetCellWidth(float w) { m_cellWidth = w; }
  float cellHeight() const { return m_cellHeight; }
  void SetCellHeight(float h) { m_cellHeight = h; }
  int maxPerLine() const { return m_maxPerLine; }
  void SetMaxPerLine(int n) { m_maxPerLine = n < 0 ? 0 : n; }
  GridSorting sorting() const { return m_sorting; }
  void SetSorting(GridSorting s) { m_sorting = s; }
  bool hideInactive() const { return m_hideInactive; }
  void SetHideInactive(bool hide) { m_hideInactive = hide; }
  Pivot pivot() const { return m_pivot; }
  void SetPivot(Pivot p) { m_pivot = p; }
  /// True asks for a reposition in the next LateUpdate.
  bool repositionNow() const { return m_repositionNow; }
  void SetRepositionNow(bool now) { m_repositionNow = now; }

  /// Places the children now.
  void Reposition();

  /// Raised after every reposition.
  CallbackList onReposition;

private:
  GridArrangement m_arrangement = GridArrangement::Horizontal;
  float m_cellWidth = 200.0f;          // UI units
  float m_cellHeight = 200.0f;
  int m_maxPerLine = 0;
  GridSorting m_sorting = GridSorting::Hierarchy;
  bool m_hideInactive = true;
  Pivot m_pivot = Pivot::TopLeft;
  bool m_repositionNow = false;
  std::vector<Transform*> m_children;  // reused
};

}  // namespace engine::ui
