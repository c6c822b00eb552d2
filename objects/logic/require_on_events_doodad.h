#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/doodads/doodad.h"
#include "core/doodads/doodad_parameters.h"
#include "engine/core/scene/ref.h"
#include "objects/logic/on_off_strings.h"

namespace engine {
class FieldSink;
}

namespace game {

class IdEvent;

/// A gate's inputs and the two ids it announces.
class RequireOnEventsDoodadParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);

  std::vector<OnOffStrings> m_onOffStrings;
  std::string m_announceAllOnEventId;
  std::string m_announceAnyOffEventId;
};

/// An AND gate over pairs of on and off ids: it announces one id when every pair has become on and
/// another when any pair drops off, and nothing while the whole stays as it was. A pair without an on id
/// can never be on, so a gate holding one never announces.
class RequireOnEventsDoodad final : public Doodad {
public:
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Base, then the id maps and one off entry per pair. An id repeated among the pairs is a data error:
  /// it is logged once, naming the gate and the id, and the first pair keeps it.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  /// Every pair on; true for a gate of no pairs, false before its parameter is read.
  bool allOn() const;
  RequireOnEventsDoodadParameter* param() const { return m_param.Get(); }

private:
  void OnIdEvent(const IdEvent& e);

  engine::Ref<RequireOnEventsDoodadParameter> m_param;
  std::unordered_map<std::string, std::size_t> m_onEventDictionary;
  std::unordered_map<std::string, std::size_t> m_offEventDictionary;
  std::optional<std::vector<bool>> m_onOffTracker;
  bool m_listening = false;
};

}  // namespace game
