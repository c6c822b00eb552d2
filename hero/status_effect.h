#pragma once

#include <string>

#include "framework/events/delegate.h"

namespace game {

class ICharacter;
class QuibDeathEvent;

/// Base of a timed effect on a character (a buff with an icon): Enter starts it, the per-frame step
/// runs it, Exit ends it, and Finished tells its holder that it is over, which the hero's death also
/// does. A plain object listening on the event bus, so a forgotten subscription dies with it.
///
/// Nothing in the game creates one yet, and no effect list runs them: the hero's status effect
/// controller keeps only keyed modifiers.
class StatusEffect : public Trackable {
public:
  explicit StatusEffect(ICharacter& character) : m_character(&character) {}
  virtual ~StatusEffect() = default;
  StatusEffect(const StatusEffect&) = delete;
  StatusEffect& operator=(const StatusEffect&) = delete;

  /// The icon the buff bar would show for it.
  virtual std::string buffIconId() const = 0;

  /// Listens for the hero's death (which finishes the effect), then OnEnter.
  void Enter();
  /// One frame: OnUpdate.
  void Update() { OnUpdate(); }
  /// Stops listening for the hero's death, then OnExit.
  void Exit();
  /// Raises Finished with this effect.
  void Finish();

  ICharacter& character() const { return *m_character; }

  /// The effect is over; its holder exits and drops it.
  Delegate<StatusEffect&> Finished{"Finished"};

protected:
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}

private:
  void HandleQuibDeath(const QuibDeathEvent& e);

  ICharacter* m_character;
};

}  // namespace game
