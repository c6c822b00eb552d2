#pragma once

#include <string>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"

namespace game {

/// Awards one achievement in full at its first frame: scene data that completes something by being loaded.
class CAchievementAward final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  std::string m_AchievementId;
};

}  // namespace game
