/*
 * Holds the registered widgets and draws them as an overlay for each camera. The constructor
 * registers with the render world, which calls back through DrawOverlay: widgets are filtered by
 * enabled state and layer, sorted by panel and depth, then drawn one by one with their combined
 * alpha and clip. Widgets are held as raw pointers, so each has to be removed before it is
 * destroyed.
 */
#include "engine/ui/ui_world.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_draw_context.h"

namespace engine::ui {

UiWorld::UiWorld() {
  m_render = &RenderWorld::Current();
  m_render->AddOverlay(this);
}

UiWorld::~UiWorld() {
  // The render world may already be gone when the Engine shuts down in reverse order of creation; it
  // was made before us, so it is still alive here.
  if (m_render != nullptr) m_render->RemoveOverlay(this);
}

UiWorld* UiWorld::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? &engine->Service<UiWorld>() : nullptr;
}

// Adding a widget twice keeps one entry, so it is not drawn twice.
void UiWorld::Add(Widget& widget) {
  if (std::find(m_widgets.begin(), m_widgets.end(), &widget) == m_widgets.end()) m_widgets.push_back(&widget);
}

void UiWorld::Remove(Widget& widget) { std::erase(m_widgets, &widget); }

void UiWorld::DrawOverlay(DrawList& list, const Camera& camera, int cameraIndex) {
  m_sorted.clear();
  const std::uint32_t mask = camera.cullingMask();
  for (Widget* w : m_widgets) {
    if (!w->IsActiveAndEnabled()) continue;
    // Bit n of the mask stands for layer n, so layer 5 tests 1u << 5 = 32. The shift needs a layer
    // from 0 to 31.
    if ((mask & (1u << std::uint32_t(w->Object().Layer()))) == 0) continue;
    Panel* p = w->panel();
    m_sorted.push_back({w, p, p != nullptr ? p->sortingOrder() : 0, p != nullptr ? p->depth() : 0,
                        p != nullptr ? p->InstanceId() : 0, w->depth(), w->CreationOrder()});
  }
  if (m_sorted.empty()) return;
  // Keys compare from left to right: a panel of order 1 and depth 0 draws after one of order 0 and
  // depth 9. Full ties keep the order in which widgets were added.
  std::stable_sort(m_sorted.begin(), m_sorted.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.panelOrder, a.panelDepth, a.panelCreation, a.depth, a.creation) <
           std::tie(b.panelOrder, b.panelDepth, b.panelCreation, b.depth, b.creation);
  });
  RenderContext render(list, camera, cameraIndex, m_scratch);
  for (const Entry& e : m_sorted) {
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
    // Alpha multiplies through the whole panel chain, so 0.5 inside 0.5 gives 0.25, but only the
    // widget's nearest panel clips it.
    for (const Panel* p = e.panel; p != nullptr; p = p->ParentPanel()) {
      alpha *= p->alpha();
      if (p->clipping() == PanelClipping::Rectangle && p == e.panel) {
        const Vec4 r = p->clipRegion();
        const Transform& t = p->GetTransform();
        // The region is a centre and a size: (10, 0, 100, 40) spans x -40 to 60 and y -20 to 20.
        // Min and max below keep the rectangle valid if an axis flips on the way to the screen.
        const Vec2 a = render.ToScreen(t.TransformPoint({r.x - r.z * 0.5f, r.y - r.w * 0.5f, 0.0f}));
        const Vec2 b = render.ToScreen(t.TransformPoint({r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f}));
        clip = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        clipped = true;
      }
    }
    if (alpha <= 0.0f) continue;
    if (clipped) {
      // The back-end cuts everything that follows to the panel (text and placeholders too); quads
      // are also cut in the list itself so what is recorded is what shows.
      const Rect& view = render.Viewport();
      const float x0 = std::max(clip.x, view.x), y0 = std::max(clip.y, view.y);
      const float x1 = std::min(clip.x + clip.width, view.x + view.width);
      const float y1 = std::min(clip.y + clip.height, view.y + view.height);
      // Without overlap the widget is skipped before the viewport is changed, so there is nothing
      // to restore.
      if (x1 <= x0 || y1 <= y0) continue;
      clip = Rect::MinMax(x0, y0, x1, y1);
      list.SetViewport(clip);
    }
    WidgetDrawContext context(render, alpha, clipped, clip);
    e.widget->Draw(context);
    // Restores the full view, or the next unclipped widget would be cut to this panel.
    if (clipped) list.SetViewport(render.Viewport());
  }
}

}  // namespace engine::ui
