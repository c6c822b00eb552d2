/*
 * Drives one input sample per frame from a script, from nothing or from SDL events, and passes it
 * on to Input. Installing sets up the mapping, the source and the optional outputs, then registers
 * the sampling as an engine stage. Events gathered between frames wait in the intake until that
 * stage runs. Recording and logging follow each sample, and finishing writes them out.
 */
#include "engine/device/device_input.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/input/scripted_input_state.h"
#include "engine/device/input.h"
#include "engine/device/input_map.h"

namespace engine {

DeviceInput& DeviceInput::Current() { return Engine::Current().Service<DeviceInput>(); }

void DeviceInput::Install(Engine& engine, Options options) {
  m_engine = &engine;
  m_headless = options.headless;
  const std::filesystem::path content = engine.App().GetState().contentPath;
  // Must precede the scripted device, which is built with the current mapping.
  InputMap::SetCurrent(InputMap::LoadFile(content / "settings" / "input_actions.json"));
  Input::Reset();
  if (const ScriptedInput* script = engine.Service<ScriptedInputState>().Get()) {
    m_script = std::make_unique<ScriptedDevice>(*script, options.inputFile, InputMap::Current());
  }
  if (!options.recordFile.empty()) {
    m_recorder = std::make_unique<InputRecorder>(options.recordFile);
    m_recorder->SetScreen(Screen::width(), Screen::height());
  }
  if (!options.inputLogFile.empty()) m_log = std::make_unique<InputLog>(options.inputLogFile);
  // Drops the stage of an earlier Install, which would otherwise sample a second time each frame.
  if (m_stage != 0) engine.RemoveStage(m_stage);
  m_stage = engine.AddStage(Stage::Input, "device input", [this] { SampleFrame(); });
}

void DeviceInput::HandleEvent(const SDL_Event& event) { m_intake.HandleEvent(event); }

void DeviceInput::SetWindowSize(int width, int height, int drawableWidth, int drawableHeight) {
  m_intake.SetScreenSize(width, height);
  m_intake.SetDrawableSize(drawableWidth, drawableHeight);
  if (m_recorder) m_recorder->SetScreen(drawableWidth, drawableHeight);
}

void DeviceInput::SampleFrame() {
  const std::int64_t frame = Time::frameCount();
  // A script takes precedence over both other sources, even in a run with a window.
  if (m_script) {
    m_script->Sample(int(frame), m_sample);
  } else if (m_headless) {
    m_sample.Clear();
  } else {
    m_intake.Sample(m_sample);
  }
  // Comes before the log line, which is read back from Input and would otherwise show the previous
  // frame.
  Input::BeginFrame(m_sample);
  const double delta = m_engine != nullptr ? m_engine->GetClock().unscaledDeltaTime() : 0.0;
  if (m_recorder) m_recorder->Capture(frame, delta);
  if (m_log) m_log->Write(frame, delta);
}

void DeviceInput::Finish() {
  if (m_recorder) m_recorder->Write();
  // With the recorder gone, a second Finish has nothing to write again.
  m_recorder.reset();
  if (m_log) m_log->Close();
}

}  // namespace engine
