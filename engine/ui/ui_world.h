#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Widget;
class Panel;

/// The toolkit's side of one Engine: every enabled widget, and the drawing of them after each camera's
/// renderers. Made on first use (Engine::Service); widgets join on enable and leave on disable.
///
/// Per camera, a widget draws when its object's layer is in the camera's culling mask. Panels draw by
/// (sortingOrder, depth, creation order), an implicit panel at depth 0 holding widgets without one; a
/// panel's widgets draw by (depth, creation order).
class UiWorld final : public OverlayDrawer {
public:
  UiWorld();
  ~UiWorld() override;
  UiWorld(const UiWorld&) = delete;
  UiWorld& operator=(const UiWorld&) = delete;

  /// The current Engine's UI world; null without an Engine.
  static UiWorld* Current();

  void Add(Widget& widget);
  void Remove(Widget& widget);
  const std::vector<Widget*>& Widgets() const { return m_widgets; }

  void DrawOverlay(DrawList& list, const Camera& camera, int cameraIndex) override;

private:
  struct Entry {
    Widget* widget;
    Panel* panel;
    int panelOrder, panelDepth, panelCreation;
    int depth, creation;
  };

  std::vector<Widget*> m_widgets;
  std::vector<Entry> m_sorted;            // reused every camera
  std::vector<DrawVertex> m_scratch;
  RenderWorld* m_render = nullptr;
};

}  // namespace engine::ui
