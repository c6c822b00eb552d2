#pragma once

#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/material.h"

namespace engine {
class FieldSink;
class TileMap;
}  // namespace engine

namespace game {

/// A foreground tile map over a secret area. Its tiles never block; while the hero stands inside its
/// area it fades to translucent, together with the maps linked to it, so a hidden alcove spread over
/// several maps opens as one. The reveal sound plays only when none of the group already held him.
class DisappearingTileMap final : public engine::Component {
public:
  /// Alpha while revealed, and how fast (per game second) the alpha moves.
  static constexpr float REVEALED_ALPHA = 0.4f;
  static constexpr float FADE_SPEED = 3.0f;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override;
  void Update() override;

  void OnQuibEnter();
  void OnQuibExit();
  /// No map of the group holds the hero.
  bool isHidden() const;
  const engine::Bounds& tileMapBounds() const { return m_tileMapBounds; }
  const engine::MaterialRef& tileMapMaterial() const { return m_tileMapMaterial; }

  engine::Ref<engine::TileMap> m_tileMap;
  std::vector<engine::Ref<DisappearingTileMap>> m_linkedTileMaps;

private:
  void AddActivator(DisappearingTileMap& map);
  void RemoveActivator(DisappearingTileMap& map);
  void Fade();

  std::vector<engine::Ref<DisappearingTileMap>> m_activators;   // the maps of the group holding the hero
  bool m_isActivatingSelf = false;
  bool m_ready = false;
  engine::Bounds m_tileMapBounds{};
  engine::MaterialRef m_tileMapMaterial;
};

}  // namespace game
