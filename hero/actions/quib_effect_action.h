#pragma once

#include <string>
#include <vector>

#include "engine/fsm/value.h"
#include "hero/actions/quib_movement_action.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvAnim;

/// Plays one effect of the current form (landing dust, say), hung on a named bone of the form's art or on
/// the hero's controller object, pausing only with the hero, and destroyed after m_destroyTime; finishes
/// on entry.
class QuibEffectAction final : public QuibMovementAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmArray<engine::fsm::ObjectValue> m_effectAnimTemplate;   // by form: 0 first, 1 Agile, 2 Bruiser
  engine::fsm::FsmFloat m_destroyTime{2.0f};
  engine::fsm::FsmArray<std::string> m_optionalParentBoneName;            // by form, like the templates
};

/// Plays one effect on any character's controller object and destroys it after m_destroyTime; finishes
/// on entry.
class CharEffectAction final : public CharacterAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmObject m_effectAnimTemplate;
  engine::fsm::FsmFloat m_destroyTime{2.0f};
};

/// Plays one of its clips, picked at random, to its end on engine time, then sends finishedEvent (or
/// finishes).
class PlayEntireQuibAnimation final : public CharacterAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnUpdate() override;

  engine::fsm::FsmArray<std::string> m_clipNames;
  engine::fsm::FsmEvent finishedEvent;

private:
  float m_clipLength = 0.0f;
  float m_elapsedTime = 0.0f;
  std::string m_clipName;
};

/// The animation an effect template object or template file names: its OvAnim, or null.
OvAnim* EffectTemplate(const engine::fsm::ObjectValue& value);

}  // namespace game
