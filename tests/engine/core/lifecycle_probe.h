#pragma once

#include <functional>
#include <string>

#include "engine/core/scene/component.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {

/// Writes every lifecycle call it gets into a CallLog as "<Hook> <id>", and can run a test's action from
/// Update. Shared by the lifecycle, frame-order and scene tests.
class Probe : public Component {
public:
  Probe(CallLog& log, std::string id, bool enabled = true) : m_log(log), m_id(std::move(id)) {
    if (!enabled) SetEnabled(false);
  }
  void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  const std::string& Id() const { return m_id; }
  std::function<void(Probe&)> onAwake;
  std::function<void(Probe&)> onUpdate;

protected:
  void Note(const char* hook) { m_log.Add(std::string(hook) + " " + m_id); }

private:
  CallLog& m_log;
  std::string m_id;
};

/// Same calls, but classes with their own execution order values.
class EarlyProbe final : public Probe {
public:
  using Probe::Probe;
};
class LateProbe final : public Probe {
public:
  using Probe::Probe;
};

}  // namespace engine::test
