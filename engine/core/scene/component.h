#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/routine/routine.h"
#include "engine/core/scene/handle.h"

namespace engine {

class Collider;    // defined by engine/physics
class Collision;   // defined by engine/physics: one solid contact with its points and normals
class Engine;
class SceneObject;
class Transform;

/// Which of the per-frame hooks a component class overrides. The frame loop visits only components whose
/// class overrides a hook, so a scene full of passive components costs nothing per frame.
enum HookBits : std::uint32_t {
  HOOK_START = 1u << 0,
  HOOK_UPDATE = 1u << 1,
  HOOK_FIXED_UPDATE = 1u << 2,
  HOOK_LATE_UPDATE = 1u << 3,
  HOOK_ALL = HOOK_START | HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE,
};
using HookMask = std::uint32_t;

/// Base of every component: behaviour attached to a SceneObject and called by the frame loop.
///
/// Lifecycle, fixed for the whole game:
/// - Awake once, when the component first exists on an object active in the hierarchy (inside a scene
///   load's wake step, inside Instantiate, inside AddComponent, or at the object's first activation).
///   Disabled components are woken too. Within one load or instantiate every object and component exists
///   and every reference is resolved before the first Awake.
/// - OnEnable right after Awake when enabled, and on every later change of the enabled flag or of the
///   object's active-in-hierarchy state that makes it take part; OnDisable on the opposite change.
/// - Start once, in the first Start pass after the component is woken and enabled, before its first
///   FixedUpdate, Update or LateUpdate. Never inside activation or Instantiate.
/// - FixedUpdate each fixed step, Update each frame, LateUpdate after every Update: only while enabled,
///   on an object active in the hierarchy, after Start.
/// - OnDestroy when its object or the component is destroyed, after OnDisable when it was enabled; a
///   component that was never woken gets none.
/// An exception thrown from a hook is caught by the frame loop and logged with the class and object names.
///
/// Override a hook only when the class needs it; the base hooks are empty. The owner is set when the
/// component is attached, so constructors must not reach Object() or GetTransform(): use Awake.
class Component {
public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // --- hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The application was paused (minimised) or resumed; every component of an active object hears it.
  virtual void OnAppPause(bool paused) { (void)paused; }
  /// The application window lost or gained focus; every component of an active object hears it.
  virtual void OnAppFocus(bool focused) { (void)focused; }

  /// Contact calls from engine/physics, made inside the fixed step after the simulation. They reach
  /// disabled components of active objects too.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

  // --- owner ---
  SceneObject& Object() const { return *m_object; }
  Transform& GetTransform() const;
  /// The owning object's name (log lines).
  const std::string& Name() const;

  /// Own flag. Changing it on a woken component of an active object calls OnEnable or OnDisable.
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, woken and on an object active in the hierarchy: it takes part in the frame.
  bool IsActiveAndEnabled() const { return m_enableCalled; }

  /// First T on the owner, forwarded to SceneObject::GetComponent (defined in scene_object.h).
  template <class T> T* GetComponent() const;

  // --- routines ---
  /// Starts `routine` on this component: its first step runs inside the call. Refused with a warning (null
  /// handle returned) when the object is inactive in the hierarchy or the component is destroyed. The
  /// routine dies with this component and stops when the object becomes inactive or is destroyed;
  /// disabling the component alone does not stop it. An optional name lets StopRoutine(name) stop it.
  RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
  /// Stops that routine if this component started it and it is still running.
  void StopRoutine(RoutineHandle handle);
  /// Stops every running routine of this component started under `name`.
  void StopRoutine(std::string_view name);
  /// Stops every routine of this component but `except` (e.g. CurrentRoutine(), to keep the caller's).
  void StopAllRoutines(RoutineHandle except = {});

  // --- identity ---
  Handle GetHandle() const { return m_handle; }
  /// Unique per Engine, shared numbering with scene objects; also the stable hash code in log lines.
  int InstanceId() const { return m_instanceId; }
  /// True once destruction has taken effect (end of frame after Destroy, or DestroyNow).
  bool IsDestroyed() const { return m_destroyed; }
  /// True from a Destroy request until it takes effect, and after.
  bool IsDestroyRequested() const { return m_destroyRequested; }
  bool IsAwake() const { return m_awoken; }
  /// The class's execution order value, read from the Engine when the component was attached.
  int ExecutionOrderValue() const { return m_executionOrder; }
  bool IsStarted() const { return m_started; }

private:
  friend class Engine;
  friend class SceneObject;
  friend class RoutineRunner;

  SceneObject* m_object = nullptr;
  Handle m_handle;
  int m_instanceId = 0;
  int m_executionOrder = 0;        // per class; read from the Engine when attached
  HookMask m_hooks = HOOK_ALL;     // per class; computed by AddComponent<T>
  int m_routineCount = 0;          // running routines owned here; lets deactivation skip the scan
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_enableCalled = false;     // OnEnable ran and OnDisable has not since
  bool m_started = false;
  bool m_startQueued = false;      // waiting in the Engine's Start list
  bool m_destroyRequested = false;
  bool m_dying = false;            // OnDisable/OnDestroy of its destruction are running
  bool m_destroyed = false;
};

/// The hooks class T overrides, found at compile time: taking &T::Update names Component::Update exactly
/// when no class between Component and T declares it. A hook that cannot be named from here (declared
/// private, or overloaded) counts as overridden, which is always safe.
template <class T>
constexpr HookMask HookMaskOf() {
  static_assert(std::is_base_of_v<Component, T>);
  HookMask mask = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; }) mask |= HOOK_START;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) mask |= HOOK_UPDATE;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
    mask |= HOOK_FIXED_UPDATE;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
    mask |= HOOK_LATE_UPDATE;
  return mask;
}

}  // namespace engine
