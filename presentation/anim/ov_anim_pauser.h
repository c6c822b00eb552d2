#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvAnim;
class PauseEvent;

/// Placed next to an OvAnim, pauses it on every pause (or, with pausesWithQuib, only on pauses that also
/// freeze the hero). Without an OvAnim on its object it removes itself when it wakes. Unlike the
/// animation it does not resume on disable.
class OvAnimPauser final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool pausesWithQuib() const { return m_pausesWithQuibValue; }
  void SetPausesWithQuib(bool value) { m_pausesWithQuibValue = value; }

  void HandlePauseEvent(const PauseEvent& e);

  bool m_pausesWithQuib = false;        // authored; copied at wake, never back to false

private:
  bool m_pausesWithQuibValue = false;
  engine::Ref<OvAnim> m_anim;
  bool m_listening = false;
};

}  // namespace game
