#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/input/scripted_input.h"
#include "engine/core/input/scripted_input_state.h"
#include "engine/device/device_input.h"

namespace engine::test {

inline std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::path(std::getenv("QUIB_DATA_DIR")) / name;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The first line where two logs differ, both versions; empty when they are byte-identical.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool moreA = bool(std::getline(sa, la));
    const bool moreB = bool(std::getline(sb, lb));
    if (!moreA && !moreB) return "they differ in line endings only";
    if (!moreA || !moreB || la != lb) return "line " + std::to_string(line) + ":\n  " + la + "\n  " + lb;
  }
}

/// Plays a scripted input file headless the way the runner does (each frame takes the file's
/// recorded delta, else 1/60 s, and the run ends after quitAt), with an input log and
/// optionally a recording. Returns the number of frames run.
inline int ReplayHeadless(const std::filesystem::path& script, const std::filesystem::path& log,
                          const std::filesystem::path& record = {}, int maxFrames = 10000) {
  ScriptedInputReport report;
  std::optional<ScriptedInput> input = ScriptedInput::Load(script, report);
  EXPECT_TRUE(input.has_value()) << (report.errors.empty() ? "" : report.errors.front());
  if (!input) return 0;
  Engine engine;
  engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
  engine.Service<ScriptedInputState>().Set(std::move(*input));
  const ScriptedInput& playing = *engine.Service<ScriptedInputState>().Get();
  if (playing.Screen()) Screen::SetSize(playing.Screen()->first, playing.Screen()->second);
  DeviceInput& device = engine.Service<DeviceInput>();
  device.Install(engine, {true, script.string(), record.string(), log.string()});
  int frame = 0;
  while (frame < maxFrames) {
    ++frame;
    engine.Frame(playing.FrameDelta(frame).value_or(Clock::HEADLESS_DELTA));
    if (playing.QuitAt() && frame >= *playing.QuitAt()) break;
  }
  device.Finish();
  return frame;
}

}  // namespace engine::test
