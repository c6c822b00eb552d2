#pragma once

#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}
namespace engine::bone {
class BoneRig;
}

namespace game {

/// Listens to the bone colliders of the rig on its object that carry one tag, while it is enabled. The
/// listener is bound once per enabling and does nothing with what it hears: it is the hook a level
/// object's bone weapon would deal its damage from.
class BoneTriggerDamage final : public engine::Component {
public:
  /// The key the listener is registered under on the rig.
  static constexpr const char* HANDLER_KEY = "BoneTriggerDamage";

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Stores the tag, and binds at once when the component is enabled.
  void Init(std::string colliderTag);
  bool bound() const { return m_bound; }
  const std::string& colliderTag() const { return m_colliderTag; }

private:
  void Bind();
  void Unbind();

  engine::Ref<engine::bone::BoneRig> m_bAnim;
  std::string m_colliderTag;
  bool m_bound = false;
};

}  // namespace game
