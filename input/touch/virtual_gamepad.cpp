/*
 * Gathers touch input into one word of button bits and manages the look and placement of the
 * on-screen controls. Press and release handlers set and clear bits, Update replaces the direction
 * bits from the stick while the joystick object is active, and GetButtons hands the word over. The
 * layout map, keyed by control name, drives placement: ReadStoredLayout or ResetControls fills it,
 * ApplyLayout copies it onto the transforms, EndGesture records edits in it and SaveButtonLayout
 * stores it. While m_resizingControls is set, Update runs the editor instead of reading the stick.
 */
#include "input/touch/virtual_gamepad.h"

#include <algorithm>
#include <set>

#include "engine/core/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "engine/physics/physics.h"
#include "engine/ui/sprite_widget.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "input/buttons/button_input.h"
#include "input/touch/touch_screen.h"
#include "input/touch/virtual_gamepad_touch_detector.h"

namespace game {

namespace {

constexpr std::uint32_t DIRECTIONS = Bits(ButtonCode::Up | ButtonCode::Down | ButtonCode::Left | ButtonCode::Right);
// The axes are parts of a unit vector, so off centre the larger one is at least about 0.71 and
// some direction is set. A 45 degree push gives 0.71 on both axes and sets two bits; 30 degrees
// gives 0.87 and 0.5 and sets one.
constexpr float AXIS_THRESHOLD = 0.6f;
constexpr const char* HITBOX_SPRITE = "HitboxSprite";

// Held as an engine service, so the current gamepad belongs to the running engine and not to the
// process.
struct VirtualGamepadState {
  engine::Ref<VirtualGamepad> instance;
};

engine::Preferences& Prefs() { return engine::Engine::Current().Service<engine::Preferences>(); }

void SetDepth(engine::SceneObject* o, int depth) {
  if (o == nullptr) return;
  if (engine::ui::SpriteWidget* w = o->GetComponentInChildren<engine::ui::SpriteWidget>(true)) w->SetDepth(depth);
}

/// The ray through a screen point, restricted to what the touch camera draws, so world colliders behind
/// the controls never count.
std::vector<engine::RaycastHit> CastThrough(const engine::Camera& camera, engine::Vec2 screen) {
  const engine::CameraRay ray = camera.ScreenPointToRay(engine::Vec3(screen, 0.0f));
  std::vector<engine::RaycastHit> hits;
  engine::Physics::RaycastAll(ray.origin, ray.direction, hits, engine::UNLIMITED_DISTANCE, camera.cullingMask());
  return hits;
}

// Takes hits in the order the cast returns them and passes over objects that carry no touch
// detector.
engine::SceneObject* FirstControlHit(const engine::Camera& camera, engine::Vec2 screen) {
  for (const engine::RaycastHit& h : CastThrough(camera, screen)) {
    engine::SceneObject* o = h.Object();
    if (o != nullptr && o->GetComponent<VirtualGamepadTouchDetector>() != nullptr) return o;
  }
  return nullptr;
}

}  // namespace

VirtualGamepad* VirtualGamepad::instance() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e != nullptr ? e->Service<VirtualGamepadState>().instance.Get() : nullptr;
}

void VirtualGamepad::Fields(engine::FieldSink& f) {
  f.Add("camera", camera);
  f.Add("analogStick", analogStick);
  f.Add("iPhoneControls", iPhoneControls);
  f.Add("iPadControls", iPadControls);
  f.Add("virtualJoystick", virtualJoystick);
  f.Add("defaultButtons", defaultButtons);
  f.Add("panel", panel);
}

// The order matters. The layout map is still empty when SelectLayout applies it, so
// RecordDefaultLayout sees the poses set in the scene. ReadStoredLayout comes last because it
// moves the controls and may fall back on those defaults.
void VirtualGamepad::Awake() {
  engine::Engine::Current().Service<VirtualGamepadState>().instance = this;
  SelectLayout();
  ApplyOpacity(GamepadOpacityPercent());
  SetResizingControls(false);
  RecordDefaultLayout();
  ReadStoredLayout();
}

void VirtualGamepad::OnEnable() {
  ButtonInput::RegisterInputSource(*this);
  // The flag pairs each AddListener with one RemoveListener, so a repeated enable cannot subscribe
  // the handler twice.
  if (!m_listening) {
    EventBus::instance().AddListener<LevelEndReachedEvent>(*this, &VirtualGamepad::OnLevelEndReached);
    m_listening = true;
  }
}

void VirtualGamepad::OnDisable() {
  ButtonInput::UnregisterInputSource(*this);
  if (m_listening) {
    EventBus::instance().RemoveListener<LevelEndReachedEvent>(*this, &VirtualGamepad::OnLevelEndReached);
    m_listening = false;
  }
}

void VirtualGamepad::OnLevelEndReached(const LevelEndReachedEvent&) { Object().SetActive(false); }

// During layout editing the game sees Run alone; the bits in m_currentButtonCodes are kept and
// count again once editing ends.
std::uint32_t VirtualGamepad::GetButtons() {
  return m_resizingControls ? Bits(ButtonCode::Run) : m_currentButtonCodes;
}

// Takes one code or several joined: OnActionReleased clears Action and Ok in one step and leaves
// the other bits as they were.
void VirtualGamepad::Set(ButtonCode code) { m_currentButtonCodes |= Bits(code); }
void VirtualGamepad::Clear(ButtonCode code) { m_currentButtonCodes &= ~Bits(code); }

void VirtualGamepad::OnDirectionalLeftPressed() { Set(ButtonCode::Left); }
void VirtualGamepad::OnDirectionalLeftReleased() { Clear(ButtonCode::Left); }
void VirtualGamepad::OnDirectionalRightPressed() { Set(ButtonCode::Right); }
void VirtualGamepad::OnDirectionalRightReleased() { Clear(ButtonCode::Right); }
void VirtualGamepad::OnDirectionalDownPressed() { Set(ButtonCode::Down); }
void VirtualGamepad::OnDirectionalDownReleased() { Clear(ButtonCode::Down); }
void VirtualGamepad::OnDirectionalUpPressed() { Set(ButtonCode::Up); }
void VirtualGamepad::OnDirectionalUpReleased() { Clear(ButtonCode::Up); }
void VirtualGamepad::OnActionPressed() { Set(ButtonCode::Action | ButtonCode::Ok); }
void VirtualGamepad::OnActionReleased() { Clear(ButtonCode::Action | ButtonCode::Ok); }
void VirtualGamepad::OnDevoPressed() { Set(ButtonCode::Devo); }
void VirtualGamepad::OnDevoReleased() { Clear(ButtonCode::Devo); }
void VirtualGamepad::OnJumpPressed() { Set(ButtonCode::Jump); }
void VirtualGamepad::OnJumpReleased() { Clear(ButtonCode::Jump); }

// With nothing stored the joystick is used; a stored value other than 1 selects the buttons.
bool VirtualGamepad::UsingJoystickControls() const { return Prefs().GetInt(CONTROL_KEY, 1) == 1; }

void VirtualGamepad::SetUsingJoystickControls(bool joystick) {
  Prefs().SetInt(CONTROL_KEY, joystick ? 1 : 0);
  SelectLayout();
}

// The 0.5 fallback equals the one in the opacity bar, which reads the same key itself. If they
// differed, bar and controls would disagree until a value is stored.
float VirtualGamepad::GamepadOpacityPercent() const { return Prefs().GetFloat(GAMEPAD_OPACITY_KEY, 0.5f); }

void VirtualGamepad::SetGamepadOpacityPercent(float opacity) {
  Prefs().SetFloat(GAMEPAD_OPACITY_KEY, opacity);
  ApplyOpacity(opacity);
}

// Maps 0 to 1 onto an alpha of 0.1 to 1, so the controls stay faintly visible at the lowest
// setting: 0 gives 0.1, 0.5 gives 0.55, and anything above 1 gives 1.
void VirtualGamepad::ApplyOpacity(float opacity) {
  engine::ui::Panel* p = panel.Get();
  if (p == nullptr) return;
  p->SetAlpha(opacity < 0.0f ? 0.1f : std::min(opacity, 1.0f) * 0.9f + 0.1f);
}

// Switches between play and editing. The stick and the detectors are off while editing, so a
// finger that moves a control does not also press it, and the hitbox sprites show only then. Awake
// passes false to force the play state whatever the scene has switched on.
void VirtualGamepad::SetResizingControls(bool resizing) {
  if (VirtualAnalogStick* stick = analogStick.Get()) stick->Object().SetActive(!resizing);
  m_resizingControls = resizing;
  for (VirtualGamepadTouchDetector* d : Object().GetComponentsInChildren<VirtualGamepadTouchDetector>(true))
    d->SetEnabled(!resizing);
  for (engine::ui::SpriteWidget* w : Object().GetComponentsInChildren<engine::ui::SpriteWidget>(true))
    if (w->Object().Name() == HITBOX_SPRITE) w->SetEnabled(resizing);
}

// Replaces the working layout only; the stored one stays until SaveButtonLayout runs.
void VirtualGamepad::ResetControls() {
  m_gamepadButtonLayout = m_defaultGamepadButtonLayout;
  ApplyLayout();
}

void VirtualGamepad::SaveButtonLayout() {
  engine::Preferences& prefs = Prefs();
  prefs.SetString(BUTTON_LAYOUT_KEY, WriteButtonLayout(m_gamepadButtonLayout));
  prefs.Save();
  m_objectDragging = nullptr;
  m_objectScaling = nullptr;
}

void VirtualGamepad::OnCinematicShown(bool showing) {
  if (showing) {
    for (engine::SceneObject* o : {iPhoneControls.Get(), iPadControls.Get(), virtualJoystick.Get()})
      if (o != nullptr) o->SetActive(false);
    return;
  }
  // The mode is read again from the preferences by SelectLayout, so a change made during the
  // cinematic takes effect here.
  if (VirtualAnalogStick* stick = analogStick.Get()) stick->Reset();
  SelectLayout();
}

void VirtualGamepad::SelectLayout() {
  const bool joystick = UsingJoystickControls();
  if (engine::SceneObject* o = iPhoneControls.Get()) o->SetActive(!joystick);
  if (engine::SceneObject* o = iPadControls.Get()) o->SetActive(false);
  if (engine::SceneObject* o = virtualJoystick.Get()) o->SetActive(joystick);
  ApplyLayout();
}

// Matches by object name among the detectors' objects. A control the map does not name keeps its
// current pose, and a name without a detector is passed over.
void VirtualGamepad::ApplyLayout() {
  const std::vector<VirtualGamepadTouchDetector*> detectors =
      Object().GetComponentsInChildren<VirtualGamepadTouchDetector>(true);
  for (const auto& [name, setting] : m_gamepadButtonLayout) {
    for (VirtualGamepadTouchDetector* d : detectors) {
      if (d->Object().Name() != name) continue;
      d->GetTransform().SetLocalScale(setting.localScale);
      d->GetTransform().SetLocalPosition(setting.localPosition);
    }
  }
}

void VirtualGamepad::RecordDefaultLayout() {
  for (const engine::Ref<engine::SceneObject>& ref : defaultButtons) {
    engine::SceneObject* o = ref.Get();
    if (o == nullptr) continue;
    const engine::Transform& t = o->GetTransform();
    // A repeated name would overwrite the first control's pose; the first one is the default.
    if (!m_defaultGamepadButtonLayout.try_emplace(o->Name(), t.LocalPosition(), t.LocalScale()).second)
      engine::Log::Warning("VirtualGamepad: default button '" + o->Name() +
                               "' is listed twice; the first one's pose is the default",
                           &Object());
  }
}

void VirtualGamepad::ReadStoredLayout() {
  const std::string stored = Prefs().GetString(BUTTON_LAYOUT_KEY);
  if (stored.empty()) {
    ResetControls();
    return;
  }
  const std::vector<VirtualGamepadTouchDetector*> detectors =
      Object().GetComponentsInChildren<VirtualGamepadTouchDetector>(true);
  // Runs while ReadButtonLayout parses, before ApplyLayout has moved anything, so the transforms
  // still hold the scene's poses.
  const auto scenePose = [&detectors](const std::string& name) -> std::optional<VirtualGamepadButtonSetting> {
    for (VirtualGamepadTouchDetector* d : detectors)
      if (d->Object().Name() == name)
        return VirtualGamepadButtonSetting(d->GetTransform().LocalPosition(), d->GetTransform().LocalScale());
    return std::nullopt;
  };
  // Text that gives no layout leaves the map empty during Awake, and the controls stay where the
  // scene put them.
  if (std::optional<VirtualGamepadButtonLayout> layout = ReadButtonLayout(stored, BUTTON_LAYOUT_KEY, scenePose)) {
    m_gamepadButtonLayout = std::move(*layout);
    ApplyLayout();
  }
}

void VirtualGamepad::Update() {
  if (m_resizingControls) {
    EditLayout();
    return;
  }
  const engine::SceneObject* joystick = virtualJoystick.Get();
  // With the joystick hidden, the directional handlers own the direction bits; leaving before they
  // are masked keeps a held arrow pressed.
  if (joystick == nullptr || !joystick->ActiveSelf()) return;
  const VirtualAnalogStick* stick = analogStick.Get();
  const float h = stick != nullptr ? stick->GetHorizontalAxis() : 0.0f;
  const float v = stick != nullptr ? stick->GetVerticalAxis() : 0.0f;
  // Directions are rebuilt each frame, so a stick back at its centre leaves none set, while Run,
  // Jump and the other bits are untouched.
  m_currentButtonCodes &= ~DIRECTIONS;
  if (h < -AXIS_THRESHOLD) Set(ButtonCode::Left);
  if (h > AXIS_THRESHOLD) Set(ButtonCode::Right);
  if (v < -AXIS_THRESHOLD) Set(ButtonCode::Down);
  if (v > AXIS_THRESHOLD) Set(ButtonCode::Up);
}

// Two fingers resize, one drags and none ends the gesture; three or more change nothing. The first
// frame of a pinch only picks the control, and scaling starts with the next one.
void VirtualGamepad::EditLayout() {
  const std::vector<engine::Touch>& touches = TouchScreen::Touches();
  if (touches.size() == 2) {
    if (m_objectScaling.Get() == nullptr) {
      PickForScaling(touches);
      return;
    }
    engine::Transform& t = m_objectScaling->GetTransform();
    const float now = (touches[0].position - touches[1].position).Length();
    // Subtracting each finger's movement gives last frame's gap. If it grows from 200 to 230
    // pixels, 30 * 0.01 adds 0.3, so scale 1 becomes 1.3, held within the allowed range.
    const float before = ((touches[0].position - touches[0].deltaPosition) -
                          (touches[1].position - touches[1].deltaPosition)).Length();
    const float s = std::clamp(t.LocalScale().x + (now - before) * SCALE_FACTOR, MINIMUM_BUTTON_SCALE,
                               MAXIMUM_BUTTON_SCALE);
    t.SetLocalScale({s, s, s});
    return;
  }
  if (touches.size() == 1) {
    // Lifting one finger of a pinch lets the other go on dragging the same control. If nothing was
    // being scaled this clears the drag target, and PickForDragging looks for a new one.
    m_objectDragging = m_objectScaling;
    const engine::Touch& touch = touches[0];
    if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved) PickForDragging(touch);
    return;
  }
  if (touches.empty()) EndGesture();
}

void VirtualGamepad::PickForScaling(const std::vector<engine::Touch>& touches) {
  const engine::Camera* cam = camera.Get();
  if (cam == nullptr) return;
  engine::SceneObject* first = FirstControlHit(*cam, touches[0].position);
  engine::SceneObject* second = FirstControlHit(*cam, touches[1].position);
  engine::SceneObject* chosen = nullptr;
  if (first != nullptr && second != nullptr)
    chosen = first == second ? first : nullptr;   // two fingers on two controls resize neither
  else
    chosen = first != nullptr ? first : second;
  // With nothing chosen, m_objectScaling stays null and EditLayout tries again next frame while
  // both fingers are down.
  if (chosen == nullptr) return;
  m_objectScaling = chosen;
  SetDepth(chosen, 1);
}

void VirtualGamepad::PickForDragging(const engine::Touch& touch) {
  const engine::Camera* cam = camera.Get();
  if (cam == nullptr) return;
  if (m_objectDragging.Get() == nullptr) {
    for (const engine::RaycastHit& h : CastThrough(*cam, touch.position)) {
      engine::SceneObject* o = h.Object();
      // The sprite is what gets hit, but its parent is what moves: the parent's name becomes the
      // layout key that ApplyLayout looks up among the detectors.
      if (o == nullptr || o->GetComponent<engine::ui::SpriteWidget>() == nullptr || o->Parent() == nullptr) continue;
      m_objectDragging = o->Parent();
      SetDepth(o->Parent(), 1);
    }
  }
  engine::SceneObject* dragged = m_objectDragging.Get();
  if (dragged == nullptr) return;
  // A touch beyond 65 percent of the screen height counts as being at that limit: on a screen 1000
  // pixels high, a y of 800 is treated as 650.
  const float maxY = MAX_BUTTON_SCREEN_HEIGHT_PERCENT * float(engine::Screen::height());
  const engine::Vec3 world = cam->ScreenToWorldPoint({touch.position.x, std::min(touch.position.y, maxY), 0.0f});
  // Also makes this the pinch target, so a second finger resizes the dragged control at once, and
  // EditLayout finds it again next frame.
  m_objectScaling = dragged;
  // The controls stay in their own plane: the camera's plane would put them out of the layout's depth.
  dragged->GetTransform().SetPosition({world.x, world.y, dragged->GetTransform().Position().z});
}

// Copies the finished pose into the layout map, in memory only. After a drag both references name
// the same control, so both blocks run: the first stores its position, the second its scale. An
// existing entry has just that one member replaced.
void VirtualGamepad::EndGesture() {
  if (engine::SceneObject* o = m_objectDragging.Get()) {
    const engine::Vec3 position = o->GetTransform().LocalPosition();
    auto [it, added] = m_gamepadButtonLayout.try_emplace(o->Name(), position, engine::Vec3::One());
    if (!added) it->second.localPosition = position;
    SetDepth(o, 0);
  }
  if (engine::SceneObject* o = m_objectScaling.Get()) {
    const engine::Vec3 scale = o->GetTransform().LocalScale();
    auto [it, added] = m_gamepadButtonLayout.try_emplace(o->Name(), engine::Vec3::Zero(), scale);
    if (!added) it->second.localScale = scale;
    SetDepth(o, 0);
  }
  m_objectDragging = nullptr;
  m_objectScaling = nullptr;
}

}  // namespace game
