#pragma once

#include <exception>
#include <string>

namespace game {

/// The message of a caught exception for a log line: its what() text, or "unknown exception" when it is
/// no std::exception. Every framework place that catches a callback's failure words it this way.
std::string ExceptionText(const std::exception_ptr& error);

}  // namespace game
