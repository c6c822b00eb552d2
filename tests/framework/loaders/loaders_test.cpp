// Loaders: the synchronous template copy, the asynchronous base's timing, zombie callbacks and lost
// hosts, local assets, failures and resources.
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/app/application.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/loaders/local_asset_loader.h"
#include "framework/loaders/resource_loader.h"
#include "framework/loaders/template_loader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;
using TextRef = engine::AssetRef<engine::TextAsset>;

class Icon final : public engine::Component {};

/// Records what a loader told, in order.
template <class V>
struct Listener : Trackable {
  std::vector<std::string> heard;
  void Succeeded(Loader<V>&) { heard.push_back("succeeded"); }
  void Failed(Loader<V>&) { heard.push_back("failed"); }
  // The callback keeps a pointer to this listener and its own copy of the name. The listener must
  // therefore live until the loader has given its last answer.
  typename Loader<V>::Callback Callback(std::string name) {
    return [this, name](const LoadResult<V>& r) { heard.push_back(name + (r.didLoadSuccessfully ? " ok" : " failed")); };
  }
  // Registers for both events, so a load that told success and failure, or either of them twice,
  // would leave an extra entry in heard.
  void Watch(Loader<V>& loader) {
    loader.LoadSucceeded.Add(*this, &Listener::Succeeded);
    loader.LoadFailed.Add(*this, &Listener::Failed);
  }
};

class LoaderTest : public engine::test::EngineTest {
protected:
  LoaderTest() { m_engine.Service<engine::TypeRegistry>().AddComponent<Icon>("Icon"); }
};

TEST_F(LoaderTest, TemplateLoaderAnswersBeforeReturning) {
  Icon& prototype = SceneObject::Create("IconTemplate").AddComponent<Icon>();
  TemplateLoader<Icon> loader(prototype);
  Listener<engine::Ref<Icon>> listener;
  listener.Watch(loader);
  loader.LoadObject(listener.Callback("callback"));
  // There is no Step between the call and this check, so the whole load ran inside LoadObject. The
  // order matters too: the event is raised before the callback is answered.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"succeeded", "callback ok"}));
  Icon* copy = loader.loadedObject().Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &prototype);
  EXPECT_FALSE(loader.isError());

  loader.DestroyLoadedObject();
  loader.DestroyLoadedObject();  // the second call finds the copy dead or going and does nothing more
  // The copy is only gone at the end of a frame, so the check for its death has to wait for one.
  Step();
  EXPECT_FALSE(loader.loadedObject().IsAlive());
  EXPECT_NE(loader.loadedObject().Peek(), nullptr);  // kept, though dead
  EXPECT_TRUE(prototype.Object().ActiveSelf());
}

TEST_F(LoaderTest, TemplateLoaderOverADeadTemplateFails) {
  Icon* icon = &SceneObject::Create("IconTemplate").AddComponent<Icon>();
  // The loader is built while the template still lives and finds it dead only when asked to load.
  // The Step after Destroy is needed because destruction waits for the end of the frame.
  TemplateLoader<Icon> loader(*icon);
  engine::Destroy(icon);
  Step();
  Listener<engine::Ref<Icon>> listener;
  listener.Watch(loader);
  loader.LoadObject(listener.Callback("callback"));
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed", "callback failed"}));
  EXPECT_TRUE(loader.isError());
}

TEST_F(LoaderTest, LocalAssetLoaderAnswersAfterTheEndOfTheFrame) {
  struct Case {
    const char* what;
    TextRef asset;
    const char* expected;
  };
  const Case cases[] = {
      {"none", TextRef(), "failed"},
      {"an asset", TextRef(std::make_shared<engine::TextAsset>("hello")), "succeeded"},
  };
  for (const Case& c : cases) {
    LocalAssetLoader<engine::TextAsset, TextRef> loader(c.asset);
    Listener<TextRef> listener;
    listener.Watch(loader);
    loader.LoadObject();
    // Even an asset that is already at hand is not answered within the call. Code that starts a
    // load can rely on having the rest of the frame to register its listeners.
    EXPECT_TRUE(listener.heard.empty()) << c.what;
    Step();
    EXPECT_EQ(listener.heard, std::vector<std::string>{c.expected}) << c.what;
    // Holds for the failed case as well, where both sides are null.
    EXPECT_EQ(loader.loadedObject().Get(), c.asset.Get()) << c.what;
    // While it runs, the load is carried by a scene object named after the asset type. It must not
    // be left behind after either outcome.
    EXPECT_EQ(m_engine.Scenes().FindObject("Loader-TextAsset"), nullptr) << c.what;  // the host is gone
  }
}

TEST_F(LoaderTest, FailLoaderWaitsItsExtraSeconds) {
  FailLoader<engine::TextAsset, TextRef> loader(0.5f);
  Listener<TextRef> listener;
  listener.Watch(loader);
  const float start = engine::Time::time();
  loader.LoadObject();
  ASSERT_TRUE(StepUntil([&] { return !listener.heard.empty(); }));
  EXPECT_EQ(listener.heard, std::vector<std::string>{"failed"});
  // Frames come in steps, so the answer falls on the first one at or after the half second. The
  // test can only demand a lower bound.
  EXPECT_GE(engine::Time::time() - start, 0.5f);
  EXPECT_TRUE(loader.isError());
}

TEST_F(LoaderTest, SecondLoadAnswersTheFirstCallbackAtOnceAndRunsAlone) {
  engine::test::LogCapture log;
  LocalAssetLoader<engine::TextAsset, TextRef> loader(TextRef(std::make_shared<engine::TextAsset>("x")));
  Listener<TextRef> listener;
  loader.LoadObject(listener.Callback("first"));
  // Changed between the two calls, so that the loads differ in length: the first would be over
  // within a few frames, the second needs a full second.
  loader.addWaitSeconds = 1.0f;  // the second load takes longer than the first would have
  loader.LoadObject(listener.Callback("second"));
  // The second LoadObject finds the first callback still waiting. It warns and answers that
  // callback at once from the loader's present state, then starts its own load.
  EXPECT_TRUE(log.Has(LogLevel::Warning, "FOUND ZOMBIE CALLBACK"));
  EXPECT_EQ(listener.heard, std::vector<std::string>{"first ok"});  // the asset is already set
  // Registered only now, so the one "succeeded" at the end must come from the load that is still
  // running.
  listener.Watch(loader);
  Step(3);  // the first load would have dispatched by now, had it been left running
  EXPECT_EQ(listener.heard, std::vector<std::string>{"first ok"});
  // Long enough to get past the one-second wait of the second load.
  Step(90);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"first ok", "succeeded", "second ok"}));
}

TEST_F(LoaderTest, HostDestroyedMidLoadAnswersFailedOnce) {
  // The extra second keeps the load going, so its host can be found and destroyed before the
  // answer is due.
  LocalAssetLoader<engine::TextAsset, TextRef> loader(TextRef(std::make_shared<engine::TextAsset>("x")), 1.0f);
  Listener<TextRef> listener;
  listener.Watch(loader);
  loader.LoadObject(listener.Callback("callback"));
  SceneObject* host = m_engine.Scenes().FindObject("Loader-TextAsset");
  ASSERT_NE(host, nullptr);
  engine::Destroy(host);  // as a scene load would
  // Runs well past the second the load would have taken, so that a late success or a second
  // failure would show up in the list.
  Step(120);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed", "callback failed"}));
  EXPECT_TRUE(loader.isError());
}

/// Throws from whatever it hears.
struct Thrower : Trackable {
  void Heard(Loader<TextRef>&) { throw std::runtime_error("listener broke"); }
};

TEST_F(LoaderTest, ThrowingListenersAndCallbacksAreLoggedAndTheLoadStillEnds) {
  engine::test::LogCapture log;
  LocalAssetLoader<engine::TextAsset, TextRef> loader(TextRef(std::make_shared<engine::TextAsset>("x")));
  Thrower thrower;
  Listener<TextRef> listener;
  // Added before the listener, so the exception is thrown while the listener is still waiting for
  // its turn.
  loader.LoadSucceeded.Add(thrower, &Thrower::Heard);
  listener.Watch(loader);
  loader.LoadObject([](const LoadResult<TextRef>&) { throw std::runtime_error("callback broke"); });
  Step(3);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"succeeded"});  // the next listener still ran
  EXPECT_EQ(m_engine.Scenes().FindObject("Loader-TextAsset"), nullptr);  // the host is gone
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "listener broke"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "callback broke"));
  loader.LoadObject(listener.Callback("again"));  // the loader is usable again
  Step(3);
  // The list still holds the first load's entry. The second load adds its event and its callback,
  // although the thrower is still registered and throws again.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"succeeded", "succeeded", "again ok"}));
}

TEST_F(LoaderTest, ResourceLoaderWarnsWhenMissingAndHandsOutTheStoredAsset) {
  const std::filesystem::path content = std::filesystem::temp_directory_path() / "quib_resource_loader_test";
  // Removes what an earlier run may have left. A leftover first.txt would make the load succeed
  // where the test expects a missing file.
  std::filesystem::remove_all(content);
  std::filesystem::create_directories(content / "resources" / "Notes");
  // The content path belongs to the whole process, not to this fixture. It is saved here and put
  // back at the end so that later tests find their own content.
  const std::string savedContent = engine::Application::contentPath();
  engine::Application::SetContentPath(content.string());

  engine::test::LogCapture log;
  // The path is relative to the resources folder and has no extension: "Notes/first" finds
  // resources/Notes/first.txt.
  ResourceLoader<engine::TextAsset> loader("Notes/first");
  loader.LoadObject();
  Step();
  EXPECT_TRUE(loader.isError());
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning, {"::LoadObject unable to load resource of type engine::TextAsset",
                                                       ", from path 'Notes/first'"}));

  // The same loader, once the file is there: the error clears.
  std::ofstream(content / "resources" / "Notes" / "first.txt") << "hello";
  // The unnamed stream above closed at the end of its statement, so the text is on disk before
  // this load. The earlier miss must not be remembered, or the file would not be found now.
  loader.LoadObject();
  Step();
  ASSERT_TRUE(loader.loadedObject());
  EXPECT_FALSE(loader.isError());
  // A second reference taken before the loader lets go. DestroyLoadedObject must drop only the
  // loader's own reference and leave the stored asset intact.
  const TextRef held = loader.loadedObject();
  EXPECT_EQ(held.Get(), engine::Resources::LoadText("Notes/first").Get());  // the stored asset, not a copy
  loader.DestroyLoadedObject();
  EXPECT_FALSE(loader.loadedObject());
  EXPECT_EQ(held->Text(), "hello");  // still usable by its other holder

  engine::Application::SetContentPath(savedContent);
  std::filesystem::remove_all(content);
}

TEST_F(LoaderTest, ResourceLoaderHandsOutTheStoredTemplateNotACopy) {
  const std::filesystem::path content = std::filesystem::temp_directory_path() / "quib_resource_loader_templates";
  std::filesystem::remove_all(content);
  std::filesystem::create_directories(content / "resources" / "Templates");
  std::ofstream(content / "resources" / "Templates" / "Rock.json")
      << R"({"object": {"id": 1, "name": "Rock", "components": []}})";
  const std::string savedContent = engine::Application::contentPath();
  engine::Application::SetContentPath(content.string());

  ResourceLoader<engine::TemplateAsset> first("Templates/Rock");
  ResourceLoader<engine::TemplateAsset> second("Templates/Rock");
  first.LoadObject();
  second.LoadObject();
  Step();
  ASSERT_TRUE(first.loadedObject());
  ASSERT_NE(first.loadedObject()->Root(), nullptr);
  // Compares addresses, not content: both loaders must point at the one stored template, and the
  // registry must list it once.
  EXPECT_EQ(first.loadedObject().Get(), second.loadedObject().Get());
  EXPECT_EQ(first.loadedObject()->Root(), engine::Resources::Load<engine::TemplateAsset>("Templates/Rock")->Root());
  EXPECT_EQ(engine::Resources::LoadedOf<engine::TemplateAsset>().size(), 1u);

  // Forgetting it in one loader leaves the template whole for the other.
  const engine::Ref<SceneObject> root(first.loadedObject()->Root());
  first.DestroyLoadedObject();
  // Destruction waits for the end of the frame, so without this Step the root would still count as
  // alive even if the loader had wrongly destroyed it.
  Step();
  EXPECT_FALSE(first.loadedObject());
  EXPECT_TRUE(root.IsAlive());
  EXPECT_EQ(second.loadedObject()->Root(), root.Get());

  engine::Application::SetContentPath(savedContent);
  std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace game
