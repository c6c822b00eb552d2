// The front end's scene presenters as far as the place flow needs them: which of them take control from
// the app controller, and that each boots first when its scene was opened before the start.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/places/app_controller.h"
#include "framework/places/place_history.h"
#include "framework/startup/app_startup.h"
#include "menus/cinema/cinema_scene_presenter.h"
#include "menus/map/map_scene_presenter.h"
#include "menus/title/title_scene_presenter.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;
using Shell = ScenePresenter<NoModel, EmptyView>;

struct ShellCase {
  const char* objectName;
  Shell& (*add)(SceneObject&);
  bool takesControl;
};

const ShellCase SHELLS[] = {
    {"TitleScene", [](SceneObject& o) -> Shell& { return o.AddComponent<TitleScenePresenter>(); }, true},
    {"CinemaScene", [](SceneObject& o) -> Shell& { return o.AddComponent<CinemaScenePresenter>(); }, true},
    {"MapScene", [](SceneObject& o) -> Shell& { return o.AddComponent<MapScenePresenter>(); }, false},
};

/// A fresh engine per case (no app controller, no history) over a build list of empty scenes; it records
/// which scenes were loaded.
class ShellRun {
public:
  ShellRun() {
    m_engine.Scenes().SetBuildList({"init", "title", "cinema", "gameplay", "end", "map", "cinema_end"});
    m_engine.Scenes().SetBuilder([this](engine::Scene&, const std::string& name, int) {
      m_loaded.push_back(name);
      return true;
    });
  }

  /// An object named `c.objectName` with an EmptyView and the case's presenter, woken at once.
  Shell& Make(const ShellCase& c) {
    SceneObject& o = SceneObject::Create(c.objectName);
    o.AddComponent<EmptyView>();
    return c.add(o);
  }

  engine::Engine m_engine;
  std::vector<std::string> m_loaded;
};

TEST(SceneShells, AfterTheStartOnlyTheTitleAndCinemaTakeControl) {
  for (const ShellCase& c : SHELLS) {
    SCOPED_TRACE(c.objectName);
    engine::test::LogCapture logs;
    ShellRun run;
    AppStartup::SetAppStarted(true);
    Shell& presenter = run.Make(c);
    engine::test::StepFrames(run.m_engine, 3);

    auto* impl = dynamic_cast<DefaultAppControllerImpl*>(AppController::Existing());
    PlaceController* active = impl != nullptr ? impl->activeController() : nullptr;
    EXPECT_EQ(active == &presenter, c.takesControl);
    EXPECT_EQ(presenter.isBound(), c.takesControl);
    if (c.takesControl) {
      ASSERT_NE(presenter.currentPlace(), nullptr);
      EXPECT_EQ(presenter.currentPlace()->placeName(), LowerAscii(c.objectName));   // its own place, by Go
      EXPECT_EQ(PlaceHistory::history().size(), 1u);
    } else {
      EXPECT_EQ(active, nullptr);
      EXPECT_EQ(presenter.currentPlace(), nullptr);
    }
    EXPECT_TRUE(run.m_loaded.empty());   // no boot
    EXPECT_EQ(logs.Count(engine::LogLevel::Error) + logs.Count(engine::LogLevel::Warning), 0);
  }
}

TEST(SceneShells, BeforeTheStartEachBootsFirstAndDoesNothingElse) {
  for (const ShellCase& c : SHELLS) {
    SCOPED_TRACE(c.objectName);
    engine::test::LogCapture logs;
    ShellRun run;
    Shell& presenter = run.Make(c);
    SceneObject::Create("AutoLoadInit").AddComponent<AutoLoadInit>();   // as in every place scene
    EXPECT_FALSE(presenter.isBound());
    EXPECT_FALSE(presenter.sceneInitBegan());
    engine::test::StepFrames(run.m_engine, 1);   // the boot scene replaces this one at the end of the frame

    EXPECT_EQ(run.m_loaded, (std::vector<std::string>{"init"}));
    EXPECT_EQ(AppController::Existing(), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error) + logs.Count(engine::LogLevel::Warning), 0);   // one request
  }
}

}  // namespace
}  // namespace game
