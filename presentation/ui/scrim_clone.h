#pragma once

#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class Scrim;

/// Makes the scrim on its own object show exactly what another scrim, found by its object's name, shows:
/// a second screen layer darkens in step with the first. The attached scrim never animates by itself.
class ScrimClone final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Start() override { Mirror(); }
  void Update() override { Mirror(); }

  std::string m_scrimObjectName;          // the object of the scrim to mirror
  engine::Ref<Scrim> m_scrimToClone;      // found by name
  engine::Ref<Scrim> m_attachedScrim;     // the one on this object

private:
  void Mirror();
};

}  // namespace game
