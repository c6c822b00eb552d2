#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/resources/asset.h"
#include "engine/core/reflect/named_operations.h"

namespace engine {

class TypeRegistry;

/// How a clip goes on at its end.
enum class ClipWrapMode {
  Default,        // a state's wrap mode of "use the clip's"
  Once,           // the end pose is applied, then the state stops and its time returns to 0
  Loop,
  PingPong,
  ClampForever,   // holds the end pose and keeps playing
};

/// One animated value: a reflected field (or part of one) of a component on the object at `path`.
struct ClipCurve {
  std::string path;         // "child/grandchild", or "" for the animated object itself
  std::string component;    // a registered component name, "Transform" or "SceneObject"
  std::string property;     // "m_color.a", "localPosition.x", "active"
  std::vector<std::pair<float, std::vector<float>>> keys;   // time, value (one number, or a whole vector)
  bool step = false;        // "step" interpolation (SceneObject.active always)

  /// The value at `time` (components; one for scalars) into `out`.
  void Sample(float time, std::vector<float>& out) const;
};

/// A call made when the play head crosses `time`.
struct ClipEvent {
  float time = 0.0f;
  std::string component;    // registered component name
  std::type_index type = typeid(void);
  std::string operation;
  OperationArgument argument;
};

/// A legacy animation clip, data/resources/Clips/NAME.json: {"length", "frameRate", "wrapMode",
/// "curves": [...], "events": [...]}. Read once per file and shared.
class AnimationClip final : public Asset {
public:
  AnimationClip() = default;
  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();

  /// Reads a clip; problems are logged naming `source` and the key (an event naming an unknown
  /// operation is one of them, and is dropped).
  static std::shared_ptr<AnimationClip> Parse(std::string_view text, const std::string& source,
                                              const TypeRegistry* registry);
  /// A clip made in code (tests, tools).
  static std::shared_ptr<AnimationClip> Make(std::string name, float length, ClipWrapMode wrap);

  const std::string& name() const { return m_name; }
  float length() const { return m_length; }
  float frameRate() const { return m_frameRate; }
  ClipWrapMode wrapMode() const { return m_wrapMode; }
  const std::vector<ClipCurve>& curves() const { return m_curves; }
  const std::vector<ClipEvent>& events() const { return m_events; }
  std::vector<ClipCurve>& MutableCurves() { return m_curves; }
  std::vector<ClipEvent>& MutableEvents() { return m_events; }
  /// "data/resources/Clips/x.json", or the name for clips made in code (log lines).
  std::string Label() const { return !Path().empty() ? SourceName() : !m_source.empty() ? m_source : m_name; }

private:
  std::string m_name;
  std::string m_source;   // the file as log lines name it
  float m_length = 1.0f;
  float m_frameRate = 60.0f;
  ClipWrapMode m_wrapMode = ClipWrapMode::Once;
  std::vector<ClipCurve> m_curves;
  std::vector<ClipEvent> m_events;
};

}  // namespace engine
