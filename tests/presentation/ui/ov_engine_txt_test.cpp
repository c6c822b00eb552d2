/*
 * Checks a text component that passes its text and colour on to the TextMesh beside it, counts as
 * hidden when its parent is inactive, and answers unsupported requests with a logged error or an
 * exception.
 */
#include "presentation/ui/ov_engine_txt.h"

#include <gtest/gtest.h>

#include "engine/text/text_mesh.h"
#include "framework/utils/framework_errors.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class OvEngineTxtTest : public engine::test::EngineTest {};

TEST_F(OvEngineTxtTest, IsHiddenUnderAnInactiveParentAndSizesLogAndAnswerZero) {
  engine::SceneObject& parent = engine::SceneObject::Create("parent");
  engine::SceneObject& o = engine::SceneObject::Create("score", &parent);
  engine::TextMesh& mesh = o.AddComponent<engine::TextMesh>();
  OvEngineTxt& text = o.AddComponent<OvEngineTxt>();

  text.SetText("120");
  text.SetTintColor(engine::Color::Yellow());
  EXPECT_EQ(mesh.text(), "120");
  EXPECT_EQ(mesh.color(), engine::Color::Yellow());
  EXPECT_FALSE(text.isHidden());
  parent.SetActive(false);
  EXPECT_TRUE(text.isHidden());
  parent.SetActive(true);
  // The parent is active again by now, so the hidden state read next comes from the text itself.
  text.Hide(true);
  EXPECT_TRUE(text.isHidden());

  // Capturing starts just before the two size reads, so the count of 2 means one error for each.
  engine::test::LogCapture log;
  EXPECT_EQ(text.textWidth(), 0.0f);
  EXPECT_EQ(text.textHeight(), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, " size has not been implemented."));
  EXPECT_THROW(text.Unclip(), NotSupportedError);
}

}  // namespace
}  // namespace game
