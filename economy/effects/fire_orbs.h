#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

class QuibDeathEvent;

/// The fire orbs on a child of the hero: five orbs circle him for 15 game seconds and fade out over the
/// last 3; his death removes them. A second use adds five more and starts the 15 s again.
class FireOrbs final : public engine::Component {
public:
  static constexpr float FADE_SECONDS = 3.0f;

  void Fields(engine::FieldSink& f);
  void OnDestroy() override;

  void AttachFireOrbs();

  engine::AssetRef<engine::TemplateAsset> m_fireOrbTemplate;

private:
  engine::Routine Run(float end);
  void RemoveOrbs();
  void HandleQuibDeath(const QuibDeathEvent& e);
  void Listen(bool on);

  bool m_listening = false;
};

}  // namespace game
