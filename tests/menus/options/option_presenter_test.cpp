// The options panel between the slot menu and the credits: Cancel closes it back to a restarted slot menu
// only while the credits do not run, and the credits button hides it until the credits end.
#include "menus/options/option_presenter.h"

#include <gtest/gtest.h>

#include "framework/mvp/mb_presenter.h"
#include "menus/options/option_view.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "tests/menus/title_panels_fixture.h"
#include "tests/presentation/ui/ui_test_support.h"

namespace game {
namespace {

/// Stands for the slot menu: counts its restarts.
class SlotMenuStandIn final : public MBPresenter {
public:
  int goes = 0;
  void Go() override { ++goes; }
};

class OptionsTest : public test::TitlePanelsTest {
protected:
  void SetUp() override {
    TitlePanelsTest::SetUp();
    m_slots = &engine::SceneObject::Create("Slots").AddComponent<SlotMenuStandIn>();
    engine::SceneObject& panel = engine::SceneObject::Create("Options");
    OptionView& view = panel.AddComponent<OptionView>();
    engine::SceneObject& button = engine::SceneObject::Create("Credits Button");
    m_creditsButton = &button.AddComponent<test::StubOvBtn>();
    m_creditsKeys = &button.AddComponent<OvUIButtonKeys>();
    view.m_creditsButton = engine::Ref<OvUIBtn>(*m_creditsButton);
    engine::SceneObject& back = engine::SceneObject::Create("Music Bar");
    m_startsSelected = &back.AddComponent<OvUIButtonKeys>();
    m_options = &panel.AddComponent<OptionPresenter>();
    m_options->m_startsSelected = engine::Ref<OvUIButtonKeys>(*m_startsSelected);
    m_options->m_filePresenter = engine::Ref<MBPresenter>(*m_slots);
    m_options->m_scenePresenter = engine::Ref<TitleScenePresenter>(*m_title);
    m_options->m_creditsPresenter = engine::Ref<CreditsPresenter>(*m_credits);
    m_options->m_menuBackSfx = MakeClip(0.2f, "back");
    m_options->m_menuSelectedSfx = MakeClip(0.2f, "selected");
    Frame(0);
    // As the title opens it: the slot menu asked for the options.
    m_title->ShowFileMenu();
    m_title->ShowOption();
    m_options->GoWith(std::make_shared<TitleSceneModel>());
    Frame(0);
  }

  bool Flag(const char* name) const { return m_animator->GetBool(name); }

  SlotMenuStandIn* m_slots = nullptr;
  test::StubOvBtn* m_creditsButton = nullptr;
  OvUIButtonKeys* m_creditsKeys = nullptr;
  OvUIButtonKeys* m_startsSelected = nullptr;
  OptionPresenter* m_options = nullptr;
};

TEST_F(OptionsTest, OpeningSelectsItsFirstControlAndHidesTheFriends) {
  EXPECT_TRUE(Flag("options"));
  EXPECT_FALSE(Flag("friends"));
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), m_startsSelected);
}

TEST_F(OptionsTest, CancelGoesBackToARestartedSlotMenu) {
  const int before = m_slots->goes;
  Frame(test::CANCEL);
  EXPECT_FALSE(Flag("options"));
  EXPECT_TRUE(Flag("save"));
  EXPECT_FALSE(Flag("credits"));
  EXPECT_EQ(m_slots->goes, before + 1) << "restarted, so its summaries are read again";
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), nullptr);
  Frame(0);
  Frame(test::CANCEL);
  EXPECT_EQ(m_slots->goes, before + 1) << "closed options ignore Cancel";
}

TEST_F(OptionsTest, TheCreditsHideThePanelWhichIgnoresCancelAndShowsAgainAtTheirEnd) {
  m_creditsButton->backend().Fire();
  EXPECT_FALSE(Flag("options"));
  EXPECT_FALSE(Flag("save"));
  EXPECT_TRUE(Flag("credits"));
  EXPECT_TRUE(m_music->IsPlaying(m_creditsMusic));

  Frame(0, 40);
  m_creditsButton->backend().Fire();   // a second press while the credits show changes nothing
  EXPECT_TRUE(Flag("credits"));
  EXPECT_FALSE(Flag("options"));
  m_title->SetOptionsVisible(true);    // even with the panel's flag set again, Cancel is the credits'
  const int goes = m_slots->goes;
  Frame(test::CANCEL);
  EXPECT_EQ(m_slots->goes, goes) << "Cancel while the credits run does not close the options";
  m_title->SetOptionsVisible(false);

  Frame(0, 30);
  Frame(test::CANCEL);   // ends the credits, and only them
  FramesUntil([&] { return !Flag("credits"); });
  EXPECT_EQ(m_slots->goes, goes);
  EXPECT_TRUE(Flag("options")) << "the credits' end shows the panel again";
  EXPECT_EQ(OvUIButtonKeys::selectedObject(), m_creditsKeys);
  EXPECT_TRUE(m_music->IsPlaying(m_oldMusic));
}

}  // namespace
}  // namespace game
