#pragma once

#include <string_view>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
namespace ui {
class SpriteWidget;
}
}  // namespace engine

namespace game {

/// The touch action button, whose picture says what Action would do at the thing the hero stands by.
class ActionButton final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// The picture for an interactive object's icon id: talking to people, going through doors, opening
  /// chests, and attacking for anything else.
  static std::string_view SpriteForIcon(std::string_view iconId);
  void SetIcon(std::string_view iconId);

  engine::Ref<engine::ui::SpriteWidget> m_actionButtonSprite;
};

}  // namespace game
