#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/playmode/async_test.h"
#include "devtools/playmode/play_mode_asserts.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Base of a test that runs inside the running game: RunAll is its body, a routine. It gets a container
/// for the objects it makes, a clean-up list, waits with time-outs, asynchronous sub-tests that log a
/// "RESULT=" line and the assertions of PlayModeAsserts. OvPlayModeTestRunner starts one.
class OvPlayModeTest : public engine::Component, public PlayModeAsserts {
public:
  void Fields(engine::FieldSink&) {}

  virtual float DefaultAsyncTestTimeout() { return 5.0f; }
  virtual engine::Routine RunAll() = 0;
  /// Runs `test` on a fresh runner between SetUp and TearDown and logs its result; `method` is the name
  /// the result lines give it.
  virtual engine::Routine RunAsyncTest(std::string method, AsyncTestFunction test, float timeout);
  engine::Routine RunAsyncTest(std::string method, AsyncTestFunction test) {
    return RunAsyncTest(std::move(method), std::move(test), DefaultAsyncTestTimeout());
  }
  virtual engine::Routine DoSetUp();
  virtual engine::Routine DoTearDown();

  engine::Routine SetUp();
  engine::Routine TearDown();

  engine::Transform& TestContainer() { return m_testContainer->GetTransform(); }
  template <class T>
  T& AddTestComponent() {
    return m_testContainer->AddComponent<T>();
  }
  void MarkForCleanup(engine::Transform* transform);
  /// T on the root of the template at `path` (a data path, "templates/fx/Dust.json"); null when the
  /// template or the component is missing.
  template <class T>
  T* LoadResource(std::string_view path) {
    engine::ResourceCache* cache = engine::ResourceCache::Current();
    if (cache == nullptr) return nullptr;
    const engine::AssetRef<engine::TemplateAsset> asset = cache->LoadFile<engine::TemplateAsset>(path);
    engine::SceneObject* root = asset ? asset->Root() : nullptr;
    return root != nullptr ? root->GetComponent<T>() : nullptr;
  }

  /// Ends when `condition` holds, or after `maxTime` with a warning naming `conditionName`.
  engine::Routine WaitFor(std::function<bool()> condition, std::string conditionName, float maxTime);
  /// Ends when `eventSource`'s event `eventName` (as listed in PlayModeEvents) is raised, or after
  /// `maxTime` with a warning. The handler is taken off the event when the wait ends, either way.
  engine::Routine WaitForEvent(engine::Component& eventSource, std::string eventName, float maxTime);

  engine::SceneObject* testContainerObject() const { return m_testContainer.Get(); }
  std::size_t cleanupCount() const { return m_cleanupComponents.size(); }

protected:
  engine::Ref<engine::SceneObject> m_testContainer;
  std::vector<engine::Ref<engine::SceneObject>> m_cleanupComponents;   // the objects of the marked transforms

private:
  std::string Stamp(const std::string& method) const;
};

}  // namespace game
