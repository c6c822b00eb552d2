// Scenes: the timing of synchronous, asynchronous and additive loads and unloads, and scene-wide searches.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/settings/preferences.h"
#include "tests/engine/core/lifecycle_probe.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

/// A scene reader stand-in: each scene holds one root named after the scene, with a Probe, and a child.
class SceneManagerTest : public EngineTest {
protected:
  SceneManagerTest() {
    // With a fixed step this large, the few short frames a test runs do not add up to one, so no
    // fixed update falls among the calls compared below.
    m_engine.GetClock().SetFixedDeltaTime(1000.0);
    // A scene's index is its place in this list: init 0, title 1, gameplay 2, forest_1_1 3. Tests
    // load by these numbers, so reordering the names breaks them. The path is what the error
    // messages cite.
    Scenes().SetBuildList({"init", "title", "gameplay", "forest_1_1"}, "data/build.json");
    // Runs when a load takes effect, not when it is requested, so the "build" entry marks that
    // moment in the log. The objects are made asleep; their Awake and OnEnable come in the
    // following frame.
    Scenes().SetBuilder([this](Scene& scene, const std::string& name, int index) {
      m_log.Add("build " + name + " " + std::to_string(index));
      SceneObject& root = m_engine.CreateObjectAsleep(name, nullptr, &scene);
      root.AddComponent<Probe>(m_log, name);
      m_engine.CreateObjectAsleep(name + "/child", &root);
      return true;
    });
    // Signalled after the new objects' OnEnable and before their Start, which is where the
    // "loaded" entry stands in the expected sequences.
    Scenes().sceneLoaded.Connect([this](Scene& s, int index, LoadMode mode) {
      m_log.Add("loaded " + s.Name() + " " + std::to_string(index) + (mode == LoadMode::Additive ? " additive" : " single"));
    });
  }
  SceneManager& Scenes() { return m_engine.Scenes(); }
};

// The request is made inside an Update of the second frame. That frame still finishes its
// LateUpdate, then Old is torn down and title is built; title's objects wake in the third.
TEST_F(SceneManagerTest, SynchronousLoadReplacesTheScenesAtTheEndOfTheFrame) {
  SceneObject& old = SceneObject::Create("Old");
  Probe& p = old.AddComponent<Probe>(m_log, "Old");
  Step();
  bool stillRunning = false;
  p.onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    EXPECT_TRUE(Scenes().LoadScene("title"));
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Untitled") << "nothing changes until the end of the frame";
    stillRunning = true;
  };
  m_log.Clear();
  Step();
  EXPECT_TRUE(stillRunning);
  // Old is destroyed before title is built, so no old object overlaps a new one here. There is no
  // Awake yet: title is in place but asleep.
  EXPECT_EQ(m_log.Take(), (Calls{"Update Old", "LateUpdate Old", "OnDisable Old", "OnDestroy Old", "build title 1"}));
  EXPECT_EQ(Scenes().ActiveSceneIndex(), 1);
  EXPECT_EQ(Scenes().SceneCount(), 1u);
  Step();
  EXPECT_EQ(m_log.Take(), (Calls{"Awake title", "OnEnable title", "loaded title 1 single", "Start title",
                                 "Update title", "LateUpdate title"}));
}

// Both requests fall before the first Step and count as the same frame. The later one wins, so
// title is not built at all: the first log entry is already gameplay's build, index 2.
TEST_F(SceneManagerTest, SecondSynchronousRequestInAFrameReplacesTheFirstWithAWarning) {
  LogCapture capture;
  Scenes().LoadScene(1);
  Scenes().LoadScene("gameplay");
  Step(2);
  EXPECT_TRUE(capture.Has(LogLevel::Warning,
                          "LoadScene: 'gameplay' replaces the load of 'title' requested earlier in this frame"));
  EXPECT_EQ(Scenes().ActiveScene().Name(), "gameplay");
  EXPECT_EQ(m_log.Take()[0], "build gameplay 2");
}

TEST_F(SceneManagerTest, AsynchronousLoadReportsProgressAndTakesEffectAtTheEndOfTheNextFrame) {
  SceneObject& watcher = SceneObject::Create("Watcher");
  Probe& w = watcher.AddComponent<Probe>(m_log, "W");
  std::shared_ptr<AsyncLoad> load;
  // The first Update makes the request and goes on to log progress in the same call, giving 0.0 in
  // frame 1. In frame 2 the handle exists, so it just logs the 0.9 reached by then.
  w.onUpdate = [&](Probe&) {
    if (load == nullptr) {
      load = Scenes().LoadSceneAsync("gameplay");
      m_log.Add("requested");
    }
    m_log.Add("progress " + std::to_string(load->progress()).substr(0, 3));
  };
  m_log.Clear();
  Step();   // frame 1: the request's frame
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(m_log.Take(), (Calls{"Start W", "Update W", "requested", "progress 0.0", "LateUpdate W"}));

  Step();   // frame 2: read, in place at its end
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.0f);
  ASSERT_NE(load->scene(), nullptr);
  EXPECT_EQ(load->scene()->Name(), "gameplay");
  EXPECT_EQ(m_log.Take(), (Calls{"Update W", "progress 0.9", "LateUpdate W", "OnDisable W", "OnDestroy W",
                                 "build gameplay 2"}));
  Step();   // frame 3: awake
  EXPECT_EQ(m_log.Take(), (Calls{"Awake gameplay", "OnEnable gameplay", "loaded gameplay 2 single",
                                 "Start gameplay", "Update gameplay", "LateUpdate gameplay"}));
}

// Made outside a frame, the request is carried out at the end of the first Step, whereas one made
// inside an Update waits for the end of the next frame. The single log entry shows that the scene
// is built but not yet awake.
TEST_F(SceneManagerTest, AsynchronousRequestBetweenFramesTakesEffectInTheFirstFrame) {
  const std::shared_ptr<AsyncLoad> load = Scenes().LoadSceneAsync(2);
  EXPECT_EQ(load->progress(), 0.0f);
  Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(m_log.Take(), (Calls{"build gameplay 2"}));
}

// Both loads come due at the end of frame 2. gameplay, asked for in frame 1, goes first and title
// then replaces it, so one scene is left. The other order would leave gameplay active.
TEST_F(SceneManagerTest, LoadsDueInTheSameFrameTakeEffectInRequestOrder) {
  SceneObject& caller = SceneObject::Create("Caller");
  Probe& p = caller.AddComponent<Probe>(m_log, "Caller");
  caller.MarkPersistent();
  p.onUpdate = [&](Probe&) {
    if (Time::frameCount() == 1) Scenes().LoadSceneAsync("gameplay");   // due at the end of frame 2
    if (Time::frameCount() == 2) Scenes().LoadScene("title");           // asked later: it stays
  };
  Step(3);
  EXPECT_EQ(Scenes().SceneCount(), 1u);
  EXPECT_EQ(Scenes().ActiveScene().Name(), "title");
}

TEST_F(SceneManagerTest, AdditiveLoadAddsAScene_UnloadRemovesIt) {
  Scenes().LoadScene("gameplay");
  Step(2);
  const float sceneTimeBefore = Time::sceneTime();
  const std::shared_ptr<AsyncLoad> level = Scenes().LoadSceneAsync("forest_1_1", LoadMode::Additive);
  Step(3);
  ASSERT_TRUE(level->isDone());
  EXPECT_EQ(Scenes().SceneCount(), 2u);
  EXPECT_EQ(Scenes().ActiveScene().Name(), "gameplay") << "additive loads leave the active scene";
  EXPECT_GT(Time::sceneTime(), sceneTimeBefore) << "only non-additive loads restart the scene clock";
  EXPECT_NE(Scenes().FindObject("forest_1_1"), nullptr);
  EXPECT_TRUE(std::find(m_log.Entries().begin(), m_log.Entries().end(), "loaded forest_1_1 3 additive") !=
              m_log.Entries().end());

  m_log.Clear();
  // The request is just recorded here; the scene's objects can still be found until the Step below
  // reaches the end of its frame.
  Scenes().UnloadScene(*level->scene());
  EXPECT_NE(Scenes().FindObject("forest_1_1"), nullptr) << "unloads wait for the end of the frame";
  Step();
  EXPECT_EQ(Scenes().SceneCount(), 1u);
  // The handle still reaches the Scene after its unload, with IsLoaded now false, so a holder can
  // tell that the scene has gone.
  EXPECT_FALSE(level->scene()->IsLoaded());
  EXPECT_EQ(Scenes().FindObject("forest_1_1"), nullptr);
  const Calls calls = m_log.Take();
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "OnDestroy forest_1_1") != calls.end());
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "OnDestroy gameplay") == calls.end());
}

TEST_F(SceneManagerTest, SynchronousLoadAlsoClosesAdditiveScenes) {
  Scenes().LoadScene("gameplay");
  // An additive request does not displace the pending gameplay load; both are carried out, giving
  // two scenes.
  Scenes().LoadScene("forest_1_1", LoadMode::Additive);
  Step(2);
  EXPECT_EQ(Scenes().SceneCount(), 2u);
  Scenes().LoadScene("title");
  Step();
  EXPECT_EQ(Scenes().SceneCount(), 1u);
  EXPECT_EQ(Scenes().SceneAt(0).Name(), "title");
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneActivatesTheFirstLeft) {
  Scenes().LoadScene("gameplay");
  Scenes().LoadScene("forest_1_1", LoadMode::Additive);
  Step(2);
  Scenes().UnloadScene(Scenes().ActiveScene());
  Step();
  EXPECT_EQ(Scenes().ActiveScene().Name(), "forest_1_1");
  // Name() returns a reference, so equal addresses prove that both are the same Scene and not just
  // scenes with equal names. The new object has therefore gone to the newly active scene.
  EXPECT_EQ(&SceneObject::Create("New").GetScene()->Name(), &Scenes().ActiveScene().Name());
}

// With four scenes the valid indexes are 0 to 3, so 4 and -1 test both sides of the range. A
// failed synchronous call returns false and an asynchronous one a null handle; the two frames that
// follow show that nothing was queued.
TEST_F(SceneManagerTest, UnknownScenesAreErrorsNamingTheBuildListAndLoadNothing) {
  LogCapture capture;
  EXPECT_FALSE(Scenes().LoadScene("nowhere"));
  EXPECT_FALSE(Scenes().LoadScene(4));
  EXPECT_FALSE(Scenes().LoadScene(-1, LoadMode::Additive));
  EXPECT_EQ(Scenes().LoadSceneAsync("nowhere"), nullptr);
  Step(2);
  EXPECT_TRUE(m_log.Entries().empty());
  EXPECT_EQ(capture.Texts(LogLevel::Error),
            (Calls{"LoadScene: no scene named 'nowhere' in data/build.json; nothing loaded",
                   "LoadScene: no scene with index 4 in data/build.json (4 scenes); nothing loaded",
                   "LoadScene: no scene with index -1 in data/build.json (4 scenes); nothing loaded",
                   "LoadSceneAsync: no scene named 'nowhere' in data/build.json; nothing loaded"}));
}

// The signal carries the unload-unused-resources setting: true by default for title, then false
// for gameplay after the setter. The additive forest_1_1 load gives no signal, so two values are
// seen for three loads.
TEST_F(SceneManagerTest, ANonAdditiveLoadAnnouncesItselfBeforeBuilding) {
  std::vector<bool> seen;
  Scenes().singleLoadStarting.Connect([&](bool unloadUnused) {
    seen.push_back(unloadUnused);
    m_log.Add("starting");
  });
  Scenes().LoadScene("title");
  Step();
  Scenes().SetUnloadUnusedResourcesOnLoad(false);
  Scenes().LoadScene("gameplay");
  Scenes().LoadScene("forest_1_1", LoadMode::Additive);
  Step();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(m_log.Entries()[0], "starting");
  EXPECT_EQ(m_log.Entries()[1], "build title 1");
}

/// Sets its flag when its memory goes, as an asset handle held by a component is let go.
class Holder final : public Component {
public:
  explicit Holder(bool& freed) : m_freed(freed) {}
  // Set in the destructor and not in OnDestroy, because the test is about when the memory goes,
  // which may be later than OnDestroy.
  ~Holder() override { m_freed = true; }

private:
  bool& m_freed;
};

TEST_F(SceneManagerTest, WhatTheOldObjectsHeldIsLetGoBeforeTheLoadAnnouncesItself) {
  bool freed = false;
  bool freedWhenAnnounced = false;
  SceneObject::Create("Old").AddComponent<Holder>(freed);
  // Copies the flag at the moment of the signal. Reading freed after Step would prove nothing
  // about the order, since the object is gone by then either way.
  Scenes().singleLoadStarting.Connect([&](bool) { freedWhenAnnounced = freed; });
  Scenes().LoadScene("title");
  Step();
  EXPECT_TRUE(freedWhenAnnounced) << "so unloading unused resources sees them unused";
}

class Marker final : public Component {};

TEST_F(SceneManagerTest, SceneWideSearchesGoByLoadOrderThenPersistentObjects) {
  // Made first, yet its Marker must come last in the result, because persistent objects are
  // searched after the loaded scenes.
  SceneObject& keeper = SceneObject::Create("Keeper");
  Marker& keep = keeper.AddComponent<Marker>();
  keeper.MarkPersistent();
  Scenes().LoadScene("gameplay");
  Scenes().LoadScene("forest_1_1", LoadMode::Additive);
  Step(2);
  SceneObject& inGameplay = *Scenes().FindObject("gameplay");
  SceneObject& inLevel = *Scenes().FindObject("forest_1_1");
  Marker& first = inGameplay.AddComponent<Marker>();
  Marker& disabled = SceneObject::Create("Deep", inLevel.FindChild("forest_1_1/child")).AddComponent<Marker>();
  disabled.SetEnabled(false);
  SceneObject& hidden = SceneObject::Create("Hidden");
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);

  EXPECT_EQ(Scenes().FindComponent<Marker>(), &first);
  EXPECT_EQ(Scenes().FindComponents<Marker>(), (std::vector<Marker*>{&first, &disabled, &keep}))
      << "disabled components are returned; inactive objects are skipped";
  EXPECT_EQ(Scenes().FindObject("Keeper"), &keeper);
  EXPECT_EQ(Scenes().FindObject("Hidden"), nullptr);
  // One Probe per loaded scene: the builder puts it on the root and gives the child none.
  EXPECT_EQ(Scenes().FindComponents<Probe>().size(), 2u);
}

TEST_F(SceneManagerTest, TagSearchFindsActiveObjectsOnly) {
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B", &a);
  SceneObject& c = SceneObject::Create("C");
  for (SceneObject* o : {&a, &b, &c}) o->SetTag("Npc");
  c.SetActive(false);
  EXPECT_EQ(Scenes().FindWithTag("Npc"), &a);
  EXPECT_EQ(Scenes().FindAllWithTag("Npc"), (std::vector<SceneObject*>{&a, &b}));
  EXPECT_EQ(Scenes().FindWithTag("Room"), nullptr);
}

TEST_F(SceneManagerTest, ComparingOrSearchingByAnUndeclaredTagWarnsOncePerTagAndEngine) {
  SceneObject& movement = SceneObject::Create("Movement");
  movement.SetTag("Quib");
  SceneObject::Create("Spore").SetTag("Sporre");
  SceneObject::Create("Spore").SetTag("Sporre");
  const auto warned = [](const char* tag) {
    return "tag \"" + std::string(tag) + "\" is not in the tags of data/project.json; it works, but add it there";
  };
  struct Case {
    const char* how;
    std::function<bool(std::string_view)> lookup;   // whether something carries the tag
    const char* misspelt;
  };
  // Warnings are limited to one per tag and engine, so each case has its own misspelling to stay
  // independent of the cases before it.
  const Case cases[] = {
      {"CompareTag", [&](std::string_view t) { return movement.CompareTag(t); }, "Qiub"},
      {"FindWithTag", [&](std::string_view t) { return Scenes().FindWithTag(t) != nullptr; }, "Sporre"},
      {"FindAllWithTag", [&](std::string_view t) { return !Scenes().FindAllWithTag(t).empty(); }, "Romo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    test::LogCapture log;
    // A declared tag and the default "Untagged" must stay silent, so the one warning expected
    // below comes from the misspelt tag alone.
    c.lookup("Quib");
    c.lookup("Untagged");
    const bool found = c.lookup(c.misspelt);
    // Two objects carry "Sporre", so its lookup succeeds although the tag is undeclared; nothing
    // carries "Qiub" or "Romo".
    EXPECT_EQ(found, std::string(c.misspelt) == "Sporre");   // an undeclared tag still works
    c.lookup(c.misspelt);
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{warned(c.misspelt)});
  }

  // The ones already reported stay quiet in this engine, and are reported again in the next.
  test::LogCapture log;
  movement.CompareTag("Qiub");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  {
    // While it lives, next is the engine that SceneObject::Create uses, and it has reported no
    // tags yet, so "Qiub" warns once more. The block ends it before the test does.
    Engine next;
    SceneObject::Create("Movement").CompareTag("Qiub");
  }
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{warned("Qiub")});
}

TEST_F(SceneManagerTest, NewObjectsGoToTheActiveScene) {
  Scenes().LoadScene("gameplay");
  Scenes().LoadScene("forest_1_1", LoadMode::Additive);
  Step(2);
  EXPECT_EQ(SceneObject::Create("Spawned").GetScene(), &Scenes().ActiveScene());
  // gameplay stays active after the additive load, so the first Spawned goes there; from here on
  // new objects go to forest_1_1.
  Scenes().SetActiveScene(*Scenes().FindScene("forest_1_1"));
  EXPECT_EQ(SceneObject::Create("Spawned").GetScene()->Name(), "forest_1_1");
}

TEST_F(SceneManagerTest, AMissingReaderOpensTheSceneEmptyWithAnError) {
  LogCapture capture;
  Scenes().SetBuilder(nullptr);
  Scenes().LoadScene("title");
  Step(2);
  EXPECT_EQ(Scenes().ActiveScene().Name(), "title");
  EXPECT_EQ(Scenes().ActiveScene().RootCount(), 0u);
  EXPECT_TRUE(capture.Has(LogLevel::Error, "LoadScene: no scene reader is registered; scene 'title' opens empty"));
}

/// Makes an object from OnDestroy, the way a facade creates its implementation on first use.
class MakesOnDestroy final : public Component {
public:
  explicit MakesOnDestroy(bool persistent) : m_persistent(persistent) {}
  void OnDestroy() override {
    // Runs while the scene is being torn down. Left alone, the new object is destroyed with that
    // scene; marking it persistent takes it out in time.
    SceneObject& made = SceneObject::Create(m_persistent ? "KeptFacade" : "LateFacade");
    if (m_persistent) made.MarkPersistent();
  }

private:
  bool m_persistent;
};

TEST_F(SceneManagerTest, ObjectsMadeWhileASceneIsDestroyedGoWithItUnlessKept) {
  SceneObject::Create("A").AddComponent<MakesOnDestroy>(false);
  SceneObject::Create("B").AddComponent<MakesOnDestroy>(true);
  Scenes().LoadScene("title");
  Step(2);
  EXPECT_EQ(Scenes().FindObject("LateFacade"), nullptr);
  ASSERT_NE(Scenes().FindObject("KeptFacade"), nullptr);
  EXPECT_TRUE(Scenes().FindObject("KeptFacade")->IsPersistent());
  // A, B and LateFacade must all be gone: any one of them left over would make the count 4.
  EXPECT_EQ(m_engine.ObjectCount(), 3u) << "the title root, its child and the kept facade";
}

TEST_F(SceneManagerTest, ARootMarkedPersistentWhileBuildingWakesWithItsScene) {
  // This reader logs nothing, so the log stays empty until the object wakes. Marking it persistent
  // while still asleep must not cost it its Awake, which comes before the "loaded" entry.
  Scenes().SetBuilder([this](Scene& scene, const std::string&, int) {
    SceneObject& kept = m_engine.CreateObjectAsleep("Services", nullptr, &scene);
    kept.AddComponent<Probe>(m_log, "Services");
    kept.MarkPersistent();
    return true;
  });
  Scenes().LoadScene("init");
  Step();
  EXPECT_TRUE(m_log.Take().empty());
  Step();
  EXPECT_EQ(m_log.Take(), (Calls{"Awake Services", "OnEnable Services", "loaded init 0 single", "Start Services",
                                 "Update Services", "LateUpdate Services"}));
  Scenes().LoadScene("title");
  Step(2);
  EXPECT_NE(Scenes().FindObject("Services"), nullptr);
}

struct BuildListCase {
  const char* name;
  const char* text;        // nullptr: no file
  // The list expected afterwards. A failed read clears the names held before: the two from the
  // valid case do not survive the missing file.
  std::vector<std::string> scenes;
  std::string error;       // after "<path>: "
};

TEST_F(SceneManagerTest, BuildListFileErrorsNameTheFileAndKey) {
  const BuildListCase cases[] = {
      {"valid", R"({"scenes": ["init", "title"]})", {"init", "title"}, ""},
      {"missing file", nullptr, {}, "cannot read the build list; no scenes can be loaded"},
      {"broken JSON", R"({"scenes": [)", {}, "not valid JSON; no scenes can be loaded"},
      {"no list", R"({"scene": []})", {}, "scenes: expected a list of scene names"},
      {"a number in the list", R"({"scenes": ["init", 3]})", {}, "scenes[1]: expected a scene name, got 3"},
  };
  const std::filesystem::path dir = std::filesystem::path(std::getenv("QUIB_DATA_DIR")) / "build_lists";
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const BuildListCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / ("build" + std::to_string(n++) + ".json");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // LoadBuildList reads the file.
    if (c.text != nullptr) std::ofstream(file) << c.text;
    LogCapture capture;
    EXPECT_EQ(Scenes().LoadBuildList(file), c.error.empty());
    EXPECT_EQ(Scenes().BuildList(), c.scenes);
    if (!c.error.empty()) {
      EXPECT_EQ(capture.Texts(LogLevel::Error), (Calls{file.string() + ": " + c.error}));
    }
  }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(SceneManagerTest, PreferencesAreWrittenAtEveryNonAdditiveLoadOnly) {
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QUIB_DATA_DIR")) / "scene_prefs";
  // A prefs.json left by an earlier run would make the check after the additive load fail.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Preferences& prefs = m_engine.Service<Preferences>();
  prefs.Open(folder);
  prefs.SetInt("volume", 7);
  Step();

  EXPECT_TRUE(Scenes().LoadScene("title", LoadMode::Additive));
  Step();
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json")) << "an additive load is not a scene change";

  EXPECT_TRUE(Scenes().LoadScene("gameplay"));
  Step();
  // A second Preferences object has to read the file, so getting 7 instead of the default 0 shows
  // that the gameplay load wrote it.
  Preferences reread;
  reread.Open(folder);
  EXPECT_EQ(reread.GetInt("volume", 0), 7);
}

}  // namespace
}  // namespace engine::test
