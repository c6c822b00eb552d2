/*
 * Exercises presenters on a live engine: binding and unbinding, finding or copying a view, taking
 * a model, and the way back from a view to its presenter. Most presenters here write their hooks
 * into the fixture's shared call log, so a test can check the order across several objects. Views
 * are looked up or made when GetView or Reset asks for them, and that is also when layers are
 * forced and failures logged. Several tests therefore set layers, templates and forcing before the
 * first such call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "framework/mvp/mb_generic_view_creator_presenter.h"
#include "framework/mvp/mb_view.h"
#include "framework/mvp/value_changed_event.h"
#include "framework/startup/register_app_flow_types.h"
#include "engine/core/reflect/type_registry.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;
using Entries = std::vector<std::string>;

/// A presenter that records its hooks in the test's log.
class RecordingPresenter : public MBGenericViewComponentPresenter<NoModel, EmptyView> {
public:
  // Set by Make after the component has been added. A presenter made without Make keeps null and
  // records nothing.
  engine::test::CallLog* log = nullptr;
  void AddSubs(std::initializer_list<Presenter*> subs) { AddSubpresenterBinding(subs); }
  // The list may be null, which counts as zero subpresenters.
  std::size_t SubCount() {
    auto* list = GetSubpresenterBindings(false);
    return list != nullptr ? list->size() : 0;
  }

protected:
  void DoBind() override { Note("bind"); }
  void DoUnbind() override { Note("unbind"); }
  // Records the call first and then passes it on, so the base class still does its own release.
  void ReleaseView() override {
    Note("release");
    MBGenericViewComponentPresenter::ReleaseView();
  }

private:
  void Note(const char* what) {
    // The object's name leads each entry, as in "a unbind", which keeps several presenters apart
    // in one log.
    if (log) log->Add(Object().Name() + " " + what);
  }
};

class MBPresenterTest : public engine::test::EngineTest {
protected:
  // Copying a view template depends on the type registry knowing the component classes, so they
  // are registered before a test creates its objects.
  MBPresenterTest() { RegisterAppFlowTypes(m_engine.Service<engine::TypeRegistry>()); }
  RecordingPresenter& Make(const char* name, bool withView = true) {
    SceneObject& o = SceneObject::Create(name);
    if (withView) o.AddComponent<EmptyView>();
    RecordingPresenter& p = o.AddComponent<RecordingPresenter>();
    p.log = &m_log;
    return p;
  }
};

TEST_F(MBPresenterTest, BindAndUnbindRunTheirHooksOncePerBoundPeriod) {
  // The lambdas capture nothing, so they convert to the plain function pointer in the table.
  struct Case { const char* name; void (*act)(RecordingPresenter&); Entries expected; };
  const Case cases[] = {
      {"bind twice", [](RecordingPresenter& p) { p.Bind(); p.Bind(); }, {"p bind"}},
      {"unbind unbound", [](RecordingPresenter& p) { p.Unbind(); }, {}},
      {"bind unbind unbind", [](RecordingPresenter& p) { p.Bind(); p.Unbind(); p.Unbind(); },
       {"p bind", "p unbind", "p release"}},
      {"go with while bound", [](RecordingPresenter& p) { p.Bind(); p.GoWith(NoModel::INSTANCE()); },
       {"p bind"}},
      {"destroy bound", [](RecordingPresenter& p) { p.Bind(); engine::DestroyNow(p.Object()); },
       {"p bind", "p unbind", "p release"}},
      {"destroy unbound", [](RecordingPresenter& p) { engine::DestroyNow(p.Object()); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPresenter& p = Make("p");
    c.act(p);
    EXPECT_EQ(m_log.Take(), c.expected);
    if (!p.Object().IsDestroyRequested()) engine::DestroyNow(p.Object());
    // Destroying a presenter that is still bound logs entries of its own: after "bind twice" these
    // are "p unbind" and "p release". They are dropped so the next case starts with an empty log.
    m_log.Clear();
  }
}

TEST_F(MBPresenterTest, SubpresentersUnbindLastFirstSkippingDestroyedOnes) {
  RecordingPresenter& parent = Make("parent");
  RecordingPresenter& a = Make("a");
  RecordingPresenter& b = Make("b");
  RecordingPresenter& c = Make("c");
  for (RecordingPresenter* p : {&parent, &a, &b, &c}) p->Bind();
  // The null entry must be tolerated and skipped, just like the destroyed b.
  parent.AddSubs({&a, nullptr, &b, &c});
  engine::DestroyNow(b.Object());
  // Destroying the bound b has already logged its own unbind and release, so the log is emptied to
  // leave what the parent causes.
  m_log.Clear();
  parent.Unbind();
  // The parent's own hook runs first, then the subpresenters from last to first, and the parent's
  // view is released at the very end, when they are all done.
  EXPECT_EQ(m_log.Take(), (Entries{"parent unbind", "c unbind", "c release", "a unbind", "a release", "parent release"}));
  EXPECT_EQ(parent.SubCount(), 0u);
}

TEST_F(MBPresenterTest, GoActivatesOnlyAViewThatAlreadyExists) {
  engine::test::LogCapture logs;
  RecordingPresenter& none = Make("none", false);
  none.Go();
  EXPECT_FALSE(none.HasView());
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);   // Go never tries to make a view

  SceneObject& holder = SceneObject::Create("holder");
  RecordingPresenter& p = holder.AddComponent<RecordingPresenter>();
  SceneObject& viewObject = SceneObject::Create("view", &holder);
  EmptyView& view = viewObject.AddComponent<EmptyView>();
  // The view sits on a child object, so it is handed over explicitly instead of being looked up on
  // the presenter's own object.
  p.SetView(&view);
  viewObject.SetActive(false);
  p.Go();
  EXPECT_TRUE(viewObject.ActiveSelf());
  p.Go();
  EXPECT_TRUE(viewObject.ActiveSelf());
}

TEST_F(MBPresenterTest, MissingViewsWarnAndLayersAreForcedOnlyWhereTheyCan) {
  engine::test::LogCapture logs;
  // SELF: the found view takes the presenter's layer, inactive descendants included.
  SceneObject& self = SceneObject::Create("self");
  self.SetLayer(5);
  SceneObject& child = SceneObject::Create("child", &self);
  child.SetActive(false);
  self.AddComponent<EmptyView>();
  auto& forced = self.AddComponent<RecordingPresenter>();
  self.SetLayer(7);
  forced.SetForceLayerTo(LayerSource::SELF);
  // Set after the parent's layer, so the 7 found on the child below can come only from the forcing
  // and not from an earlier SetLayer call.
  child.SetLayer(2);
  // This first read finds the view and thereby applies the layer.
  EXPECT_NE(forced.GetView(), nullptr);
  EXPECT_EQ(child.Layer(), 7);

  // PARENT without a parent changes nothing.
  RecordingPresenter& orphan = Make("orphan");
  orphan.Object().SetLayer(3);
  orphan.SetForceLayerTo(LayerSource::PARENT);
  orphan.Reset();
  EXPECT_EQ(orphan.Object().Layer(), 3);

  // SELF with no view: both warnings, nothing forced.
  RecordingPresenter& viewless = Make("viewless", false);
  viewless.SetForceLayerTo(LayerSource::SELF);
  EXPECT_EQ(viewless.GetView(), nullptr);
  const std::vector<std::string> warnings = logs.Texts(engine::LogLevel::Warning);
  // One failed read gives two warnings in a fixed order: first the attempt to create a view, then
  // the initialization that needed it.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("][viewless] "), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("::CreateView unable to create a view of any type. Is view placement component missing?"),
            std::string::npos);
  EXPECT_EQ(warnings[1], "[0][viewless] " + engine::FullTypeName<RecordingPresenter>() + "::Init failed to create view!");
}

/// A creator presenter over EmptyView, with its template set by the test.
class CreatorPresenter final : public MBGenericViewCreatorPresenter<NoModel, EmptyView> {};

TEST_F(MBPresenterTest, ACreatorWhoseTemplateCopyHasNoViewLeavesNoCopy) {
  engine::test::LogCapture logs;
  SceneObject& templ = SceneObject::Create("PanelTemplate");
  EmptyView& view = templ.AddComponent<EmptyView>();
  SceneObject& host = SceneObject::Create("host");
  auto& creator = host.AddComponent<CreatorPresenter>();
  creator.SetViewTemplate(&view);
  creator.Reset();
  ASSERT_NE(creator.GetView(), nullptr);
  // The copy hangs under the presenter's object and not beside the template.
  EXPECT_EQ(creator.GetView()->Object().Parent(), &host);
  creator.Reset();   // replaces the copy at once
  EXPECT_EQ(host.GetTransform().ChildCount(), 1u);

  // The creator still refers to the destroyed template but must treat it as not set. Reset then
  // removes the old copy and cannot make a new one, which leaves no children.
  engine::DestroyNow(&templ.GetComponent<EmptyView>()->Object());   // the template is gone
  creator.Reset();
  EXPECT_EQ(creator.GetView(), nullptr);
  EXPECT_EQ(host.GetTransform().ChildCount(), 0u);
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "host:CreatorPresenter: no view template set"));
}

/// A view class the type registry does not know: a copy of its object comes without it.
class UnregisteredView final : public MBView {};
class UnregisteredViewCreator final : public MBGenericViewCreatorPresenter<NoModel, UnregisteredView> {};

TEST_F(MBPresenterTest, ACreatorWhoseTemplateCopiesWithoutTheViewLogsAndDestroysTheCopy) {
  engine::test::LogCapture logs;
  SceneObject& templ = SceneObject::Create("LooseTemplate");
  UnregisteredView& view = templ.AddComponent<UnregisteredView>();
  SceneObject& host = SceneObject::Create("host");
  auto& creator = host.AddComponent<UnregisteredViewCreator>();
  creator.SetViewTemplate(&view);
  // Counted once the template and host exist, so a higher number later can only be a copy left
  // behind.
  const std::size_t before = m_engine.ObjectCount();
  // Two reads, because each may try to make a copy, and neither attempt may leave one.
  for (int read = 0; read < 2; ++read) EXPECT_EQ(creator.GetView(), nullptr);
  Step();
  EXPECT_EQ(host.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(m_engine.ObjectCount(), before);   // no copy left anywhere
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error,
                                 "host:UnregisteredViewCreator: the copy of view template 'LooseTemplate' has no "));
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning, "::Init failed to create view!"));
}

/// A presenter of a component model, to see what GoWith hands it.
class ScoreModel final : public DefaultModel {};
class ScorePresenter final : public MBGenericViewComponentPresenter<ScoreModel, EmptyView> {};

TEST_F(MBPresenterTest, GoWithHandsOnlyAModelOfThePresentersClass) {
  SceneObject& host = SceneObject::Create("scores");
  host.AddComponent<EmptyView>();
  auto& presenter = host.AddComponent<ScorePresenter>();
  ScoreModel& score = SceneObject::Create("score").AddComponent<ScoreModel>();
  // DefaultModel is the base class of ScoreModel, so this object is a component model but not one
  // the presenter can take.
  DefaultModel& other = SceneObject::Create("other").AddComponent<DefaultModel>();
  struct Case { const char* name; Model* given; ScoreModel* kept; };
  const Case cases[] = {
      {"its own class", &score, &score},
      {"another component model", &other, nullptr},
      {"a plain model", NoModel::INSTANCE().get(), nullptr},
      {"none", nullptr, nullptr},
  };
  // The order of the cases matters. The first leaves a score in place, so the null expected next
  // shows that an unsuitable model clears the old one. The presenter is bound in each case, even
  // without a model.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presenter.GoWith(c.given);
    EXPECT_EQ(presenter.GetModel(), c.kept);
    EXPECT_TRUE(presenter.isBound());
  }
  // The last case left no model, so the score is given again before it is destroyed.
  presenter.GoWith(static_cast<Model*>(&score));
  engine::DestroyNow(score.Object());
  EXPECT_EQ(presenter.GetModel(), nullptr);   // a destroyed model reads as none
}

/// A view whose presenter sits on its parent object.
class ChildView final : public MBView {
protected:
  // Moves the search for the presenter from the view's own object to its parent.
  bool PresenterIsParent() const override { return true; }
};

TEST_F(MBPresenterTest, ViewsFindTheirPresenterAndPresentersHideTheirObject) {
  RecordingPresenter& presenter = Make("panel");
  // A view that does not override the choice finds the presenter on its own object.
  EXPECT_EQ(presenter.Object().GetComponent<EmptyView>()->GetPresenter(), &presenter);
  ChildView& child = SceneObject::Create("child", &presenter.Object()).AddComponent<ChildView>();
  EXPECT_EQ(child.GetPresenter(), &presenter);
  ChildView& rootChild = SceneObject::Create("loose").AddComponent<ChildView>();
  EXPECT_EQ(rootChild.GetPresenter(), nullptr);   // no parent to look on

  presenter.Hide(true);
  EXPECT_FALSE(presenter.Object().ActiveSelf());
  presenter.Hide(false);
  EXPECT_TRUE(presenter.Object().ActiveSelf());
  child.Release();
  // ActiveSelf reads the object's own flag. The parent is active again here, so the false comes
  // from Release.
  EXPECT_FALSE(child.Object().ActiveSelf());
}

TEST(ValueChangedEvent, NewValueAddsTheDeltaAndUpdateArgsTakeDeltaFirst) {
  // The event takes the old value first: 5 plus a change of -2 gives 3.
  EXPECT_EQ(IntValueChangedEvent(5, -2).newVal(), 3);
  // Here the change comes first. Both arguments are ints, so swapping them would still compile and
  // just give wrong values.
  const ValueUpdatedEventArgs<int> args(-2, 5);
  EXPECT_EQ(args.DeltaVal(), -2);
  EXPECT_EQ(args.BeforeVal(), 5);
}

}  // namespace
}  // namespace game
