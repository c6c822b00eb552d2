#pragma once

#include <cstdint>

#include "engine/core/scene/component.h"
#include "input/buttons/button_code.h"
#include "input/buttons/i_input_source.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The merged button state of every registered input source, and the scene component that keeps it up to
/// date. Gameplay, menus and the dialogue box poll the static queries each frame.
///
/// The merge runs at most once per engine frame: the previous mask takes the current one, and the current
/// one becomes the OR of every live registered source, in registration order. The component merges in its
/// frame hook, after the sources have refreshed (execution order); otherwise the first query of a frame
/// merges. A source's Run bit counts only together with that source's own Left or Right, so a connected,
/// idle controller (which always holds Run) does not make the keyboard's walk keys run.
///
/// All state belongs to the current engine, so each test starts with no sources and nothing held.
class ButtonInput final : public engine::Component {
public:
  /// Which controller the prompts and button icons show.
  enum class InputType : std::int32_t { Xbox = 0, Playstation = 1, Keyboard = 2, WiiU = 3, Touch = 4 };

  /// Runs before the game's own components (order 0) and after the input sources.
  static constexpr int EXECUTION_ORDER = -30000;

  void Fields(engine::FieldSink& f);
  /// Both copy the override fields into the shared state.
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Appends a source; one registered twice is merged twice.
  static void RegisterInputSource(IInputSource& source);
  /// Removes the first registration of `source`; nothing when it is not listed.
  static void UnregisterInputSource(IInputSource& source);

  /// The merge; every query below runs it first.
  static void UpdateButtons();

  /// Every bit of `code` is held now (None: true).
  static bool GetButton(ButtonCode code);
  /// No bit of `code` was held in the previous mask and every bit is held now (None: true).
  static bool GetButtonDown(ButtonCode code);
  /// Every bit of `code` was held in the previous mask and none is held now (None: true).
  static bool GetButtonUp(ButtonCode code);
  /// Something is held, and it is not Run alone.
  static bool anyButton();
  /// Some bit went down since the previous mask, Run included. Read inside a physics step it first logs a
  /// warning (polling there can miss input), then answers.
  static bool anyButtonDown();
  /// The controller kind to show: the overridden one while the override is on, else Touch.
  static InputType inputSource();

  /// The merged masks of this frame and of the frame before the last merge.
  static std::uint32_t CurrentMask();
  static std::uint32_t PreviousMask();

  /// Tells whether a physics step is running; installed by the libraries that run physics steps. Without
  /// one (null), anyButtonDown never warns.
  using PhysicsStepTest = bool (*)();
  static void SetPhysicsStepTest(PhysicsStepTest test);

  bool m_debugOverride = false;                      // use m_overrideWith for prompts instead of Touch
  InputType m_overrideWith = InputType::Keyboard;

private:
  void CopyOverride() const;
};

}  // namespace game
