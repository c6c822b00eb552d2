/*
 * Checks how a presenter for several places passes each place to the sub-presenter that owns its
 * name, and how the app controller forwards pauses and logs player messages. The sub-presenters
 * write their bind, unbind and go calls to one shared call log, and the tests take the lines from
 * it after a change, so both the calls and their order are compared. Sub-presenters are created
 * before the hub, which picks one for its default place as soon as it takes control in the first
 * frame.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "framework/mvp/mb_view.h"
#include "framework/places/app_controller.h"
#include "framework/places/place_history.h"
#include "framework/scenes/multiplace_scene_presenter.h"
#include "framework/startup/app_startup.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Entries = std::vector<std::string>;

/// A sub-presenter owning one place name.
class SubPresenter final : public MBPresenter, public PlaceController {
public:
  // Set by Sub() right after creation. The callbacks use it without a check, so a sub-presenter
  // made any other way must be given a log before its first frame.
  engine::test::CallLog* log = nullptr;
  std::string owned;
  bool GoToPlace(PlacePtr) override { return true; }
  // A null place is owned by nobody.
  bool HasPlace(const PlacePtr& place) override { return place && place->placeName() == owned; }
  PlacePtr currentPlace() const override { return std::make_shared<IndexedScenePlace>(owned, 1); }
  Presenter& AsPresenter() override { return *this; }
  void Go() override { log->Add(owned + " go"); }

protected:
  void DoBind() override { log->Add(owned + " bind"); }
  void DoUnbind() override { log->Add(owned + " unbind"); }
};

class Hub final : public MultiplaceScenePresenter<NoModel, EmptyView> {
public:
  using MultiplaceScenePresenter::ChangePlace;
};

class MultiplaceTest : public engine::test::EngineTest {
protected:
  MultiplaceTest() { AppStartup::SetAppStarted(true); }
  SubPresenter& Sub(const char* owned) {
    auto& s = engine::SceneObject::Create(owned).AddComponent<SubPresenter>();
    s.log = &m_log;
    s.owned = owned;
    return s;
  }
};

TEST_F(MultiplaceTest, EachPlaceGoesToItsSubPresenterAndTheDefaultCatchesTheRest) {
  engine::test::LogCapture logs;
  Sub("shop");
  Sub("hub");   // the default place is named after the hub's object
  engine::SceneObject& o = engine::SceneObject::Create("Hub");
  o.AddComponent<EmptyView>();
  Hub& hub = o.AddComponent<Hub>();
  Step();   // takes control: no pending place, so Go() goes to the default place
  // Only the default's owner is bound; the shop stays untouched until its place is asked for.
  EXPECT_EQ(m_log.Take(), (Entries{"hub bind", "hub go"}));

  // The old sub-presenter is unbound before the new one is bound, and the new one goes only after
  // its bind.
  EXPECT_TRUE(hub.ChangePlace(std::make_shared<IndexedScenePlace>("shop", 1), true));
  EXPECT_EQ(m_log.Take(), (Entries{"hub unbind", "shop bind", "shop go"}));
  EXPECT_EQ(PlaceHistory::history().size(), 1u);   // the place it left
  // Nobody owns "attic", so the hub falls back to the default place without a warning.
  EXPECT_TRUE(hub.ChangePlace(std::make_shared<IndexedScenePlace>("attic", 1), false));
  EXPECT_EQ(m_log.Take(), (Entries{"shop unbind", "hub bind", "hub go"}));
  // The answer comes from the active sub-presenter, so it names the place really shown and not the
  // "attic" that was requested.
  EXPECT_EQ(hub.currentPlace()->placeName(), "hub");
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(MultiplaceTest, WithNoSubPresenterAtAllItWarnsAndRefuses) {
  engine::test::LogCapture logs;
  engine::SceneObject& o = engine::SceneObject::Create("Lonely");
  o.AddComponent<EmptyView>();
  Hub& hub = o.AddComponent<Hub>();
  // With no owner for "shop" and none for the default place either, the change is refused. The
  // default's name is the object's name in lower case: "Lonely" gives "lonely".
  EXPECT_FALSE(hub.ChangePlace(std::make_shared<IndexedScenePlace>("shop", 1), true));
  // The engine's first scene is in no build list, hence index -1; the text has no closing quote.
  EXPECT_TRUE(logs.Has(engine::LogLevel::Warning,
                       "No Presenter for place 'Place(shop, 1)' or for default place 'Place(lonely, -1)"));
}

TEST_F(MultiplaceTest, TheAppControllerPassesPausesAndLogsPlayerMessages) {
  engine::test::LogCapture logs;
  std::vector<bool> heard;
  // Declared after the vector it writes to, so the connection is cut before the vector is
  // destroyed.
  engine::ScopedConnection c = AppController::ApplicationPause().Connect([&heard](bool p) { heard.push_back(p); });
  m_engine.SendAppPause(true);
  m_engine.SendAppPause(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // The cast holds only while the default implementation is installed, as it is here.
  auto& impl = static_cast<DefaultAppControllerImpl&>(AppController::impl());
  impl.OnEnginePlayerMessage("resume");
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "[0] DefaultAppControllerImpl::OnEnginePlayerMessage(): 'resume'"));
  EXPECT_EQ(AppController::loadProgress(), 0.0f);
}

}  // namespace
}  // namespace game
