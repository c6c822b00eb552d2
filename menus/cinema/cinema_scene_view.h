#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class TextureWidget;
}  // namespace engine::ui

namespace game {

class OvUIBtn;

/// What a slideshow scene sets for its presenter: the cards in showing order (only their alpha changes),
/// the music and the skip button, both optional.
class CinemaSceneView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  std::vector<engine::Ref<engine::ui::TextureWidget>> m_cinemaCards;
  engine::Ref<engine::SceneObject> m_cinemaParent;   // kept for the scene's layout
  std::string m_cinemaClipName;                      // kept for the scene's layout
  engine::AudioClip m_skipSfx;                       // kept for the scene's layout
  engine::AudioClip m_cinemaMusic;
  engine::Ref<OvUIBtn> m_skipButton;
};

}  // namespace game
