/*
 * Bodies of the helpers the state machine tests share: an action that journals its hooks and then
 * acts on its fields, a log line counter, and a fixture that builds running machines. The journal
 * is one list for the whole process, so tests empty it by taking or clearing it.
 */
#include "tests/engine/fsm/fsm_test_support.h"

#include "engine/fsm/register_fsm_types.h"

namespace fsmtest {

// Created on the first call, so it exists whenever an action first writes to it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void RecordAction::OnEnter() {
  Note("enter");
  SendEvent(m_enterSends);
  SendEvent(m_enterSendsToo);
  if (m_enterFinishes) Finish();
}

void RecordAction::OnUpdate() {
  Note("update");
  SendEvent(m_updateSends);
  if (m_updateFinishes) Finish();
  if (m_updateStops) Machine().Stop();
}

void RecordAction::OnFixedUpdate() {
  Note("fixed");
  SendEvent(m_fixedSends);
}

void RecordAction::OnExit() {
  Note("exit");
  SendEvent(m_exitSends);
  if (!m_exitSendsToMachine.IsNone()) Machine().SendEvent(m_exitSendsToMachine.Get());
}

int LogCapture::Count(engine::LogLevel level, std::initializer_list<std::string> parts) const {
  int n = 0;
  for (const engine::LogEntry& e : lines) {
    if (e.level != level) continue;
    bool all = true;
    for (const std::string& p : parts) all = all && e.text.find(p) != std::string::npos;
    n += all ? 1 : 0;
  }
  return n;
}

FsmFixture::FsmFixture() {
  engine::RegisterFsmTypes(m_registry);
  m_registry.AddAction<RecordAction>("Record");
  m_registry.AddAction<EnterOnlyAction>("EnterOnly");
}

Machine& FsmFixture::Make(const std::string& name) {
  // Held by pointer, so references returned earlier stay valid when the vector grows.
  m_machines.push_back(std::make_unique<Machine>(m_library.Get(name), nullptr));
  Machine& m = *m_machines.back();
  m.Prepare();
  m.Run(false);
  return m;
}

std::string TakeJournal() {
  std::string text;
  for (const std::string& line : Journal()) text += (text.empty() ? "" : " ") + line;
  Journal().clear();
  return text;
}

}  // namespace fsmtest
