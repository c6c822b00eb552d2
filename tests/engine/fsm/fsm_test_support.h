#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/action_types.h"
#include "engine/fsm/graph_library.h"
#include "engine/fsm/machine.h"

namespace fsmtest {

using namespace engine::fsm;

/// Every hook the test actions see, as "name.hook", in call order.
std::vector<std::string>& Journal();
/// The journal joined with spaces, emptied.
std::string TakeJournal();

/// A test action that records its hooks and does what its fields say: send events (through itself or
/// through the machine, as code would), finish, or stop its machine.
class RecordAction : public Action {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("name", m_name);
    f.Add("enterSends", m_enterSends);
    f.Add("enterSendsToo", m_enterSendsToo);
    f.Add("enterFinishes", m_enterFinishes);
    f.Add("updateSends", m_updateSends);
    f.Add("updateFinishes", m_updateFinishes);
    f.Add("updateStops", m_updateStops);
    f.Add("fixedSends", m_fixedSends);
    f.Add("exitSends", m_exitSends);
    f.Add("exitSendsToMachine", m_exitSendsToMachine);
  }
  void OnPrepare() override { Note("prepare"); }
  void OnEnter() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override { Note("late"); }
  void OnExit() override;
  void OnMachineStopped() override { Note("stopped"); }

  void Note(const char* hook) { Journal().push_back(m_name + "." + hook); }

  std::string m_name = "?";
  FsmEvent m_enterSends, m_enterSendsToo, m_updateSends, m_fixedSends, m_exitSends, m_exitSendsToMachine;
  bool m_enterFinishes = false;
  bool m_updateFinishes = false;
  bool m_updateStops = false;
};

/// Records only its enter hook: a class that overrides no tick hook is never called for one.
class EnterOnlyAction : public Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("name", m_name); }
  void OnEnter() override { Journal().push_back(m_name + ".enter"); }
  std::string m_name = "?";
};

/// Log lines captured while alive.
class LogCapture : public engine::LogSink {
public:
  LogCapture() { engine::Log::AddSink(this); }
  ~LogCapture() override { engine::Log::RemoveSink(this); }
  void Write(const engine::LogEntry& entry) override { lines.push_back(entry); }
  /// Lines at `level` containing every one of `parts`.
  int Count(engine::LogLevel level, std::initializer_list<std::string> parts) const;
  std::vector<engine::LogEntry> lines;
};

/// Action types with the test actions, a library of inline graphs, and machines over them.
class FsmFixture : public ::testing::Test {
protected:
  FsmFixture();
  void SetUp() override { Journal().clear(); }

  const Graph& AddGraph(const std::string& name, const std::string& json) { return m_library.AddFromText(name, json); }
  /// A prepared, running machine on graph `name`.
  Machine& Make(const std::string& name);
  /// One frame: physics tick, frame tick, late tick.
  static void Step(Machine& m) {
    m.RunTick(Tick::Fixed);
    m.RunTick(Tick::Frame);
    m.RunTick(Tick::Late);
  }
  static std::string Take() { return TakeJournal(); }

  engine::TypeRegistry m_registry;
  GraphLibrary m_library{"/nonexistent", m_registry};
  std::vector<std::unique_ptr<Machine>> m_machines;
};

}  // namespace fsmtest
