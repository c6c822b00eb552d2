#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/text_asset.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/credits/credits_view.h"
#include "menus/title/title_model_interfaces.h"

namespace engine {
class Camera;
class FieldSink;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Label;
class Panel;
}  // namespace engine::ui

namespace game {

class OvUIBtn;
class TitleScenePresenter;

/// The title's credits: the credits music, a fade in, the lines of the credits text rising from the
/// bottom of the credits camera's view until Ok or Cancel (starting again from the bottom once the last
/// one has left the top), a fade out, the old music back and the caller's callback. Whether the panel
/// shows is the title's "credits" flag.
class CreditsPresenter final : public MBGenericViewComponentPresenter<ICreditsModel, CreditsView> {
  using Base = MBGenericViewComponentPresenter<ICreditsModel, CreditsView>;

public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  bool isVisible() const;
  void SetVisible(bool visible);
  bool stillMoreCredits() const { return m_creditLineIndex < static_cast<int>(m_creditLines.size()); }

  /// Plays the credits; `finished` runs once they have faded away.
  void Play(std::function<void()> finished);
  /// Ends the credits early (the panel's "Back" button calls it by name).
  void Stop();
  void SetAlpha(float alpha);
  /// One step of the scroll: moves the lines up, adds the next below the last, starts again when the
  /// last has left the top, and drops those that have.
  void Scroll();
  void ResetCreditTextToBottom();
  void ClearTopTexts();

  const std::vector<engine::Ref<engine::ui::Label>>& creditLabels() const { return m_creditLabelList; }
  int creditLineIndex() const { return m_creditLineIndex; }

  /// The split lines, kept for the whole process once the first panel has read them.
  static std::optional<std::vector<std::string>>& creditsText();

  engine::Ref<engine::Camera> m_creditsCamera;
  engine::AssetRef<engine::TextAsset> m_creditsSource;
  engine::AssetRef<engine::TemplateAsset> m_creditsLabelTemplate;
  engine::Ref<engine::ui::Label> m_creditsLabel;        // its alpha is the fade level
  engine::Ref<engine::ui::Label> m_creditsTitleLabel;   // the heading; the first line starts below it
  engine::Ref<engine::SceneObject> m_creditsParentToScroll;
  engine::Ref<OvUIBtn> m_backButton;
  engine::Ref<engine::ui::Panel> m_backButtonPanel;
  engine::Ref<TitleScenePresenter> m_scenePresenter;
  float m_fadeTime = 0.5f;      // seconds
  float m_scrollSpeed = 0.3f;   // world units per second
  engine::AudioClip m_creditsMusic;
  engine::AudioClip m_menuBackSfx;

private:
  engine::Routine CreditsSequence();
  engine::Routine FadeIn();
  engine::Routine FadeOut();
  engine::Routine ScrollCredits();
  engine::Routine EndSequence();
  float FadeLevel() const;
  float FadeStep() const;
  /// A label for the next line, its top centre at `anchor`; null without a template.
  engine::ui::Label* AddLine(engine::Vec3 anchor);

  std::function<void()> m_callback;
  engine::AudioClip m_oldMusic;
  std::vector<engine::Ref<engine::ui::Label>> m_creditLabelList;   // top to bottom
  std::vector<std::string> m_creditLines;
  int m_creditLineIndex = 0;
};

}  // namespace game
