#pragma once

#include <string>
#include <vector>

#include "engine/core/scene/scene_object.h"
#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/pointer_receivers.h"
#include "engine/ui/widget.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui::test {

inline constexpr int UI_LAYER = 5;
inline constexpr int SCREEN_W = 320;
inline constexpr int SCREEN_H = 180;

/// Writes every pointer notification its object gets into a shared log: "Press Ok true".
class PointerLog final : public Component,
                         public HoverReceiver,
                         public PressReceiver,
                         public ClickReceiver,
                         public DoubleClickReceiver,
                         public DragReceiver,
                         public KeyReceiver {
public:
  void OnHover(bool over) override { Add("Hover", over ? " true" : " false"); }
  void OnPress(bool pressed) override { Add("Press", pressed ? " true" : " false"); }
  void OnClick() override { Add("Click", ""); }
  void OnDoubleClick() override { Add("DoubleClick", ""); }
  void OnDrag(Vec2 d) override { Add("Drag", " " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y))); }
  void OnKey(KeyCode key) override { Add("Key", " " + std::string(KeyName(key))); }
  std::vector<std::string>* log = nullptr;

private:
  void Add(const char* kind, const std::string& argument) {
    if (log != nullptr) log->push_back(std::string(kind) + " " + Name() + argument);
  }
};

/// A 320 x 180 screen with a UI camera (1 UI unit per pixel, layer 5, depth 1) and a world camera
/// (10 units high, layer 0, depth 0), both delivering pointer events, and the devices fed from
/// `m_sample` each frame. Screen point (160, 90) is the origin of both worlds.
class UiScene : public UiTest {
protected:
  UiScene() {
    m_engine.GetScreen().Resize(SCREEN_W, SCREEN_H);
    Input::Reset();
    m_engine.AddStage(Stage::Input, "test input", [this] { Input::BeginFrame(m_sample); });
    m_uiCamera = &MakeCamera("UICamera", SCREEN_H / 2.0f, 1, 1u << UI_LAYER);
    m_worldCamera = &MakeCamera("MainCamera", 5.0f, 0, 1u << 0);
  }
  ~UiScene() override { Input::Reset(); }

  Camera& MakeCamera(const std::string& name, float size, float depth, std::uint32_t mask) {
    SceneObject& o = m_engine.CreateObject(name);
    o.GetTransform().SetPosition({0, 0, -10});
    Camera& c = o.AddComponent<Camera>();
    c.SetOrthographicSize(size);
    c.SetDepth(depth);
    c.SetCullingMask(mask);
    o.AddComponent<PointerEvents>();
    return c;
  }

  Panel& MakePanel(const std::string& name, int sortingOrder, int depth, SceneObject* parent = nullptr) {
    SceneObject& o = m_engine.CreateObject(name, parent);
    o.SetLayer(UI_LAYER);
    Panel& p = o.AddComponent<Panel>();
    p.SetSortingOrder(sortingOrder);
    p.SetDepth(depth);
    return p;
  }

  /// A clickable widget: a Widget with a box collider of its size, and a PointerLog.
  template <class W = Widget>
  W& MakeWidget(const std::string& name, Vec2 uiPosition, int size, int depth, SceneObject* parent = nullptr) {
    SceneObject& o = m_engine.CreateObject(name, parent);
    o.SetLayer(UI_LAYER);
    o.GetTransform().SetPosition({uiPosition.x, uiPosition.y, 0});
    W& w = o.AddComponent<W>();
    w.SetWidth(size);
    w.SetHeight(size);
    w.SetDepth(depth);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize({float(size), float(size), 0});
    o.AddComponent<PointerLog>().log = &m_events;
    return w;
  }

  /// Screen pixel of a UI point.
  static Vec2 Screen(Vec2 ui) { return {ui.x + SCREEN_W / 2.0f, ui.y + SCREEN_H / 2.0f}; }

  void MouseAt(Vec2 ui, bool down) {
    const Vec2 s = Screen(ui);
    m_sample.mousePosition = s;
    m_sample.mouseButtons = down ? 1 : 0;
  }

  std::string Picked(Vec2 screen) {
    PointerHit hit;
    return PointerEvents::Pick(screen, hit) ? hit.object->Name() : "(nothing)";
  }

  DeviceSample m_sample;
  Camera* m_uiCamera = nullptr;
  Camera* m_worldCamera = nullptr;
  std::vector<std::string> m_events;
};

}  // namespace engine::ui::test
