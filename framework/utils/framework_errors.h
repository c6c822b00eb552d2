#pragma once

#include <stdexcept>
#include <string>

namespace game {

/// Thrown when code asks an object for an operation it does not offer (a frame service's ResetTime on
/// services whose time is the engine's). A programming error, never a data error.
class NotSupportedError : public std::logic_error {
public:
  explicit NotSupportedError(const std::string& message) : std::logic_error(message) {}
};

/// Thrown by an operation that is declared but has no body in this game. A programming error.
class NotImplementedError : public std::logic_error {
public:
  explicit NotImplementedError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace game
