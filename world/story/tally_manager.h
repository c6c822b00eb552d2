#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class Fsm;
}  // namespace engine

namespace game {

class LevelEndReachedEvent;
class OvWidgetBtn;

/// The gameplay scene's level-end tally. Its machine, on the same object, is authored disabled with a
/// start state that only the FINISHED sent here leaves, so nothing of the tally runs before the level
/// end. While enabled the manager waits for the level end; then it enables the machine, fills the hero's
/// health and starts the graph. The continue button goes to the map at any moment of the tally.
class TallyManager final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartTally();
  /// Loads the map scene directly rather than through the app controller's place change.
  void HandleContinueButtonClicked();

private:
  void HandleLevelEndReached(const LevelEndReachedEvent& e);

  engine::Ref<OvWidgetBtn> m_continueButton;
  engine::Ref<engine::Fsm> m_tallyFsm;
};

}  // namespace game
