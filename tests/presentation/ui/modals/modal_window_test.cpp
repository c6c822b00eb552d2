// Modal windows: the manager's queue, the blocked screen, the window presenter's open and close, and
// where a window is placed in depth. Buttons and the overlay come from templates through the view's
// placements, as in a scene.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "presentation/ui/modals/default_modal_window_presenter.h"
#include "presentation/ui/modals/modal_window_mgr.h"
#include "presentation/ui/modals/modal_window_mgr_view.h"
#include "presentation/ui/modals/simple_modal_window_mgr_model.h"
#include "presentation/ui/modals/simple_modal_window_view.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;

/// The full-screen blocking button: starts disabled, with a depth the test chooses.
class BlockerBtn final : public OvUIBtn {
public:
  // Lists both depths for reflection so that a button copied from the template carries them. The
  // depth test relies on this: it sets them on the template and measures where the window ends up.
  void Fields(engine::FieldSink& f) {
    f.Add("m_centerZ", m_centerZ);
    f.Add("m_extentZ", m_extentZ);
  }
  UIBtn& button() override {
    // A null owner marks the first call. The disabled state is set only then; setting it on each
    // call would undo an enable made by the manager as soon as the button was read again.
    if (m_backend.owner == nullptr) {
      m_backend.owner = &GetTransform();
      m_backend.enabled = false;
    }
    return m_backend;
  }
  engine::Bounds bounds() override {
    // The second argument is the full size, so the half-depth is doubled: an extent of 1 gives a
    // box 2 deep.
    return engine::Bounds(engine::Vec3{0, 0, m_centerZ}, engine::Vec3{10, 10, 2 * m_extentZ});
  }
  float m_centerZ = 0.0f;
  float m_extentZ = 0.0f;

private:
  test::StubBtn m_backend;
};

/// The dimming overlay's back-end: a sprite that starts hidden.
class DimmerSprite final : public UISprite {
public:
  // Must be set before transform() is called, which dereferences it; Dimmer::sprite() does so each
  // time it hands the sprite out.
  engine::Transform* owner = nullptr;
  // Starts true, so the overlay counts as dimming only after something has called Hide(false).
  bool hidden = true;
  void DoAnim(int) override {}
  void PlayAnim(int) override {}
  engine::Vec3 topLeft() override { return {}; }
  engine::Vec3 bottomLeft() override { return {}; }
  engine::Vec3 topRight() override { return {}; }
  engine::Vec3 bottomRight() override { return {}; }
  UIEvent& ValueUpdated() override { return m_valueUpdated; }
  std::string curStateLabel() override { return ""; }
  int numStates() override { return 0; }
  std::string GetStateLabel(int) override { return ""; }
  void SetStateLabel(int, std::string_view) override {}
  void SetToggleState(int, bool) override {}
  int curStateNum() override { return 0; }
  bool controlEnabled() override { return false; }
  void SetControlEnabled(bool) override {}
  engine::Transform& transform() override { return *owner; }
  bool isHidden() override { return hidden; }
  void Hide(bool tf) override { hidden = tf; }
  engine::Color tintColor() override { return {}; }
  void SetTintColor(engine::Color) override {}
  void SetSize(float, float) override {}
  float width() override { return 0; }
  float height() override { return 0; }
  void SetClippingRect(Rect3D) override {}
  void Unclip() override {}
  void Init() override {}

private:
  UIEvent m_valueUpdated{"ValueUpdated"};
};

// Refreshing the owner on each read is harmless here because, unlike in BlockerBtn, no other state
// is reset with it.
class Dimmer final : public OvUISprite {
public:
  UISprite& sprite() override {
    m_backend.owner = &GetTransform();
    return m_backend;
  }

private:
  DimmerSprite m_backend;
};

// Lets presenters, which hold no reference to the fixture, write to its log. The fixture
// constructor points it at the current test's log before any presenter exists.
engine::test::CallLog* g_calls = nullptr;

// Records each stage of a window's life with its object's name, so one log shows how the stages of
// several windows interleave. Both routines finish without waiting, so the transitions add no
// frames of their own.
class AlertPresenter final : public DefaultModalWindowPresenter<NoModel, SimpleModalWindowView> {
public:
  engine::Routine BringIn() override {
    g_calls->Add("bring in " + Object().Name());
    co_return;
  }
  engine::Routine Dismiss() override {
    g_calls->Add("dismiss " + Object().Name());
    co_return;
  }

protected:
  // MakeWindow puts the view on a child of the presenter's object, so the presenter has to look
  // for it there.
  bool ViewIsChildComponent() const override { return true; }
  void DoClose() override { g_calls->Add("closed " + Object().Name()); }
};

class ModalWindowTest : public engine::test::EngineTest {
protected:
  // Builds the scene from the inside out: templates, then placements, then the manager's view,
  // then the manager. GoWith comes last, when all that the manager needs to block the screen is in
  // place.
  ModalWindowTest() {
    g_calls = &m_log;
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    registry.AddComponent<BlockerBtn>("BlockerBtn");
    registry.AddComponent<Dimmer>("Dimmer");

    SceneObject& templates = SceneObject::Create("Templates");
    // The inactive parent keeps the templates themselves out of play; what the tests observe are
    // the objects the placements make from them.
    templates.SetActive(false);
    m_blockerTemplate = &SceneObject::Create("Blocker", &templates).AddComponent<BlockerBtn>();
    Dimmer& dimmer = SceneObject::Create("Dimmer", &templates).AddComponent<Dimmer>();

    SceneObject& mgr = SceneObject::Create("Windows");
    m_overlay = &mgr.AddComponent<OvUISpritePlacement>();
    m_overlay->SetTemplate(&dimmer);
    m_blocker = &mgr.AddComponent<OvUIBtnPlacement>();
    m_blocker->SetTemplate(m_blockerTemplate);
    mgr.AddComponent<ModalWindowMgrView>().SetPlacements(m_overlay, m_blocker);
    m_mgr = &mgr.AddComponent<ModalWindowMgr>();
    m_model = std::make_shared<SimpleModalWindowMgrModel>();
    m_mgr->GoWith(m_model);
  }

  /// A window presenter with its view (two buttons) on a child object.
  AlertPresenter& MakeWindow(const std::string& name) {
    SceneObject& object = SceneObject::Create(name);
    AlertPresenter& presenter = object.AddComponent<AlertPresenter>();
    // This is the same model the manager was given, so a presenter's open and close requests show
    // up in the queue that m_mgr reports.
    presenter.SetWindowMgr(m_model);
    SceneObject& viewObject = SceneObject::Create(name + " view", &object);
    auto& confirm = SceneObject::Create("confirm", &viewObject).AddComponent<test::StubOvBtn>();
    auto& cancel = SceneObject::Create("cancel", &viewObject).AddComponent<test::StubOvBtn>();
    viewObject.AddComponent<SimpleModalWindowView>().SetWidgets(&confirm, &cancel, nullptr, nullptr);
    return presenter;
  }
  // Dereferences the presenter's view, so it must not be called after that view has been
  // destroyed. Tests that destroy a view do not ask for it again.
  SimpleModalWindowView& ViewOf(AlertPresenter& p) { return *p.GetView(); }
  bool Shown(AlertPresenter& p) { return ViewOf(p).Object().ActiveSelf(); }
  std::int32_t IdOf(AlertPresenter& p) { return ViewOf(p).instanceId(); }
  // The blocking button exists only while the screen is blocked, so its existence is the test.
  bool Blocked() { return m_blocker->objectExists(); }
  // Existence is checked first so that ManagedObject is asked only when there is one. An existing
  // overlay may still be hidden, and then it does not dim.
  bool Dimmed() { return m_overlay->objectExists() && !m_overlay->ManagedObject()->isHidden(); }

  BlockerBtn* m_blockerTemplate = nullptr;
  OvUISpritePlacement* m_overlay = nullptr;
  OvUIBtnPlacement* m_blocker = nullptr;
  ModalWindowMgr* m_mgr = nullptr;
  std::shared_ptr<SimpleModalWindowMgrModel> m_model;
};

TEST_F(ModalWindowTest, WindowsOpenOneAtATimeOverABlockedScreen) {
  AlertPresenter& a = MakeWindow("A");
  AlertPresenter& b = MakeWindow("B");
  EXPECT_FALSE(Blocked());
  a.Open();
  b.Open();
  EXPECT_TRUE(Shown(a));
  EXPECT_FALSE(Shown(b));
  // The open window stays in the queue as its head, and those waiting follow in the order they
  // asked.
  EXPECT_EQ(m_mgr->QueuedIds(), (std::vector<std::int32_t>{IdOf(a), IdOf(b)}));
  EXPECT_TRUE(Blocked());
  EXPECT_TRUE(m_blocker->ManagedObject()->controlEnabled());
  EXPECT_TRUE(Dimmed());
  // B has asked to open but is still waiting, so nothing is logged for it yet.
  EXPECT_EQ(m_log.Take(), std::vector<std::string>{"bring in A"});

  a.Close();
  Step();
  EXPECT_TRUE(Shown(b));
  EXPECT_EQ(m_mgr->QueuedIds(), std::vector<std::int32_t>{IdOf(b)});
  EXPECT_TRUE(Blocked());
  // The order matters: A leaves the queue and B is brought in before A's dismissal runs, so the
  // screen stays blocked across the change.
  EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"bring in B", "dismiss A", "closed A"}));

  b.Close();
  Step();
  EXPECT_FALSE(m_mgr->AnyActive());
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(m_overlay->objectExists());
}

TEST_F(ModalWindowTest, ClosingAWaitingWindowRemovesOnlyThatWindow) {
  AlertPresenter& a = MakeWindow("A");
  AlertPresenter& b = MakeWindow("B");
  a.Open();
  b.Open();
  // Taken before Close, so the later request does not depend on the presenter still holding its
  // view.
  SimpleModalWindowView* bView = &ViewOf(b);
  b.Close();
  Step();
  EXPECT_EQ(m_mgr->QueuedIds(), std::vector<std::int32_t>{IdOf(a)});
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Blocked());
  m_model->CloseWindow(bView);  // no longer queued: changes nothing
  EXPECT_EQ(m_mgr->QueuedIds(), std::vector<std::int32_t>{IdOf(a)});
  EXPECT_TRUE(Blocked());
  a.Close();
  Step();
  EXPECT_FALSE(Blocked());
}

// Repeats the request for both the open window and the waiting one. Neither may be queued twice,
// and the open one must not be brought in again.
TEST_F(ModalWindowTest, OpeningAQueuedWindowChangesNothing) {
  AlertPresenter& a = MakeWindow("A");
  AlertPresenter& b = MakeWindow("B");
  a.Open();
  b.Open();
  // Drops the "bring in A" entry from the setup, so an empty log at the end means that the
  // repeated requests started nothing.
  m_log.Clear();
  m_model->OpenWindow(&ViewOf(a));
  m_model->OpenWindow(&ViewOf(b));
  EXPECT_EQ(m_mgr->QueuedIds(), (std::vector<std::int32_t>{IdOf(a), IdOf(b)}));
  EXPECT_TRUE(Shown(a));
  EXPECT_FALSE(Shown(b));
  EXPECT_TRUE(m_log.Entries().empty());
}

TEST_F(ModalWindowTest, OpenFlagsChooseWhatBlocksTheScreen) {
  // Form 0 uses the overload without flags. The other forms pass flags, the first blocking the
  // screen and the second dimming it: form 1 passes true and false, form 2 passes false twice.
  struct Case { const char* what; int form; bool blocked; bool dimmed; };
  const Case cases[] = {
      {"default: blocked and dimmed", 0, true, true},
      {"blocked, not dimmed", 1, true, false},
      {"nothing blocked", 2, false, false},
  };
  AlertPresenter& a = MakeWindow("A");
  // The loop below talks to the model directly and skips a.Open(), so the link between view and
  // presenter has to be made beforehand.
  a.Reset();  // the view knows its presenter
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimpleModalWindowView* view = &ViewOf(a);
    if (c.form == 0) m_model->OpenWindow(view);
    else m_model->OpenWindow(view, c.form == 1, false);
    EXPECT_EQ(Blocked(), c.blocked);
    EXPECT_EQ(Dimmed(), c.dimmed);
    EXPECT_TRUE(Shown(a));
    // Closing through the model takes effect within the call: the checks that follow run without a
    // Step.
    m_model->CloseWindow(view);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(m_mgr->AnyActive());
  }
}

TEST_F(ModalWindowTest, GoNamesTheViewAfterThePresenter) {
  AlertPresenter& a = MakeWindow("A");
  a.Open();
  // MakeWindow named the view's object "A view", so the new name shows that opening the presenter
  // renamed it.
  EXPECT_EQ(ViewOf(a).Object().Name(), engine::FullTypeNameOf(a) + "-view");
  EXPECT_TRUE(a.isOpen());
}

TEST_F(ModalWindowTest, EitherButtonClosesTheWindow) {
  // Each pass opens a window of its own, so the second button is not tested on a window that has
  // already been closed.
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirm" : "cancel");
    AlertPresenter& a = MakeWindow(confirm ? "Yes" : "No");
    a.Open();
    ASSERT_TRUE(Blocked());
    SimpleModalWindowView& view = ViewOf(a);
    UIClickable* button = confirm ? view.confirmButton() : view.cancelButton();
    // The view returns its buttons as UIClickable, which is cast back to the stub to reach the
    // back-end that can raise a click.
    dynamic_cast<test::StubOvBtn*>(button)->backend().Fire();
    Step();
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(m_mgr->AnyActive());
    EXPECT_FALSE(Blocked());
  }
}

TEST_F(ModalWindowTest, DestroyingAnOpenPresenterUnblocksTheScreen) {
  engine::test::LogCapture log;
  AlertPresenter& a = MakeWindow("A");
  AlertPresenter& b = MakeWindow("B");
  a.Open();
  b.Open();
  // No Close comes first, so destroying the presenter must itself take its window out of the queue
  // and let B open.
  engine::DestroyNow(&a.Object());
  EXPECT_TRUE(Shown(b));  // the next one opens
  engine::DestroyNow(&b.Object());
  EXPECT_FALSE(m_mgr->AnyActive());
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// A dismissal routine cannot run on an inactive object, so Close has to finish within the call.
// Waiting for the routine would leave the window at the head and the screen blocked.
TEST_F(ModalWindowTest, ClosingASwitchedOffPresenterUnblocksAtOnce) {
  AlertPresenter& a = MakeWindow("A");
  AlertPresenter& b = MakeWindow("B");
  a.Open();
  b.Open();
  m_log.Clear();
  a.Object().SetActive(false);
  a.Close();  // as the unbind of a switched-off screen would
  EXPECT_FALSE(a.isOpen());
  EXPECT_EQ(m_mgr->QueuedIds(), std::vector<std::int32_t>{IdOf(b)});
  EXPECT_TRUE(Shown(b));
  // Gives any stray dismissal three frames to show up in the log before it is compared.
  Step(3);
  EXPECT_EQ(m_log.Take(), std::vector<std::string>{"bring in B"});  // no dismissal runs on a switched-off object
  b.Object().SetActive(false);
  b.Close();
  EXPECT_FALSE(m_mgr->AnyActive());
  EXPECT_FALSE(Blocked());
}

TEST_F(ModalWindowTest, AWindowDestroyedAtTheHeadIsSkipped) {
  AlertPresenter& a = MakeWindow("A");
  AlertPresenter& b = MakeWindow("B");
  AlertPresenter& c = MakeWindow("C");
  a.Open();
  b.Open();
  // Only the view is destroyed, so its entry stays at the head of the queue until the next
  // request. C's request then drops it and opens B, which has waited longer than C.
  engine::DestroyNow(&ViewOf(a).Object());  // gone without a close request
  c.Open();
  EXPECT_TRUE(Shown(b));
  EXPECT_FALSE(Shown(c));
  EXPECT_EQ(m_mgr->QueuedIds(), (std::vector<std::int32_t>{IdOf(b), IdOf(c)}));
  EXPECT_TRUE(Blocked());
}

// Here the next request is the close of the very window whose view is gone. With no live window
// left, the manager must still empty the queue and remove both the button and the overlay.
TEST_F(ModalWindowTest, WithEveryQueuedWindowDestroyedTheNextRequestUnblocks) {
  AlertPresenter& a = MakeWindow("A");
  a.Open();
  ASSERT_TRUE(Blocked());
  engine::DestroyNow(&ViewOf(a).Object());  // gone without a close request
  a.Close();
  Step();
  EXPECT_TRUE(m_mgr->QueuedIds().empty());
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(m_overlay->objectExists());
}

TEST_F(ModalWindowTest, AWindowSitsInFrontOfTheBlockingButton) {
  // The window sits 1.1 times the button's half-depth from the button's centre, on the manager's
  // side, and is measured relative to the manager. With the button at 5 and extent 1 that is 3.9;
  // at -2 with extent 0.5 it is -1.45. When both are at 3 the offset is added, giving a local
  // depth of 1.1.
  struct Case { const char* what; float buttonZ, extentZ, managerZ, expectedLocalZ; };
  const Case cases[] = {
      {"button behind the manager", 5.0f, 1.0f, 0.0f, 5.0f - 1.1f},
      {"button in front of the manager", -2.0f, 0.5f, 0.0f, -2.0f + 0.55f},
      {"button level with the manager", 3.0f, 1.0f, 3.0f, 1.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Depths are changed on the template before the window opens, because the blocking button
    // takes them over when it is made.
    m_blockerTemplate->m_centerZ = c.buttonZ;
    m_blockerTemplate->m_extentZ = c.extentZ;
    m_mgr->GetTransform().SetPosition(engine::Vec3{0, 0, c.managerZ});
    AlertPresenter& a = MakeWindow("A");
    a.Open();
    EXPECT_EQ(ViewOf(a).GetTransform().Parent(), &m_mgr->GetTransform());
    EXPECT_NEAR(ViewOf(a).GetTransform().LocalPosition().z, c.expectedLocalZ, 1e-5f);
    a.Close();
    // Makes sure no button from this case survives, so the next one is made from the template with
    // its new depths.
    m_blocker->Delete();
    Step();
  }
}

}  // namespace
}  // namespace game
