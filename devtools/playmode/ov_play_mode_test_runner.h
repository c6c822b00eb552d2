#pragma once

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Starts a play-mode test: `StartRoutine(runner.RunPlayModeTest<MyTest>())`. The test lives on an
/// object of its own, named after its class, until its RunAll ends.
class OvPlayModeTestRunner final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}

  template <class T>
  engine::Routine RunPlayModeTest() {
    engine::SceneObject& object = engine::SceneObject::Create(engine::SimpleTypeName<T>());
    T& test = object.AddComponent<T>();
    // Destroys the test's object when this routine ends, is stopped or lets an exception out.
    const DestroyOnExit guard{engine::Ref<engine::SceneObject>(object)};
    co_await test.RunAll();
  }

private:
  struct DestroyOnExit {
    engine::Ref<engine::SceneObject> object;
    ~DestroyOnExit() {
      if (engine::SceneObject* o = object.Get()) engine::DestroyNow(o);
    }
  };
};

}  // namespace game
