#pragma once

#include <cstdint>

namespace game {

/// Something that holds logical buttons this frame (a keyboard, a gamepad, touch buttons, a test's fake).
/// Implemented by components, so a source whose object died is skipped by the merge.
class IInputSource {
public:
  virtual ~IInputSource() = default;
  /// The ButtonCode bits held now.
  virtual std::uint32_t GetButtons() = 0;
};

}  // namespace game
