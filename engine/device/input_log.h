#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

/// Writes one line per frame of what Input holds (frame count, delta, keys held, down and up,
/// mouse position and buttons, touches with id, phase, position and delta, player-0 actions
/// and axes), with fixed decimals, so two runs can be compared byte for byte.
class InputLog {
public:
  explicit InputLog(const std::filesystem::path& file);
  ~InputLog();
  InputLog(const InputLog&) = delete;
  InputLog& operator=(const InputLog&) = delete;

  bool isOpen() const { return m_out != nullptr; }
  /// Appends the line of `frame`, read from Input after the frame's sample.
  void Write(std::int64_t frame, double unscaledDelta);
  void Close();

  /// The line Write would append, without its newline.
  static std::string Line(std::int64_t frame, double unscaledDelta);

private:
  std::FILE* m_out = nullptr;
  std::string m_line;   // reused every frame
};

}  // namespace engine
