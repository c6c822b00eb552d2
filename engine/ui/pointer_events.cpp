/*
 * Turns mouse, touch and key input into messages to scene objects, once per frame. The first
 * PointerEvents component to update in a frame runs Dispatch for all cameras; it calls Pick for
 * each pointer, passes the result to Hover, Press, Drag or Release, and last sends keys to the
 * selected object. What must outlast a frame, such as the pressed and hovered objects, sits in one
 * PointerState per engine, with a Pointer for the mouse and one for each finger.
 */
#include "engine/ui/pointer_events.h"

#include <algorithm>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/messages.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_receivers.h"
#include "engine/ui/widget.h"

namespace engine::ui {

namespace detail {

/// One pointer's memory between frames.
struct Pointer {
  explicit Pointer(int id_) : id(id_) {}
  int id = 0;                     // -1 the mouse, else the touch's finger id
  Ref<SceneObject> hovered;
  Ref<SceneObject> pressed;
  Ref<SceneObject> lastClicked;
  float lastClickTime = -1.0f;    // real seconds
  Ref<Camera> camera;             // the camera that picked the pressed object
  bool seen = false;              // still listed this frame (touches)
};

/// The per-Engine state of pointer dispatch.
struct PointerState {
  std::int64_t lastFrame = -1;
  Ref<SceneObject> selected;
  Pointer mouse{-1};
  Vec2 lastMouse{};                      // the mouse's screen position last frame
  std::vector<Pointer> touches;
  std::vector<PointerEvents*> sources;   // reused by Pick
  bool inEvent = false;                  // a press or drag is being delivered
  Vec2 eventScreen{};
  Ref<Camera> eventCamera;
  std::vector<RaycastHit> hits;          // reused by Pick
};

PointerState& State() { return Engine::Current().Service<PointerState>(); }

}  // namespace detail

namespace {

using detail::Pointer;
using detail::PointerState;

constexpr KeyCode KEYS[] = {KeyCode::Tab,         KeyCode::Up,     KeyCode::Down,  KeyCode::Left,
                            KeyCode::Right,       KeyCode::Return, KeyCode::KeypadEnter,
                            KeyCode::Escape,      KeyCode::Space,  KeyCode::Backspace};

/// Marks a press or drag as being delivered while it lives.
class EventScope {
public:
  // Press and Drag hold this while their handlers run, so that CurrentEvent can give the screen
  // position and camera. Dispatch sends hover, release and click messages without it.
  EventScope(PointerState& state, Vec2 screen, Camera* camera) : m_state(state) {
    state.inEvent = true;
    state.eventScreen = screen;
    state.eventCamera = camera;
  }
  ~EventScope() { m_state.inEvent = false; }
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

private:
  PointerState& m_state;
};

void Press(PointerState& state, Pointer& p, const PointerHit& hit, Vec2 screen) {
  SceneObject* over = hit.object;
  p.pressed = over;
  p.camera = hit.camera;
  // A press over nothing has already cleared `pressed`, but leaves the selection as it was.
  if (over == nullptr) return;
  state.selected = over;
  EventScope scope(state, screen, hit.camera);
  SendToComponents<PressReceiver>(*over, [](PressReceiver& r) { r.OnPress(true); });
}

void Release(Pointer& p, SceneObject* over, bool cancelled) {
  SceneObject* pressed = p.pressed.Get();
  p.pressed.Reset();
  if (pressed == nullptr) return;
  SendToComponents<PressReceiver>(*pressed, [](PressReceiver& r) { r.OnPress(false); });
  // A click needs the release to be over the object that took the press; a cancelled touch ends
  // with OnPress(false) alone.
  if (cancelled || over != pressed || p.pressed.Get() != nullptr) return;
  SendToComponents<ClickReceiver>(*pressed, [](ClickReceiver& r) { r.OnClick(); });
  const float now = Time::realTime();
  if (p.lastClicked.Get() == pressed && now - p.lastClickTime <= PointerEvents::DOUBLE_CLICK_TIME) {
    SendToComponents<DoubleClickReceiver>(*pressed, [](DoubleClickReceiver& r) { r.OnDoubleClick(); });
    // Forgetting the click makes a third quick one the start of a new pair: three in a row give
    // one double click, not two.
    p.lastClicked.Reset();
    return;
  }
  p.lastClicked = pressed;
  p.lastClickTime = now;
}

void Drag(PointerState& state, Pointer& p, Vec2 screen, Vec2 delta) {
  if (delta.x == 0.0f && delta.y == 0.0f) return;
  SceneObject* pressed = p.pressed.Get();
  if (pressed == nullptr) return;
  // The camera stays the one that picked the pressed object, even when the pointer has moved into
  // another camera's view.
  EventScope scope(state, screen, p.camera.Get());
  SendToComponents<DragReceiver>(*pressed, [delta](DragReceiver& r) { r.OnDrag(delta); });
}

void Hover(Pointer& p, SceneObject* over) {
  SceneObject* before = p.hovered.Get();
  // Only a change is reported, and the object left hears of it before the one entered.
  if (before == over) return;
  p.hovered = over;
  if (before != nullptr) SendToComponents<HoverReceiver>(*before, [](HoverReceiver& r) { r.OnHover(false); });
  if (over != nullptr) SendToComponents<HoverReceiver>(*over, [](HoverReceiver& r) { r.OnHover(true); });
}

/// False when a panel at or above the widget clips the point away.
bool InsideClipping(const Widget& widget, Vec3 point) {
  // Nested clip areas intersect: the point must lie in every panel up the chain. A widget without
  // a panel is never clipped.
  for (const Panel* p = widget.panel(); p != nullptr; p = p->ParentPanel())
    if (!p->Contains(point)) return false;
  return true;
}

void Dispatch(PointerState& state) {
  Pointer& mouse = state.mouse;
  PointerHit hit;
  const Vec3 mp = Input::mousePosition();
  const Vec2 mouseScreen{mp.x, mp.y};
  SceneObject* over = PointerEvents::Pick(mouseScreen, hit) ? hit.object : nullptr;
  Hover(mouse, over);
  // The press frame sends no drag, and the first delta is measured from that frame's position:
  // pressed at x 100, then held at 108, gives 8.
  if (Input::GetMouseButtonDown(0)) Press(state, mouse, hit, mouseScreen);
  else if (Input::GetMouseButton(0)) Drag(state, mouse, mouseScreen, mouseScreen - state.lastMouse);
  // A separate test, so a press and release within one frame still make a click.
  if (Input::GetMouseButtonUp(0)) Release(mouse, over, false);
  state.lastMouse = {mp.x, mp.y};

  // Fingers are unmarked, then marked again if still listed; those left unmarked with no press
  // pending are dropped after the loop.
  for (Pointer& p : state.touches) p.seen = false;
  for (const Touch& t : Input::touches()) {
    auto it = std::find_if(state.touches.begin(), state.touches.end(), [&](const Pointer& p) { return p.id == t.fingerId; });
    if (it == state.touches.end()) {
      state.touches.push_back(Pointer{t.fingerId});
      it = state.touches.end() - 1;
    }
    Pointer& p = *it;
    p.seen = true;
    SceneObject* under = PointerEvents::Pick(t.position, hit) ? hit.object : nullptr;
    switch (t.phase) {
      case TouchPhase::Began: Press(state, p, hit, t.position); break;
      case TouchPhase::Moved: Drag(state, p, t.position, t.deltaPosition); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: Release(p, under, false); break;
      case TouchPhase::Canceled: Release(p, under, true); break;
    }
  }
  // A finger that is gone keeps its double-click memory only while its press is over.
  std::erase_if(state.touches, [](const Pointer& p) { return !p.seen && p.pressed.Get() == nullptr; });

  // Read after the pointers are handled, so a press this frame already directs this frame's keys
  // to its object.
  SceneObject* selected = state.selected.Get();
  if (selected != nullptr && selected->IsActiveInHierarchy())
    for (KeyCode key : KEYS)
      if (Input::GetKeyDown(key)) {
        SendToComponents<KeyReceiver>(*selected, [key](KeyReceiver& r) { r.OnKey(key); });
        selected = state.selected.Get();   // a key handler may move the selection
        // The remaining keys go to the new selection, or nowhere if it is gone or inactive.
        if (selected == nullptr || !selected->IsActiveInHierarchy()) break;
      }
}

}  // namespace

void PointerEvents::Fields(FieldSink&) {}

Camera* PointerEvents::GetCamera() const { return GetComponent<Camera>(); }

void PointerEvents::Update() {
  PointerState& state = detail::State();
  const std::int64_t frame = Time::frameCount();
  if (state.lastFrame == frame) return;   // one dispatch per frame, whichever camera runs first
  // Written before Dispatch, so an Update reached from a handler does not dispatch again.
  state.lastFrame = frame;
  Dispatch(state);
}

SceneObject* PointerEvents::selectedObject() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? detail::State().selected.Get() : nullptr;
}

void PointerEvents::SetSelectedObject(SceneObject* object) {
  if (Engine::CurrentOrNull() != nullptr) detail::State().selected = object;
}

bool PointerEvents::CurrentEvent(Vec2& screen, Camera*& camera) {
  if (Engine::CurrentOrNull() == nullptr) return false;
  const PointerState& state = detail::State();
  if (!state.inEvent || state.eventCamera.Get() == nullptr) return false;
  screen = state.eventScreen;
  camera = state.eventCamera.Get();
  return true;
}

bool PointerEvents::Pick(Vec2 screen, PointerHit& out) {
  // Reset first: Dispatch hands the hit to Press even after a failed pick and relies on a null
  // object there.
  out = {};
  PointerState& state = detail::State();
  // The cameras that deliver events, highest depth first.
  state.sources.clear();
  const RenderWorld* render = RenderWorld::CurrentOrNull();
  if (render == nullptr) return false;
  for (Camera* camera : render->Cameras()) {   // enabled cameras, creation order
    if (PointerEvents* source = camera->GetComponent<PointerEvents>())
      if (source->IsActiveAndEnabled()) state.sources.push_back(source);
  }
  // Stable, so cameras of equal depth keep their creation order.
  std::stable_sort(state.sources.begin(), state.sources.end(), [](PointerEvents* a, PointerEvents* b) {
    return a->GetCamera()->depth() > b->GetCamera()->depth();
  });
  for (PointerEvents* source : state.sources) {
    Camera* camera = source->GetCamera();
    // A bit must be set in both masks: 0110 and 0011 leave 0010.
    const std::uint32_t mask = camera->eventMask() & camera->cullingMask();
    if (mask == 0 || !camera->HasValidProjection()) continue;
    const CameraRay ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    // The ray is as long as the clip planes are apart, so planes at 1 and 101 give 100; a span of
    // zero or less falls back to no limit.
    const float length = camera->farClipPlane() - camera->nearClipPlane();
    if (Physics::RaycastAll(ray.origin, ray.direction, state.hits, length > 0.0f ? length : UNLIMITED_DISTANCE, mask) == 0)
      continue;
    const RaycastHit* best = nullptr;
    const Widget* bestWidget = nullptr;
    // Compared left to right as panel sorting order, panel depth, widget depth: (0, 5, 1) beats
    // (0, 2, 99). An equal key keeps the hit found first, which is the nearer.
    std::tuple<int, int, int> bestKey{};
    for (const RaycastHit& h : state.hits) {
      SceneObject* object = h.Object();
      if (object == nullptr || !object->IsActiveInHierarchy()) continue;
      const Widget* widget = object->GetComponent<Widget>();
      if (widget != nullptr) {
        // A clipped widget is passed over, so what lies behind it can be picked.
        if (!InsideClipping(*widget, h.point)) continue;
        const Panel* panel = widget->panel();
        const std::tuple<int, int, int> key{panel != nullptr ? panel->sortingOrder() : 0,
                                            panel != nullptr ? panel->depth() : 0, widget->depth()};
        if (bestWidget == nullptr || key > bestKey) {
          best = &h;
          bestWidget = widget;
          bestKey = key;
        }
      } else if (bestWidget == nullptr && best == nullptr) {
        // Stands only until a widget turns up: a widget wins over a plain object even from farther
        // away.
        best = &h;   // the hits come nearest first
      }
    }
    // With nothing usable here the next camera is tried; the first one with a hit ends the search.
    if (best == nullptr) continue;
    out.object = best->Object();
    out.point = best->point;
    out.camera = camera;
    return true;
  }
  return false;
}

}  // namespace engine::ui
