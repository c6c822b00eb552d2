#pragma once

#include "engine/core/scene/component.h"
#include "engine/render/material.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Feeds the darkness shader where its object is on screen: "_HolePosition" is the object's main-camera
/// viewport point with y counted from the top, "_Aspect" the camera's aspect. Without a main camera the
/// material is left as it is.
class UpdateHolesPosition final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void LateUpdate() override;

  engine::MaterialRef m_materialToUpdate;
};

}  // namespace game
