#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/math/vec3.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class Animator;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class CreditsPresenter;
class FileConfirmPresenter;
class FileSelectPresenter;
class OptionPresenter;

/// What the title scene's file sets for its presenter: the sounds, the animator that holds which panel
/// shows, and how long the press-start screen waits before it plays the introduction.
class TitleSceneView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  /// Where the load's fade-out effect appears: its marker's world position, else the origin.
  engine::Vec3 fadeOutEffectPosition() const;

  engine::Ref<engine::SceneObject> m_startButton;   // kept for the scene's layout; the code does not read it
  engine::AssetRef<engine::TemplateAsset> m_fadeOutEffectTemplate;
  engine::Ref<engine::SceneObject> m_fadeOutEffectPosition;
  engine::AudioClip m_titleMusic;
  engine::AudioClip m_startSfx;   // its length times a load request
  engine::AudioClip m_pressAnyKeySfx;
  engine::AudioClip m_menuSelectedSfx;
  engine::AudioClip m_menuBackSfx;
  engine::Ref<engine::Animator> m_titleMenuAnimator;
  float m_idleStartScreenTime = 20.0f;   // seconds
  engine::Ref<FileSelectPresenter> m_fileSelectPresenter;
  engine::Ref<FileConfirmPresenter> m_confirmPresenter;
  engine::Ref<OptionPresenter> m_optionPresenter;
  engine::Ref<CreditsPresenter> m_creditsPresenter;   // driven only through its presenter operations
};

}  // namespace game
