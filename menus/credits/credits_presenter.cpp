/*
 * Runs the credits panel as one routine: show, wait, fade in, scroll until a button press, then
 * fade out and call back. Play starts that routine and Stop swaps it for the end part alone, so
 * both ways out share EndSequence. Scroll runs on each frame of the fades and of the scrolling,
 * making labels at the bottom of the view and destroying them past the top. The alpha of one label
 * is the fade state, which the fades read back and new lines copy. Start has to load the lines
 * before there is text to scroll.
 */
#include "menus/credits/credits_presenter.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_clip_field.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "framework/services/service_locator.h"
#include "input/buttons/button_input.h"
#include "menus/credits/credit_lines.h"
#include "menus/title/title_scene_presenter.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/music_service.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

namespace {

MusicService* Music() {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<MusicService>().Get() : nullptr;
}

float BottomEdge(const engine::ui::Label& label) { return label.worldCorners()[0].y; }

/// The middle of the label's bottom edge, where the next line hangs from.
engine::Vec3 BottomCentre(const engine::ui::Label& label) {
  // Corners 0 and 3 are the two ends of the bottom edge: x values of 1 and 3 give a centre at 2.
  const auto corners = label.worldCorners();
  return {(corners[0].x + corners[3].x) * 0.5f, corners[0].y, label.GetTransform().Position().z};
}

}  // namespace

std::optional<std::vector<std::string>>& CreditsPresenter::creditsText() {
  static std::optional<std::vector<std::string>> lines;
  return lines;
}

void CreditsPresenter::Fields(engine::FieldSink& f) {
  Base::Fields(f);
  f.Add("m_creditsCamera", m_creditsCamera);
  f.Add("m_creditsSource", m_creditsSource);
  f.Add("m_creditsLabelTemplate", m_creditsLabelTemplate);
  f.Add("m_creditsLabel", m_creditsLabel);
  f.Add("m_creditsTitleLabel", m_creditsTitleLabel);
  f.Add("m_creditsParentToScroll", m_creditsParentToScroll);
  f.Add("m_backButton", m_backButton);
  f.Add("m_backButtonPanel", m_backButtonPanel);
  f.Add("m_scenePresenter", m_scenePresenter);
  f.Add("m_fadeTime", m_fadeTime);
  f.Add("m_scrollSpeed", m_scrollSpeed);
  f.Add("m_creditsMusic", m_creditsMusic);
  f.Add("m_menuBackSfx", m_menuBackSfx);
}

void CreditsPresenter::Start() {
  std::optional<std::vector<std::string>>& cached = creditsText();
  // The first panel to start fills the cache, and later ones take those lines whatever their own
  // source holds. A missing source counts as empty text, which splits into one blank line.
  if (!cached) {
    const engine::TextAsset* source = m_creditsSource.Get();
    cached = SplitCreditLines(source != nullptr ? source->Text() : std::string());
  }
  m_creditLines = *cached;
  SetAlpha(0.0f);
  ResetCreditTextToBottom();
}

bool CreditsPresenter::isVisible() const {
  // A missing title presenter reads as hidden, so EndSequence then stops at its first check.
  const TitleScenePresenter* title = m_scenePresenter.Get();
  return title != nullptr && title->creditsVisible();
}

void CreditsPresenter::SetVisible(bool visible) {
  if (TitleScenePresenter* title = m_scenePresenter.Get()) title->SetCreditsVisible(visible);
}

void CreditsPresenter::Play(std::function<void()> finished) {
  if (MusicService* music = Music()) {
    // Read before PlayMusic below, which would otherwise make the credits track the one to return
    // to.
    m_oldMusic = music->GetCurrentMusic();
    if (m_creditsMusic) music->PlayMusic(m_creditsMusic, true, true);
  }
  ResetCreditTextToBottom();
  m_callback = std::move(finished);
  StartRoutine(CreditsSequence(), "CreditsSequence");
}

void CreditsPresenter::Stop() {
  // The running sequence must end first, or it would go on scrolling and reach EndSequence a
  // second time.
  StopAllRoutines();
  StartRoutine(EndSequence(), "EndSequence");
}

void CreditsPresenter::SetAlpha(float alpha) {
  if (engine::ui::Label* title = m_creditsTitleLabel.Get()) title->SetAlpha(alpha);
  if (engine::ui::Label* label = m_creditsLabel.Get()) label->SetAlpha(alpha);
  if (engine::ui::Panel* panel = m_backButtonPanel.Get()) panel->SetAlpha(alpha);
  for (const engine::Ref<engine::ui::Label>& line : m_creditLabelList)
    if (engine::ui::Label* l = line.Get()) l->SetAlpha(alpha);
}

float CreditsPresenter::FadeLevel() const {
  const engine::ui::Label* label = m_creditsLabel.Get();
  return label != nullptr ? label->alpha() : 0.0f;
}

float CreditsPresenter::FadeStep() const {
  // A fade time of zero or less is an instant fade, not a division by zero.
  const float fadeTime = m_fadeTime > 0.0f ? m_fadeTime : 0.00001f;
  // With a fade time of 0.5 and a frame of 0.02 seconds the step is 0.04, so a full fade takes
  // about 25 frames.
  return engine::Time::deltaTime() / fadeTime;
}

engine::Routine CreditsPresenter::CreditsSequence() {
  SetVisible(true);
  co_await engine::Seconds(0.5f);
  co_await FadeIn();
  co_await ScrollCredits();
  co_await EndSequence();
}

engine::Routine CreditsPresenter::FadeIn() {
  // Without the credits label there is no fade level to reach 1, so the fade ends at once.
  while (m_creditsLabel.IsAlive() && FadeLevel() < 1.0f) {
    // Scrolling comes first so that a line added in this frame still gets the new alpha below.
    Scroll();
    SetAlpha(std::clamp(FadeLevel() + FadeStep(), 0.0f, 1.0f));
    co_await engine::EndOfFrame();
  }
}

engine::Routine CreditsPresenter::FadeOut() {
  while (m_creditsLabel.IsAlive() && FadeLevel() > 0.0f) {
    Scroll();
    SetAlpha(std::clamp(FadeLevel() - FadeStep(), 0.0f, 1.0f));
    co_await engine::EndOfFrame();
  }
}

engine::Routine CreditsPresenter::ScrollCredits() {
  while (true) {
    // The loop has no other exit: running out of lines does not end the credits, as Scroll starts
    // them over.
    if (ButtonInput::GetButtonDown(ButtonCode::Ok) || ButtonInput::GetButtonDown(ButtonCode::Cancel)) co_return;
    Scroll();
    co_await engine::EndOfFrame();
  }
}

engine::Routine CreditsPresenter::EndSequence() {
  // A Stop while the panel is hidden ends here, with no sound, no music change and no callback.
  if (!isVisible()) co_return;
  if (m_menuBackSfx) AudioManager::PlayOneShot(m_menuBackSfx);
  if (MusicService* music = Music(); music != nullptr && m_oldMusic) music->PlayMusic(m_oldMusic, true, true);
  co_await FadeOut();
  co_await engine::Seconds(0.25f);
  SetVisible(false);
  // Calling a copy keeps the function alive if it calls Play, which overwrites m_callback.
  if (std::function<void()> callback = m_callback) callback();
}

engine::ui::Label* CreditsPresenter::AddLine(engine::Vec3 anchor) {
  const engine::ui::Label* heading = m_creditsTitleLabel.Get();
  engine::SceneObject* parent = heading != nullptr ? heading->Object().Parent() : nullptr;
  auto* label = engine::InstantiateAs<engine::ui::Label>(m_creditsLabelTemplate, parent);
  const std::string text =
      m_creditLineIndex < static_cast<int>(m_creditLines.size()) ? m_creditLines[m_creditLineIndex] : std::string();
  // The index moves on even when no label could be made, so it can pass the end of the list; the
  // bounds test above covers that.
  ++m_creditLineIndex;
  if (label == nullptr) return nullptr;
  label->SetText(text);
  label->SetAlpha(FadeLevel());
  engine::Transform& t = label->GetTransform();
  t.SetLocalScale(engine::Vec3::One());
  t.SetPosition(anchor);
  m_creditLabelList.emplace_back(label);
  return label;
}

void CreditsPresenter::Scroll() {
  engine::SceneObject* scrolled = m_creditsParentToScroll.Get();
  const engine::Camera* camera = m_creditsCamera.Get();
  if (scrolled == nullptr || camera == nullptr) return;
  engine::Transform& t = scrolled->GetTransform();
  t.SetPosition(t.Position() + engine::Vec3{0.0f, m_scrollSpeed * engine::Time::deltaTime(), 0.0f});
  const float top = camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y;
  const float bottom = camera->ViewportToWorldPoint({0.5f, 0.0f, 0.0f}).y;
  const int count = static_cast<int>(m_creditLines.size());

  // Past this block the list holds at least one label, which the back() calls below rely on.
  if (m_creditLabelList.empty()) {
    const engine::ui::Label* heading = m_creditsTitleLabel.Get();
    if (heading == nullptr || count == 0) return;
    if (AddLine(BottomCentre(*heading)) == nullptr) return;
  }
  while (m_creditLineIndex < count) {
    const engine::ui::Label* last = m_creditLabelList.back().Get();
    if (last == nullptr || BottomEdge(*last) <= bottom) break;
    if (AddLine(BottomCentre(*last)) == nullptr) break;
  }
  const engine::ui::Label* last = m_creditLabelList.back().Get();
  // The loop above adds lines until one reaches the bottom edge, so with labels being made as
  // usual, a last label above the top means that no line is left.
  if (last != nullptr && BottomEdge(*last) > top) {
    ResetCreditTextToBottom();
    return;
  }
  ClearTopTexts();
}

void CreditsPresenter::ResetCreditTextToBottom() {
  engine::SceneObject* scrolled = m_creditsParentToScroll.Get();
  const engine::Camera* camera = m_creditsCamera.Get();
  if (scrolled == nullptr || camera == nullptr) return;
  engine::Transform& t = scrolled->GetTransform();
  const engine::Vec3 bottom = camera->ViewportToWorldPoint({0.5f, 0.0f, 0.0f});
  t.SetPosition({bottom.x, bottom.y, t.Position().z});
  m_creditLineIndex = 0;
  // Clearing the list drops only the references; the label objects themselves have to be destroyed
  // to leave the scene.
  for (auto it = m_creditLabelList.rbegin(); it != m_creditLabelList.rend(); ++it)
    if (engine::ui::Label* label = it->Get()) engine::Destroy(label->Object());
  m_creditLabelList.clear();
}

void CreditsPresenter::ClearTopTexts() {
  const engine::Camera* camera = m_creditsCamera.Get();
  if (camera == nullptr) return;
  const float top = camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y;
  while (!m_creditLabelList.empty()) {
    engine::ui::Label* first = m_creditLabelList.front().Get();
    // The list runs top to bottom, so the first label still reaching into view ends the search;
    // entries whose label is already gone are dropped on the way.
    if (first != nullptr && BottomEdge(*first) <= top) break;
    if (first != nullptr) engine::Destroy(first->Object());
    m_creditLabelList.erase(m_creditLabelList.begin());
  }
}

}  // namespace game
