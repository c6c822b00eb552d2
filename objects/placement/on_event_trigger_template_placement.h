#pragma once

#include <string>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

class IdEvent;

/// Places a copy of a template beside itself when a level-logic id arrives, at most once, with an
/// optional appear effect on its own layer; its own object goes five seconds later.
class OnEventTriggerTemplatePlacement final : public engine::Component {
public:
  static constexpr float SELF_DESTRUCT_DELAY = 5.0f;   // seconds of engine time

  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnDestroy() override;

  bool placed() const { return m_placed; }

  std::string m_placeOnThisEventId;
  engine::AssetRef<engine::TemplateAsset> m_templateToPlace;
  engine::AssetRef<engine::TemplateAsset> m_appearEffectTemplate;   // optional; an animation to play

private:
  void OnIdEvent(const IdEvent& e);
  void StopListening();
  engine::Routine DestroyLater();

  bool m_listening = false;
  bool m_placed = false;
};

}  // namespace game
