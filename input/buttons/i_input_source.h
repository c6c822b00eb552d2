#pragma once

#include <cstdint>

namespace game {

/// Something that holds logical buttons this frame (a keyboard, a gamepad, touch buttons, a test's fake).
/// Implemented by components, so a source whose object died is skipped by the merge.
class IInputSource {
public:
  virtual ~IInputSource() = default;
  /// The ButtonCode bits held in this frame, whoever asks first: the merge can run from a physics step,
  /// before any frame hook, so a source that refreshes only in its own hook would answer a frame late.
  virtual std::uint32_t GetButtons() = 0;
};

}  // namespace game
