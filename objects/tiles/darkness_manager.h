#pragma once

#include <array>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/material.h"

namespace engine {
class FieldSink;
}

namespace game {

class DarkRemover;

/// The dark over a whole dark level: its own camera draws a full-view quad with the holes shader, which
/// darkens everything except round holes at up to ten light sources in view. It keeps itself far from
/// the rooms, so only its own camera sees its quad. One per engine: a second one replaces the first's
/// object. Story and boss actions change how dark it is through `alpha`.
class DarknessManager final : public engine::Component {
public:
  static constexpr int MAX_LIGHTS = 10;
  /// Its camera: drawn after the game's (0), before the touch controls and the UI.
  static constexpr float CAMERA_DEPTH = 5.0f;
  static constexpr float CAMERA_SIZE = 0.1f;
  static constexpr int DARKNESS_LAYER = 12;
  static constexpr const char* SHADER = "Orvane/Holes";

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  /// The live manager, or none.
  static DarknessManager* instance();

  float alpha() const;
  /// Stored within 0..1.
  void SetAlpha(float value);
  /// Takes the first free slot; false when all ten are taken.
  bool Register(DarkRemover& remover);
  void Unregister(DarkRemover& remover);
  bool IsRegistered(const DarkRemover& remover) const;
  void SetUpCameraQuad();

  const engine::MaterialRef& darkMaterial() const { return m_darkMaterial; }

private:
  engine::MaterialRef m_darkMaterial;
  std::array<engine::Ref<DarkRemover>, MAX_LIGHTS> m_darkRemovers{};
};

}  // namespace game
