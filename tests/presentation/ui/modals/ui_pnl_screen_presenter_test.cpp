// The panel screen presenter: bringing its panel in, the loading indicator around its model's load,
// and releasing its view when the panel has been dismissed.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "framework/mvp/mb_view.h"
#include "presentation/ui/ui_pnl_screen_presenter.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;

// The indicator, panel manager, model and screen all write to this one log, so a test can compare
// the order of calls across them.
engine::test::CallLog* g_calls = nullptr;

struct RecordingIndicator final : LoadingIndicatorSpi {
  void StartService() override {}
  void StopService() override {}
  void ShowLoadingIndicator(bool show) override { g_calls->Add(show ? "indicator on" : "indicator off"); }
};

// Runs no transitions of its own. A dismissal ends only when a test raises the event, which keeps
// the timing in the test's hands.
class FakePnlBackend final : public UIPnl {
public:
  // transform() dereferences this, so it must be set first; FakePnl::pnl() does so whenever it
  // hands the back-end out.
  engine::Transform* owner = nullptr;
  UIPnlEvent& DismissCompleted() override { return m_dismissCompleted; }
  UIPnlEvent& BringInCompleted() override { return m_bringInCompleted; }
  engine::Transform& transform() override { return *owner; }
  TransitionPtr PrepareTransition(const PanelTransition&, OnTransitionFrameDelegate) override { return nullptr; }
  void StartTransition(const PanelTransition&) override {}
  void BringInImmediate() override {}
  void DismissImmediate() override {}

private:
  UIPnlEvent m_dismissCompleted{"DismissCompleted"};
  UIPnlEvent m_bringInCompleted{"BringInCompleted"};
};

class FakePnl final : public OvUIPnl {
public:
  UIPnl& pnl() override {
    m_backend.owner = &GetTransform();
    return m_backend;
  }
  // Plays the end of a dismissal to whoever has subscribed, without going through the panel
  // manager.
  void RaiseDismissed() { m_backend.DismissCompleted().Invoke(*this); }

private:
  FakePnlBackend m_backend;
};

// The animated and the immediate way in are logged under different texts, so a test can tell which
// one the screen chose.
class FakePnlMgrBackend final : public UIPnlMgr {
public:
  void BringIn(UIPnl&) override { g_calls->Add("bring in"); }
  void BringInImmediate(UIPnl&) override { g_calls->Add("bring in at once"); }
  void Dismiss(UIPnl&) override {}
  void DismissImmediate(UIPnl&) override {}
};

class FakePnlMgr final : public OvUIPnlMgr {
public:
  UIPnlMgr& uipanelmgr() override { return m_backend; }

private:
  FakePnlMgrBackend m_backend;
};

class FakeModel final : public MBLoadableModel {
protected:
  // Only records the call, so the load stays pending until the test calls LoadSuccess or LoadFail.
  // That gap is what makes the indicator's "on" state observable.
  void DoLoad() override { g_calls->Add("load"); }
  void DoUnload() override {}
};

class Screen final : public UIPnlScreenPresenter<MBLoadableModel, EmptyView> {
public:
  // Read through panelAnimatesIn(), so it has to be set before GoWith to affect how the panel
  // comes in.
  bool animates = true;
  bool HasPlace(const PlacePtr&) override { return false; }
  PlacePtr currentPlace() const override { return nullptr; }

protected:
  bool panelAnimatesIn() const override { return animates; }
  void ScreenGoLoaded() override { g_calls->Add("screen loaded"); }
};

class UIPnlScreenPresenterTest : public engine::test::EngineTest {
protected:
  // The view and the panel are added to the screen's own object before the screen itself, while
  // the panel manager and the model live on separate objects. The recording indicator is installed
  // through a static call, so it is set afresh for each test.
  UIPnlScreenPresenterTest() {
    g_calls = &m_log;
    LoadingIndicator::SetImpl(std::make_shared<RecordingIndicator>());
    SceneObject& object = SceneObject::Create("Screen");
    object.AddComponent<EmptyView>();
    m_panel = &object.AddComponent<FakePnl>();
    m_screen = &object.AddComponent<Screen>();
    m_screen->SetPanelManager(&SceneObject::Create("Panels").AddComponent<FakePnlMgr>());
    m_model = &SceneObject::Create("Model").AddComponent<FakeModel>();
  }

  FakePnl* m_panel = nullptr;
  Screen* m_screen = nullptr;
  FakeModel* m_model = nullptr;
};

TEST_F(UIPnlScreenPresenterTest, GoShowsTheIndicatorOnlyWhileTheModelLoads) {
  enum class Outcome { AlreadyLoaded, NoModel, Succeeds, Fails };
  // atGo lists the calls expected during GoWith, and afterLoad those made once the pending load
  // ends. For a model that is already loaded, or for none, the second list is empty because
  // everything happens at once.
  struct Case { const char* what; Outcome outcome; std::vector<std::string> atGo, afterLoad; };
  const Case cases[] = {
      {"a loaded model", Outcome::AlreadyLoaded, {"bring in", "indicator off", "screen loaded"}, {}},
      {"no loadable model", Outcome::NoModel, {"bring in", "indicator off", "screen loaded"}, {}},
      {"a load that succeeds", Outcome::Succeeds, {"bring in", "indicator on", "load"},
       {"indicator off", "screen loaded"}},
      {"a load that fails", Outcome::Fails, {"bring in", "indicator on", "load"}, {"indicator off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::test::LogCapture log;
    // The model is shared by the cases, so a load left over from the previous one is undone first.
    m_model->Unload();
    if (c.outcome == Outcome::AlreadyLoaded) {
      m_model->Load();
      m_model->LoadSuccess();
    }
    // Discards the "load" entry made while preparing an already loaded model, which is not the
    // screen's doing.
    m_log.Clear();
    m_screen->GoWith(c.outcome == Outcome::NoModel ? engine::Ref<MBLoadableModel>()
                                                   : engine::Ref<MBLoadableModel>(m_model));
    // Take also empties the log, so the second comparison sees only what the end of the load
    // caused.
    EXPECT_EQ(m_log.Take(), c.atGo);
    if (c.outcome == Outcome::Succeeds) m_model->LoadSuccess();
    if (c.outcome == Outcome::Fails) m_model->LoadFail(ErrorType::NETWORK, "server down");
    EXPECT_EQ(m_log.Take(), c.afterLoad);
    // The message must appear in the failing case and in no other. That case also turns the
    // indicator off without reporting the screen as loaded.
    EXPECT_EQ(log.HasContaining(engine::LogLevel::Info, "Screen::OnModelLoadFail: errortype=NETWORK, error=server down"),
              c.outcome == Outcome::Fails);
    // Detaches the screen from the model, so unloading and reloading it for the next case does not
    // reach a screen still bound.
    m_screen->Unbind();
  }
}

// The load is still pending when the screen is unbound, so its late success must neither touch the
// indicator nor report the screen as loaded.
TEST_F(UIPnlScreenPresenterTest, AnUnboundScreenNoLongerHearsItsModel) {
  m_screen->GoWith(engine::Ref<MBLoadableModel>(m_model));
  m_screen->Unbind();
  m_log.Clear();
  m_model->LoadSuccess();
  EXPECT_TRUE(m_log.Entries().empty());
}

TEST_F(UIPnlScreenPresenterTest, APanelBroughtInAtOnceAndItsDismissalReleasesTheView) {
  m_screen->animates = false;
  m_model->Load();
  m_model->LoadSuccess();
  m_log.Clear();
  m_screen->GoWith(engine::Ref<MBLoadableModel>(m_model));
  EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"bring in at once", "indicator off", "screen loaded"}));
  ASSERT_TRUE(m_screen->HasView());
  m_panel->RaiseDismissed();
  EXPECT_FALSE(m_screen->HasView());
  // The first dismissal released the view and ended the subscription, so the screen has to go
  // again before it can hear another one.
  m_screen->Go();  // subscribes again, once
  m_panel->RaiseDismissed();
  // Raised a second time with the handler already gone. The count of zero confirms that the first
  // of the two removed it and that Go had not added it twice.
  m_panel->RaiseDismissed();
  EXPECT_EQ(m_panel->DismissCompleted().Count(), 0u);
}

}  // namespace
}  // namespace game
