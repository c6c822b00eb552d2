#pragma once

#include <string>
#include <vector>

#include "core/doodads/doodad.h"
#include "engine/core/routine/routine.h"

namespace game {

class IdEvent;

/// Base of the timed emitters: once activated it waits `delay`, emits, and when repeating emits again
/// every `interval`, all on the pausable game clock. Limited to the screen, it skips (never postpones) an
/// emission that falls due off screen. An activate id switches it on and a deactivate id off; one
/// without an activate id starts at initialisation and, once switched off, stays off.
class ShooterDoodad : public Doodad {
public:
  /// Repeating shooters never emit more often than this when their interval is 0 or less.
  static constexpr float FALLBACK_INTERVAL = 3.0f;

  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Base; the five parameters; activated exactly when there is no activate id.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  bool activated() const { return m_activated; }
  /// A change calls OnActivated or OnDeactivated; setting the same value does nothing.
  void SetActivated(bool value);

  /// Strictly inside the follow camera's view; nothing is on screen without a follow camera.
  virtual bool IsOnScreen();
  /// One emission. Base: nothing.
  virtual void Spawn() {}
  /// Starts the cycle from the delay.
  virtual void OnActivated();
  /// Stops every routine of the object, the cycle with them.
  virtual void OnDeactivated();

  /// Emits now, unless limited to the screen and off it.
  void AttemptSpawn();

  float interval = FALLBACK_INTERVAL;   // seconds
  float delay = 0.0f;                   // seconds
  std::string activateEventId;
  std::string deactivateEventId;
  bool repeating = true;
  bool shootOnlyWhenOnScreen = false;

protected:
  engine::Routine DelayThenSpawnLoop();
  engine::Routine Delay(float seconds);
  engine::Routine SpawnLoop(float seconds);

private:
  void OnIdEvent(const IdEvent& e);

  bool m_activated = false;
  bool m_listening = false;
};

}  // namespace game
