/*
 * Checks where a grid puts its children, both when it is told to lay out at once and when the
 * request waits for the next frame. The tests build a grid with named children, lay it out and
 * compare each child's name and position as text.
 */
#include "engine/ui/grid.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

class GridTest : public test::UiTest {
protected:
  /// A grid with children named in hierarchy order.
  Grid& MakeGrid(const std::vector<std::string>& names) {
    SceneObject& o = m_engine.CreateObject("Grid");
    for (const std::string& n : names) m_engine.CreateObject(n, &o);
    Grid& g = o.AddComponent<Grid>();
    g.SetCellWidth(10);
    g.SetCellHeight(5);
    return g;
  }
  /// "name@x,y" for each child, in hierarchy order.
  static std::vector<std::string> Cells(const Grid& g) {
    // Coordinates are cut to whole numbers, which loses nothing here because the cells measure 10
    // by 5 and the expected places are whole.
    std::vector<std::string> out;
    const Transform& t = g.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
      const Vec3 p = t.Child(i).LocalPosition();
      out.push_back(t.Child(i).Object().Name() + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    return out;
  }
};

TEST_F(GridTest, ArrangementsLinesOrderAndHiddenChildren) {
  using Cells_ = std::vector<std::string>;
  struct Case {
    const char* name;
    GridArrangement arrangement;
    int maxPerLine;
    GridSorting sorting;
    bool hideC;
    Cells_ cells;
  };
  // A maxPerLine of 0 never wraps, and further rows go down into negative y. With two per line,
  // the third child b starts the second row at 0,-5. The expected cells stay in hierarchy order
  // whatever the sorting: alphabetic order puts c third, at x 2 * 10 = 20, yet it is still listed
  // first.
  const Case cases[] = {
      {"horizontal, one line", GridArrangement::Horizontal, 0, GridSorting::Hierarchy, false,
       {"c@0,0", "a@10,0", "b@20,0", "d@30,0"}},
      {"vertical, one line", GridArrangement::Vertical, 0, GridSorting::Hierarchy, false,
       {"c@0,0", "a@0,-5", "b@0,-10", "d@0,-15"}},
      {"horizontal, two per line", GridArrangement::Horizontal, 2, GridSorting::Hierarchy, false,
       {"c@0,0", "a@10,0", "b@0,-5", "d@10,-5"}},
      {"vertical, two per line", GridArrangement::Vertical, 2, GridSorting::Hierarchy, false,
       {"c@0,0", "a@0,-5", "b@10,0", "d@10,-5"}},
      {"alphabetic", GridArrangement::Horizontal, 0, GridSorting::Alphabetic, false,
       {"c@20,0", "a@0,0", "b@10,0", "d@30,0"}},
      {"inactive child takes no cell", GridArrangement::Horizontal, 0, GridSorting::Hierarchy, true,
       {"c@99,99", "a@0,0", "b@10,0", "d@20,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid& g = MakeGrid({"c", "a", "b", "d"});
    g.SetArrangement(c.arrangement);
    g.SetMaxPerLine(c.maxPerLine);
    g.SetSorting(c.sorting);
    if (c.hideC) {
      Transform& first = g.GetTransform().Child(0);
      // A place no layout would give: finding 99,99 afterwards shows that the inactive child was
      // left alone, not just skipped in the count.
      first.SetLocalPosition({99, 99, 0});
      first.Object().SetActive(false);
    }
    g.Reposition();
    EXPECT_EQ(Cells(g), c.cells);
    // Each case makes its own grid, so the old one is destroyed and a frame is run before the
    // next.
    Destroy(g.Object());
    Step();
  }
}

// Uncentred, the cells would start at 0, 10 and 20. Their middle is 10, so each moves left by 10.
TEST_F(GridTest, PivotCentresTheBlock) {
  Grid& g = MakeGrid({"a", "b", "c"});
  g.SetPivot(Pivot::Center);
  g.Reposition();
  EXPECT_EQ(Cells(g), (std::vector<std::string>{"a@-10,0", "b@0,0", "c@10,0"}));
}

TEST_F(GridTest, RepositionNowWaitsForTheNextLateUpdateAndTellsListeners) {
  Grid& g = MakeGrid({"a", "b"});
  int repositions = 0;
  g.onReposition.Add(nullptr, "count", [&] { ++repositions; });
  // Moved off its cell so that the layout has something visible to correct.
  g.GetTransform().Child(1).SetLocalPosition({50, 50, 0});
  g.SetRepositionNow(true);
  EXPECT_EQ(Cells(g)[1], "b@50,50");   // not yet
  Step();
  EXPECT_EQ(Cells(g)[1], "b@10,0");
  EXPECT_FALSE(g.repositionNow());
  Step();
  // The second frame finds the flag cleared, so listeners are told once per request, not once per
  // frame.
  EXPECT_EQ(repositions, 1);
}

}  // namespace
}  // namespace engine::ui
