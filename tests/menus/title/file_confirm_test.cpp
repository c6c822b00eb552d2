// The two-button confirmation panel: it opens with Cancel selected, so a stray Ok never confirms; each
// way out hands the model one answer, and a panel that has answered ignores Cancel until it opens again.
#include "menus/title/file_confirm_presenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/reflect/type_registry.h"
#include "engine/ui/register_ui_types.h"
#include "input/buttons/button_code.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "menus/register_menus_types.h"
#include "menus/title/file_confirm_view.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// An input source whose buttons are whatever the test last wrote to held. Nothing clears the mask,
// so a key stays down until another value is written.
class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t held = 0;
  std::uint32_t GetButtons() override { return held; }
};

/// Keeps every answer the panel gives, in order.
class AnswerLog final : public IFileConfirmModel {
public:
  Delegate<bool>& ResponseReceived() override { return m_received; }
  // Only records the answer; the delegate is not raised, so no listener reacts to it.
  void AnnounceResponse(bool confirmSuccess) override { answers.push_back(confirmSuccess); }

  std::vector<bool> answers;

private:
  Delegate<bool> m_received{"ResponseReceived"};
};

class FileConfirmTest : public engine::test::EngineTest {
protected:
  FileConfirmTest() {
    engine::RegisterUiTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    // The source must be registered before the first Frame, or the masks written to it would not
    // reach ButtonInput.
    ButtonInput::RegisterInputSource(*m_buttons);

    engine::SceneObject& panel = engine::SceneObject::Create("Confirm");
    FileConfirmView& view = panel.AddComponent<FileConfirmView>();
    engine::SceneObject& yes = engine::SceneObject::Create("Yes");
    m_confirm = &yes.AddComponent<test::StubOvBtn>();
    yes.AddComponent<OvUIButtonKeys>();
    engine::SceneObject& no = engine::SceneObject::Create("No");
    m_cancel = &no.AddComponent<test::StubOvBtn>();
    m_cancelKeys = &no.AddComponent<OvUIButtonKeys>();
    // Both buttons are wired before the presenter is added and before the first step, so it never
    // meets a half-filled view.
    view.m_confirmButton = engine::Ref<OvUIBtn>(*m_confirm);
    view.m_cancelButton = engine::Ref<OvUIBtn>(*m_cancel);
    m_panel = &panel.AddComponent<FileConfirmPresenter>();
    Frame(0);
  }
  ~FileConfirmTest() override {
    // The selection is static and would outlive this test's buttons.
    OvUIButtonKeys::ClearSelection();
    // The current registry is a member of this fixture, so the global pointer has to be dropped
    // before the member dies.
    engine::TypeRegistry::SetCurrent(nullptr);
  }

  // Hands the panel the model, then runs a frame with no key down, so that the next key a test
  // holds is a fresh press.
  void Open() {
    m_panel->GoWith(m_model);
    Frame(0);
  }
  void Frame(std::uint32_t held) {
    m_buttons->held = held;
    Step();
  }

  engine::TypeRegistry m_registry;
  HeldButtons* m_buttons = nullptr;
  test::StubOvBtn* m_confirm = nullptr;
  test::StubOvBtn* m_cancel = nullptr;
  OvUIButtonKeys* m_cancelKeys = nullptr;
  FileConfirmPresenter* m_panel = nullptr;
  std::shared_ptr<AnswerLog> m_model = std::make_shared<AnswerLog>();
};

TEST_F(FileConfirmTest, OpensWithCancelSelected) {
  Open();
  EXPECT_TRUE(m_panel->active());
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), m_cancelKeys);
  EXPECT_TRUE(m_model->answers.empty());
}

TEST_F(FileConfirmTest, EachWayOutAnswersOnceAndLaterCancelsAreIgnored) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    bool answer;
  };
  // The two clicks fire the button's backend directly and need no frame, while the Cancel key is
  // seen only by stepping. In all three the answer must be in by the time leave returns.
  const Case cases[] = {
      {"the Cancel key", [this] { Frame(Bits(ButtonCode::Cancel)); }, false},
      {"a click on the cancel button", [this] { m_cancel->backend().Fire(); }, false},
      {"a click on the confirm button", [this] { m_confirm->backend().Fire(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One model serves all the cases, so the previous answer is cleared; reopening the same panel
    // is part of the test.
    m_model->answers.clear();
    Open();
    c.leave();
    EXPECT_FALSE(m_panel->active());
    // In the first case Cancel is still held here. Letting it go for a frame makes the next Cancel
    // a new press rather than the old one continued.
    Frame(0);
    Frame(Bits(ButtonCode::Cancel));
    Frame(0);
    // The braces make a vector of one element holding the answer. A second answer to Cancel would
    // leave two elements and fail.
    EXPECT_EQ(m_model->answers, std::vector<bool>{c.answer}) << "one answer, whatever Cancel does after it";
  }
}

}  // namespace
}  // namespace game
