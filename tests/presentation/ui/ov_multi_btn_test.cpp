/*
 * Checks a button that merges the clicks of its child buttons into its own two events, raising
 * each at most once per frame. Stub children fire by hand, a counter watches the merged events,
 * and Step starts a new frame so that the next click may pass. Hiding goes down to the same
 * children, while a button on the multi-button's own object is left out of both.
 */
#include "presentation/ui/ov_multi_btn.h"

#include <gtest/gtest.h>

#include "framework/utils/framework_errors.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using test::ClickCounter;
using test::StubOvBtn;

/// A multi-button with two child buttons "a" and "b" and a plain button on its own object.
class OvMultiBtnTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::SceneObject& root = engine::SceneObject::Create("multi");
    m_multi = &root.AddComponent<OvMultiBtn>();
    m_own = &root.AddComponent<StubOvBtn>();
    m_a = &engine::SceneObject::Create("a", &root).AddComponent<StubOvBtn>();
    m_b = &engine::SceneObject::Create("b", &root).AddComponent<StubOvBtn>();
    m_counter.Watch(*m_multi);
  }

  OvMultiBtn* m_multi = nullptr;
  StubOvBtn* m_own = nullptr;
  StubOvBtn* m_a = nullptr;
  StubOvBtn* m_b = nullptr;
  ClickCounter m_counter;
};

TEST_F(OvMultiBtnTest, ChildClicksMergeToOncePerFrame) {
  // Nothing has stepped yet: this is frame 0, whose click must pass too.
  m_a->backend().Fire();
  EXPECT_EQ(m_counter.clicked, 1);
  EXPECT_EQ(m_counter.gotClicked, 1);

  Step();
  m_a->backend().Fire();
  // Lands in the same frame as the click from a, so the totals rise from 1 to 2 and not to 3.
  m_b->backend().Fire();
  EXPECT_EQ(m_counter.clicked, 2);
  EXPECT_EQ(m_counter.gotClicked, 2);

  Step();
  m_b->backend().Fire();
  EXPECT_EQ(m_counter.clicked, 3);
  EXPECT_EQ(m_counter.gotClicked, 3);
}

TEST_F(OvMultiBtnTest, GotClickedNamesTheMultiButtonAndPassesTheChildsArguments) {
  // A separate instance, so comparing addresses shows that the child's own arguments were passed
  // on.
  const EventArgs args;
  m_a->backend().GotClicked().Invoke(SenderOf(m_a->backend()), args);
  EXPECT_EQ(m_counter.lastSender, SenderOf(m_multi->multiButton()));
  EXPECT_EQ(m_counter.lastArgs, &args);
}

// The two events come from different children in one frame. With a single shared guard the first
// would swallow the second, and gotClicked would stay at 0.
TEST_F(OvMultiBtnTest, TheGuardsOfTheTwoEventsAreIndependent) {
  m_a->backend().Clicked().Invoke();
  m_b->backend().GotClicked().Invoke(nullptr, EventArgs::Empty());
  EXPECT_EQ(m_counter.clicked, 1);
  EXPECT_EQ(m_counter.gotClicked, 1);
}

TEST_F(OvMultiBtnTest, AButtonOnItsOwnObjectIsNotMerged) {
  m_own->backend().Fire();
  EXPECT_EQ(m_counter.clicked, 0);
  EXPECT_EQ(m_counter.gotClicked, 0);
}

TEST_F(OvMultiBtnTest, ClickFromCodeRaisesOnceAndHideReachesTheChildren) {
  m_multi->Click();
  // Clicks from code obey the same limit, so this second one in the frame adds nothing.
  m_multi->Click();
  EXPECT_EQ(m_counter.clicked, 1);
  EXPECT_EQ(m_counter.gotClicked, 1);
  EXPECT_EQ(m_counter.lastSender, SenderOf(m_multi->multiButton()));

  m_multi->Hide(true);
  EXPECT_TRUE(m_multi->isHidden());
  EXPECT_TRUE(m_a->isHidden());
  EXPECT_TRUE(m_b->isHidden());
  EXPECT_FALSE(m_own->isHidden());
  m_multi->Hide(false);
  EXPECT_FALSE(m_a->isHidden());
  EXPECT_NO_THROW(m_multi->Unclip());
  EXPECT_NO_THROW(m_multi->Init());
  EXPECT_NO_THROW(m_multi->SetSize(1, 1));
}

TEST_F(OvMultiBtnTest, ChildrenAddedAfterTheFirstReadAreNotPickedUp) {
  // Makes sure the children have been gathered before the late one is created.
  m_multi->button();
  StubOvBtn& late = engine::SceneObject::Create("late", &m_multi->Object()).AddComponent<StubOvBtn>();
  late.backend().Fire();
  EXPECT_EQ(m_counter.clicked, 0);
}

}  // namespace
}  // namespace game
