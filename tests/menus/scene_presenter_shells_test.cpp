// The front end's scene presenters as far as the place flow needs them: which of them take control from
// the app controller, and that each boots first when its scene was opened before the start.
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/texture_widget.h"
#include "framework/places/app_controller.h"
#include "framework/places/place_history.h"
#include "framework/startup/app_startup.h"
#include "menus/cinema/cinema_scene_presenter.h"
#include "menus/cinema/cinema_scene_view.h"
#include "menus/map/map_scene_presenter.h"
#include "menus/title/title_scene_presenter.h"
#include "menus/title/title_scene_view.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;
/// What the cases read of a presenter, whatever its model and view.
struct Shell {
  MBPresenter* presenter = nullptr;
  PlaceController* controller = nullptr;
  bool (*initBegan)(MBPresenter&) = nullptr;

  bool isBound() const { return presenter->isBound(); }
  PlacePtr currentPlace() const { return controller->currentPlace(); }
  bool sceneInitBegan() const { return initBegan(*presenter); }
};

template <class P, class V>
Shell Add(SceneObject& o) {
  V& view = o.AddComponent<V>();
  if constexpr (std::is_same_v<V, CinemaSceneView>) {
    // A slideshow of one card, so that it is still showing three frames on.
    view.m_cinemaCards.emplace_back(SceneObject::Create("Card").AddComponent<engine::ui::TextureWidget>());
  }
  P& p = o.AddComponent<P>();
  return Shell{&p, &p, [](MBPresenter& m) { return static_cast<P&>(m).sceneInitBegan(); }};
}

struct ShellCase {
  const char* objectName;
  Shell (*add)(SceneObject&);
  bool takesControl;
  int warnings;   // the title without its music says so
};

const ShellCase SHELLS[] = {
    {"TitleScene", &Add<TitleScenePresenter, TitleSceneView>, true, 1},
    {"CinemaScene", &Add<CinemaScenePresenter, CinemaSceneView>, true, 0},
    {"MapScene", &Add<MapScenePresenter, MapSceneView>, false, 0},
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

  /// An object named `c.objectName` with the case's view and presenter, woken at once.
  Shell Make(const ShellCase& c) { return c.add(SceneObject::Create(c.objectName)); }

  engine::Engine m_engine;
  std::vector<std::string> m_loaded;
};

TEST(SceneShells, AfterTheStartOnlyTheTitleAndCinemaTakeControl) {
  for (const ShellCase& c : SHELLS) {
    SCOPED_TRACE(c.objectName);
    engine::test::LogCapture logs;
    ShellRun run;
    AppStartup::SetAppStarted(true);
    Shell presenter = run.Make(c);
    engine::test::StepFrames(run.m_engine, 3);

    auto* impl = dynamic_cast<DefaultAppControllerImpl*>(AppController::Existing());
    PlaceController* active = impl != nullptr ? impl->activeController() : nullptr;
    EXPECT_EQ(active == presenter.controller, c.takesControl);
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
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), c.warnings);
  }
}

TEST(SceneShells, BeforeTheStartEachBootsFirstAndDoesNothingElse) {
  for (const ShellCase& c : SHELLS) {
    SCOPED_TRACE(c.objectName);
    engine::test::LogCapture logs;
    ShellRun run;
    Shell presenter = run.Make(c);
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
