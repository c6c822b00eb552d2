/*
 * Turns a stored exception into text by rethrowing it; the pointer must not be null.
 */
#include "framework/utils/exception_text.h"

namespace game {

std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace game
