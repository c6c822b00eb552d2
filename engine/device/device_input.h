#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/device/device_sample.h"
#include "engine/device/input_log.h"
#include "engine/device/input_recorder.h"
#include "engine/device/scripted_device.h"
#include "engine/device/sdl_input_intake.h"

union SDL_Event;

namespace engine {

class Engine;

/// The devices' side of a run: the Input stage that fills engine::Input once per frame, from
/// the scripted input file when the run has one, else from SDL's events (a headless run without
/// a file holds nothing), and the optional recording and input log of every frame.
///
/// The runner's part: Install once the Engine, its content path and its scripted input exist;
/// HandleEvent for every SDL event it pumps; SetWindowSize when the window opens or resizes;
/// Finish when the run stops (writes the recording).
class DeviceInput {
public:
  struct Options {
    bool headless = true;
    std::string inputFile;       // the scripted input file's name, for log lines
    std::string recordFile;      // --record-input; empty for none
    std::string inputLogFile;    // --input-log; empty for none
  };

  /// The current Engine's.
  static DeviceInput& Current();

  /// Loads the action mapping (content/settings/input_actions.json), resets Input and adds the
  /// Input stage to `engine`.
  void Install(Engine& engine, Options options);
  void HandleEvent(const SDL_Event& event);
  void SetWindowSize(int width, int height, int drawableWidth, int drawableHeight);
  /// Writes the recording and closes the input log. Safe to call more than once.
  void Finish();

  /// The input stage: one frame's sample, then the recording and the log. Public for tests.
  void SampleFrame();

  bool isRecording() const { return m_recorder != nullptr; }

private:
  Engine* m_engine = nullptr;
  int m_stage = 0;
  bool m_headless = true;
  std::unique_ptr<ScriptedDevice> m_script;
  SdlInputIntake m_intake;
  DeviceSample m_sample;
  std::unique_ptr<InputRecorder> m_recorder;
  std::unique_ptr<InputLog> m_log;
};

}  // namespace engine
