#pragma once

#include "core/base/pool/template_poolable.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class RoomChangeEvent;

/// Sends its object's pooled instance back to the pool when the room changes; instances already pooled
/// (inactive) are left alone.
class ReturnToPoolOnRoomChange final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void HandleRoomChange(const RoomChangeEvent& e);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  engine::Ref<TemplatePoolable> m_instance;
};

}  // namespace game
