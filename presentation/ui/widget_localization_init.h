#pragma once

#include <string>

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Puts the widget toolkit's texts in English at its first frame, whether or not the table lists it.
class WidgetLocalizationInit final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  std::string m_engineEditorDebugLanguage = "English";   // scene-editor runs only; the game never reads it
};

}  // namespace game
