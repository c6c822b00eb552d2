#pragma once

#include <string>
#include <vector>

#include "core/doodads/doodad.h"

namespace game {

class IdEvent;

/// Base of the objects that act when one of the ids of their EventIdParameter arrives. They listen only
/// while enabled.
class WaitForEventIdDoodad : public Doodad {
public:
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  /// Whether `idToCheck` is one of this object's ids. Before OnInit it warns and answers false.
  bool IsSignificant(const std::string& idToCheck);

protected:
  /// One of this object's ids arrived.
  virtual void OnEventId(const std::string& eventIdThatJustWentOff) = 0;

private:
  void OnIdEvent(const IdEvent& e);

  bool m_listening = false;
  bool m_initialised = false;  // the parameters have been handed over
};

}  // namespace game
