/*
 * Checks a text facade over a toolkit label: sizes, visibility, text, tint, logging and the
 * answers it gives once the label is gone. MakeText builds the object, and each test then compares
 * what the facade reports with the label itself. Clipping calls, made through the UIText returned
 * by uiText, throw.
 */
#include "presentation/ui/ov_widget_txt.h"

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/ui/label.h"
#include "framework/utils/framework_errors.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::ui::Label;

/// A toolkit label of 100 x 20 units (clamped, so its size is the box and not the printed text) on an
/// object at (10, 5) scaled by 2, with the text facade beside it.
class OvWidgetTxtTest : public engine::test::EngineTest {
protected:
  OvWidgetTxt& MakeText(bool logging) {
    engine::SceneObject& o = engine::SceneObject::Create("score");
    // The object stays inactive until the label is filled in and the logging flag is set, so both
    // are ready when it is activated.
    o.SetActive(false);
    o.GetTransform().SetPosition({10, 5, 0});
    o.GetTransform().SetLocalScale({2, 2, 1});
    m_label = &o.AddComponent<Label>();
    m_label->SetOverflow(engine::ui::LabelOverflow::Clamp);
    m_label->SetWidth(100);
    m_label->SetHeight(20);
    m_label->SetText("old");
    OvWidgetTxt& text = o.AddComponent<OvWidgetTxt>();
    text.m_enableLogging = logging;
    o.SetActive(true);
    return text;
  }
  Label* m_label = nullptr;
};

TEST_F(OvWidgetTxtTest, SizesAreTheLabelsCornerMappedAsAPointAndTheWidthLimitIsWhole) {
  OvWidgetTxt& text = MakeText(false);
  // The far corner (100, 20) as a point: scaled by 2 and moved by the object's position.
  EXPECT_FLOAT_EQ(text.textWidth(), 210.0f);
  // The object's position is part of the result: 20 x 2 + 5 = 45, just as the width is 100 x 2 +
  // 10 = 210.
  EXPECT_FLOAT_EQ(text.textHeight(), 45.0f);

  // The cast to a reference throws std::bad_cast if the text object does not also implement
  // UIConstraints, which fails the test.
  UIConstraints& limits = dynamic_cast<UIConstraints&>(text.uiText());
  EXPECT_FLOAT_EQ(limits.maxWidth(), 100.0f);
  // The fraction is cut off, not rounded: 63.9 becomes 63, and the limit then reads back as 63.
  limits.SetMaxWidth(63.9f);
  EXPECT_EQ(m_label->width(), 63);
  EXPECT_FLOAT_EQ(limits.maxWidth(), 63.0f);
}

// Two switches are kept apart here: isHidden reads the label component's enabled flag, while Hide
// changes the active flag of its object. After Hide(true) isHidden is therefore still false.
TEST_F(OvWidgetTxtTest, HiddenFollowsTheLabelComponentWhileHideSwitchesItsObject) {
  OvWidgetTxt& text = MakeText(false);
  EXPECT_FALSE(text.isHidden());
  m_label->SetEnabled(false);
  EXPECT_TRUE(text.isHidden());
  m_label->SetEnabled(true);

  text.Hide(true);
  EXPECT_FALSE(m_label->Object().ActiveSelf());
  EXPECT_FALSE(text.isHidden()) << "the label component itself is still enabled";
  text.Hide(false);
  EXPECT_TRUE(m_label->Object().ActiveSelf());
}

TEST_F(OvWidgetTxtTest, TextAndTintGoToTheLabelAndClippingIsRefused) {
  OvWidgetTxt& text = MakeText(false);
  text.SetText("new");
  EXPECT_EQ(m_label->text(), "new");
  EXPECT_EQ(text.text(), "new");
  text.SetTintColor({1, 0, 0, 0.5f});
  EXPECT_EQ(m_label->color(), (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(text.tintColor(), (engine::Color{1, 0, 0, 0.5f})) << "alpha included";
  EXPECT_EQ(&text.transform(), &m_label->GetTransform());
  // The unary plus turns each lambda into a plain function pointer. Two lambdas have two different
  // types, and the braced list needs a single one.
  for (auto call : {+[](UIText& t) { t.SetClippingRect(Rect3D()); }, +[](UIText& t) { t.Unclip(); }}) {
    try {
      call(text.uiText());
      ADD_FAILURE() << "clipping must be refused";
    } catch (const NotSupportedError& e) {
      EXPECT_STREQ(e.what(), "Implement me if you want me");
    }
  }
}

TEST_F(OvWidgetTxtTest, LoggingWritesOneLineInDebugBuildsAndNeverChangesTheText) {
  OvWidgetTxt& text = MakeText(true);
  engine::test::LogCapture log;
  text.SetText("new");
  // Checked outside the conditional block because the text must change in both kinds of build;
  // only the log line depends on NDEBUG.
  EXPECT_EQ(m_label->text(), "new");
#ifndef NDEBUG
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, " Text on Label score is being changed from old to new"));
#else
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Info, "is being changed"));
#endif

  // Without its label the facade answers neutral values and a write changes nothing.
  engine::DestroyNow(*m_label);
  EXPECT_NO_THROW(text.SetText("gone"));
  EXPECT_EQ(text.text(), "");
  EXPECT_TRUE(text.isHidden());
  EXPECT_FLOAT_EQ(text.textWidth(), 0.0f);
  EXPECT_EQ(&text.transform(), &text.GetTransform());
}

}  // namespace
}  // namespace game
