#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources/asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/render/animation_clip.h"
#include "engine/render/clip_binding.h"

namespace engine {

class FieldSink;
class TypeRegistry;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

/// An animator controller, data/resources/Animators/NAME.json:
///   {"parameters": [{"name": "isOn", "type": "bool", "default": false}, ...],
///    "states": [{"name": "Off", "tag": "0", "clip": "resources/Clips/off.json", "speed": 1}, ...],
///    "transitions": [{"from": "Off" or "Any", "to": "On",
///                     "conditions": [{"parameter": "isOn", "mode": "true"}], "exitTime": 0.9, "duration": 0.25}],
///    "defaultState": "Off"}
/// Condition modes: "true" and "false" (bools), "equals", "notEqual", "greater", "less" with a "value"
/// (ints; floats take greater and less), and "trigger" (the default for trigger parameters). Layer 0 only.
class AnimatorController final : public Asset {
public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float value = 0.0f;   // bools and triggers 0 or 1, ints whole
  };
  struct State {
    std::string name;
    std::string tag;
    std::shared_ptr<const AnimationClip> clip;   // may be null: a state that animates nothing
    float speed = 1.0f;
  };
  enum class Mode { True, False, Equals, NotEqual, Greater, Less, Trigger };
  struct Condition {
    int parameter = -1;   // index into parameters
    Mode mode = Mode::True;
    float value = 0.0f;
  };
  struct Transition {
    int from = -1;        // -1: any state
    int to = -1;
    std::vector<Condition> conditions;
    float exitTime = -1.0f;   // normalised; < 0: none
    float duration = 0.0f;    // seconds of cross-fade
  };

  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();
  /// Reads a controller; problems are logged naming `source` and the key.
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, const std::string& source);

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
};

/// Plays an animator controller's states on its object: parameters drive transitions, states play their
/// clips through the clip sampler. Evaluated once per frame with the clip animation, after every game
/// Update. Parameters are kept however the component or its object is switched off and on, and a value
/// set is readable at once, even on an inactive object; a name the controller lacks is stored too (one
/// warning per name) and animates nothing.
class Animator final : public Component {
public:
  static constexpr int EXECUTION_ORDER = 30000;

  void Fields(FieldSink& f);
  void Update() override;

  const std::shared_ptr<AnimatorController>& controller() const { return m_controller; }
  void SetController(std::shared_ptr<AnimatorController> controller);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);
  /// Stays set until a transition uses it or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  float speed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed; }
  /// Empty before the first evaluation (or without a controller).
  std::string currentStateName() const;
  bool IsCurrentStateTag(int layer, std::string_view tag) const;
  /// Normalised time of the current state.
  float currentNormalizedTime() const;

  /// One evaluation over `dt` seconds (Update does this with the frame's scaled delta).
  void Advance(float dt);

private:
  struct Value {
    std::string name;
    AnimatorParameterType type;
    float value;
    bool known;   // declared by the controller
  };
  Value* Find(std::string_view name, AnimatorParameterType type, bool create);
  void EnsureParameters();
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void Enter(int state, float fade);
  ClipBinding* BindingOf(int state);
  static float PlayTime(const AnimationClip& clip, float time);

  AssetRef<AnimatorController> m_controllerAsset;
  std::shared_ptr<AnimatorController> m_controller;
  float m_speed = 1.0f;
  std::vector<Value> m_values;
  bool m_parametersReady = false;
  std::vector<std::string> m_warned;
  int m_current = -1;
  float m_time = 0.0f;
  int m_previous = -1;           // fading out
  float m_previousTime = 0.0f;
  float m_fade = 0.0f;           // seconds of the running cross-fade
  float m_fadeElapsed = 0.0f;
  std::vector<std::unique_ptr<ClipBinding>> m_bindings;   // per state
  PoseMixer m_mixer;
};

}  // namespace engine
