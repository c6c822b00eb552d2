#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}
namespace engine::ui {
class Label;
class TextureWidget;
}  // namespace engine::ui

namespace game {

/// Makes a caption follow its card: each frame the label on this object takes the card's colour, alpha
/// included, so it fades in and out with the picture.
class CopyColor final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  engine::Ref<engine::ui::TextureWidget> m_colorToCopy;

private:
  engine::Ref<engine::ui::Label> thisLabel;
};

}  // namespace game
