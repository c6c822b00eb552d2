#pragma once

#include <memory>
#include <string>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/animation_clip.h"
#include "engine/render/clip_animation.h"
#include "framework/transitions/transition_runner.h"
#include "tests/support/engine_fixture.h"

namespace game::test {

/// A component with one animatable number, so a clip's pose can be read back.
class Dial final : public engine::Component {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_value", m_value); }
  float m_value = -1.0f;
};

/// A fresh engine whose clips can animate a Dial.
class TransitionTest : public engine::test::EngineTest {
protected:
  TransitionTest() { m_engine.Service<engine::TypeRegistry>().AddComponent<Dial>("Dial"); }

  /// A once clip of `seconds` ramping a Dial's value from 0 to 10.
  std::shared_ptr<engine::AnimationClip> Ramp(const std::string& name, float seconds = 1.0f) {
    const std::string len = std::to_string(seconds);
    return engine::AnimationClip::Parse(
        R"({"length": )" + len + R"(, "wrapMode": "Once", "curves": [{"component": "Dial", "property": "m_value", )"
            R"("keys": [[0, 0], [)" + len + R"(, 10]]}]})",
        "data/resources/Clips/" + name + ".json", &m_engine.Service<engine::TypeRegistry>());
  }

  /// An object with a Dial and a clip animation holding the named ramps.
  engine::SceneObject& Animated(const std::string& name, std::initializer_list<const char*> clips) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.AddComponent<Dial>();
    engine::ClipAnimation& anim = o.AddComponent<engine::ClipAnimation>();
    anim.SetPlayAutomatically(false);
    for (const char* clip : clips) anim.AddClip(Ramp(clip), clip);
    return o;
  }

  static float DialOf(engine::SceneObject& o) { return o.GetComponent<Dial>()->m_value; }
  float Now() { return static_cast<float>(m_engine.GetClock().frameTime()); }
};

}  // namespace game::test
