#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/fsm/fsm_field_kinds.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/variable_overrides.h"

namespace engine {

/// A state machine on a scene object: runs the graph data/graphs/<graph>.json. Code reaches it with
/// GetComponent<engine::Fsm>() and talks to it by events and variables; the timing rules are those of
/// fsm::Machine. The physics tick runs in FixedUpdate (only while handlesPhysicsStep), the frame tick in
/// Update, the late tick in LateUpdate. Disabling the component, deactivating or destroying its object
/// stops the machine without exit hooks (actions get OnMachineStopped); enabling it again runs on in the
/// active state, or restarts from the start state when restartOnEnable is set.
class Fsm final : public Component {
public:
  /// "graph", "restartOnEnable", and "variables" checked against the graph when it loads.
  void Fields(FieldSink& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

  /// Sets the graph and the variable overrides before the component wakes (code that builds machines
  /// at run time, tests).
  void SetGraph(std::string graph) { m_graph = std::move(graph); }
  void SetVariableOverrides(fsm::VariableOverrides overrides) { m_variables = std::move(overrides); }
  const fsm::VariableOverrides& VariableOverrides() const { return m_variables; }

  void SendEvent(fsm::EventName event);
  void SendEvent(fsm::EventName event, fsm::VarValue data);
  /// Sends to every machine on `object`.
  static void SendEventToObject(SceneObject& object, fsm::EventName event);
  /// Sends to every enabled machine of the loaded scenes.
  static void Broadcast(fsm::EventName event);
  /// Sends to every machine on active objects tagged `tag`.
  static void SendEventToTag(std::string_view tag, fsm::EventName event);

  bool restartOnEnable() const { return m_restartOnEnable; }
  void SetRestartOnEnable(bool restart) { m_restartOnEnable = restart; }
  bool handlesPhysicsStep() const;
  void SetHandlesPhysicsStep(bool handles);

  bool HasState(const std::string& name) const;
  const std::string& ActiveStateName() const;
  const std::string& PreviousStateName() const;
  bool ActiveStateHasTransitions() const;
  fsm::Machine* ActiveSubMachine() const;
  template <class Fn>
  void ForEachActiveSubMachine(Fn&& fn) const {
    if (m_machine) m_machine->ForEachActiveSubMachine(std::forward<Fn>(fn));
  }
  fsm::Variable* FindVariable(const std::string& name);
  const std::string& GraphName() const { return m_graph; }
  const std::optional<fsm::VarValue>& CurrentEventData() const;

  /// The running machine; null before the component wakes.
  fsm::Machine* Machine() const { return m_machine.get(); }

private:
  std::string m_graph;                    // a name under data/graphs/, no extension
  bool m_restartOnEnable = false;
  fsm::VariableOverrides m_variables;     // from the scene or template file
  bool m_handlesPhysicsStep = false;      // asked for before the machine exists
  std::unique_ptr<fsm::Machine> m_machine;
};

}  // namespace engine
