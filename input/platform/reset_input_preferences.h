#pragma once

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace game {

/// Removes stored input preferences (every key whose name holds "__Input") 2 s after its first frame and
/// again when it is destroyed, and saves the store.
class ResetInputPreferences final : public engine::Component {
public:
  static constexpr const char* companyName = "Orvane";
  static constexpr const char* productName = "Brindlemoor";
  static constexpr float DELAY = 2.0f;   // seconds of engine time

  void Start() override;
  void OnDestroy() override;

  /// Deletes the keys and saves the store.
  static void DeleteInputKeys();

private:
  engine::Routine DeleteLater();
};

}  // namespace game
