#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class Animator;
class FieldSink;
}  // namespace engine
namespace engine::ui {
class Grid;
}

namespace game {

class OvUIBtn;
class OvUITxt;

/// What the title scene's file sets for the save-slot menu: the slot template and the grid its three
/// copies sit in, the sub-menu's and the yes/no box's buttons, the box's text, the sounds and the title
/// animator whose bools say which part shows.
class FileSelectView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  std::string confirmWindowText();
  void SetConfirmWindowText(const std::string& text);

  engine::AssetRef<engine::TemplateAsset> m_fileButtonTemplate;
  engine::Ref<OvUIBtn> deleteButton;
  engine::Ref<OvUIBtn> copyButton;
  engine::Ref<OvUIBtn> selectButton;
  engine::Ref<OvUIBtn> yesButton;
  engine::Ref<OvUIBtn> noButton;
  engine::Ref<engine::ui::Grid> m_fileButtonGrid;
  engine::Ref<engine::Animator> titleAnimator;
  engine::AudioClip m_menuSelectSfx;
  engine::AudioClip m_menuBackSfx;
  engine::Ref<OvUITxt> m_confirmWindowLabel;
};

}  // namespace game
